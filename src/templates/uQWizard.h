#pragma once

// The quick template wizard: the header options, the header lines, the format strings and the
// footer lines of one tool file, page by page.

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace tamsel {

class TfrmQWizard : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmQWizard(QWidget* parent = nullptr);

    // Fills the fields from the tool file (empty fields for missing keys).
    void LoadWizard(const QString& path);
    // Writes the fields into the tool file; its other keys and sections stay. False (with the
    // reason shown) when it cannot be written.
    bool SaveWizard(const QString& path);

    void Button1Click();
    void Button2Click();
    void btnFinishClick();
    void cboTypeClick();

    QStackedWidget* nbPages;
    QProgressBar* pbProgress;
    QPushButton *Button1, *Button2, *btnCancel, *btnFinish;
    QComboBox *cboType, *cboTarget, *cboGen1, *cboGen2, *cboGeneral, *cboSpecific;
    QLineEdit *txtFilter, *txtDefaultExt, *txtOutputFilename;
    QPlainTextEdit *memHeader, *memFormatStr, *memFooter;

  private:
    void showPage(int page);
};

} // namespace tamsel
