#pragma once

// "Internet Assets": the kinds of assets a writer may one day fetch from the vendor, each with
// its (empty) list. Nothing is downloaded from here.

#include <QDialog>

class QPushButton;
class QStackedWidget;
class QTreeWidget;

namespace tamsel {

class TfrmNetAssets : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmNetAssets(QWidget* parent = nullptr);

    QTreeWidget* tvAsset;
    QStackedWidget* nbMain;
    QPushButton* btnGo;
    QPushButton* btnCancel;

    // Shows the page of the selected kind.
    void tvAssetClick();
};

// The Internet Assets command: the dialog, modal.
void mnuNetAssetsClick(QWidget* parent);

} // namespace tamsel
