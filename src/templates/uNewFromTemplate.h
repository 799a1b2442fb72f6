#pragma once

// The template gallery: the templates of the profile's Templates folder as icons, and the file
// name of the new project.

#include <QDialog>
#include <functional>

class QListWidget;
class QPushButton;

namespace tamsel {

class FileNameBox;

class TfrmNewFromTemplate : public QDialog {
    Q_OBJECT
  public:
    // create(template path, new file name) makes the project; it may throw.
    using Create = std::function<void(const QString& templatePath, const QString& fileName)>;
    TfrmNewFromTemplate(const QString& templatesFolder, Create create, QWidget* parent = nullptr);

    void FormCreate(const QString& templatesFolder);
    void BitBtn1Click();

    QListWidget* lvTemplates;
    FileNameBox* feFilename;
    QPushButton *BitBtn1, *BitBtn2;

  private:
    void updateOk();
    Create m_create;
};

} // namespace tamsel
