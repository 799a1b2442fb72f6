#pragma once

// "Blackbox Retrieval": the copies the saves left in the Blackbox folder, one of which is
// extracted to a file the writer names and then opened.

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace tamsel {

// The project files in folder and, searched the same way, in its subfolders whose names match
// "*.taDOC"; names compared without regard to case. Full paths, in search order.
QStringList ListBlackboxFiles(const QString& folder);

class TfrmBlackbox : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmBlackbox(const QString& blackBoxFolder, QWidget* parent = nullptr);

    QTreeWidget* lvFiles;
    QLineEdit* feOutput;
    QToolButton* feOutputBrowse;
    QPushButton* BitBtn1; // OK
    QPushButton* BitBtn2; // Cancel

    void FormCreate();
    // OK: without a selected row nothing happens; without an output file name the writer is
    // told; otherwise the copy is extracted and the dialog closes (it stays open when the copy
    // cannot be written).
    void BitBtn1Click();
    QString outputFile() const;

  private:
    QString m_folder;
};

// The Blackbox button: the dialog, and on OK the extracted file opened with `open` (a second
// instance of the application).
void RetrieveFromBlackbox(QWidget* parent, const QString& blackBoxFolder,
                          const std::function<void(const QString&)>& open);

} // namespace tamsel
