#pragma once

// The new-project wizard: five pages from the file name to the author's notes, ending with
// the button that creates the project file.

#include <QDialog>
#include <QStringList>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace tamsel {

class FileNameBox;
class RichEdit;

// What the wizard collected.
struct NewWizardData {
    QString fileName, exportDir, mediaDir;
    QString author, email, website, distribution, warnings;
    QString projectNotes, authorBio; // plain text
    QByteArray authorsNotes;         // RTF
};

class TfrmNewWizard : public QDialog {
    Q_OBJECT
  public:
    // create makes the project and opens it; it throws (ProjectError) when it cannot.
    using Create = std::function<void(const NewWizardData&)>;
    explicit TfrmNewWizard(Create create, QWidget* parent = nullptr);

    void btnBackClick();
    void btnNextClick();
    void WizardShowStep();
    void txtWarningsButtonClick();
    void btnFinishClick();
    NewWizardData data() const;

    QListWidget* lbSteps;
    QStackedWidget* nbPages;
    QProgressBar* pbProgress;
    QPushButton *btnBack, *btnNext, *btnCancel, *btnFinish;
    FileNameBox *feFilename, *deExportDir, *deMediaDir;
    QLineEdit *txtAuthor, *txtEMail, *txtWebsite, *txtDistribution, *txtWarnings;
    RichEdit *reProjectNotes, *reAuthorBio, *reAuthorNotes;

  private:
    Create m_create;
};

} // namespace tamsel
