#pragma once

// The import window: a manuscript file (RTF, plain text or Markdown) becomes a new project.

#include <QDialog>
#include <functional>

class QPushButton;
class QStackedWidget;
class QTreeWidget;

namespace tamsel {

class FileNameBox;

class TfrmNewFromImport : public QDialog {
    Q_OBJECT
  public:
    // create(source, output) makes the project and opens it; throws ProjectError when it cannot.
    using Create = std::function<void(const QString& source, const QString& output)>;
    explicit TfrmNewFromImport(Create create, QWidget* parent = nullptr);

    void tvImportSelectClick();
    void BitBtn1Click();
    // The source file of the kind shown.
    QString sourceFile() const;

    QTreeWidget* tvImportSelect;
    QStackedWidget* nbImport;
    FileNameBox *feRtf, *feText, *feMarkdown, *feOutput;
    QPushButton *BitBtn1, *BitBtn2;

  private:
    Create m_create;
};

} // namespace tamsel
