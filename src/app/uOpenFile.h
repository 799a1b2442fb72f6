#pragma once

#include <QDialog>

class QLineEdit;
class QTreeWidget;
class QPushButton;

namespace tamsel {

// "Open File": a file name with a browse button, and the recently opened files.
class TfrmOpenFile : public QDialog {
    Q_OBJECT
  public:
    // Fills lvMRU from the settings file's recent-files list.
    TfrmOpenFile(const QString& settingsFile, QWidget* parent = nullptr);

    QString fileName() const;

    QLineEdit* feOpenFilename;
    QTreeWidget* lvMRU;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    void lvMRUClick();
    void lvMRUDblClick();
    void browseClick();
};

} // namespace tamsel
