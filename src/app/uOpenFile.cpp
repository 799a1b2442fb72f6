/*
 * Asks for a project file to open, either typed, picked through a file dialog or taken from the
 * recently opened files read from the settings file. Clicking a selected recent row copies its
 * path into the line edit, and activating a row also accepts the dialog. fileName() returns
 * whatever the line edit holds, so a typed path and a listed one are treated alike. OK and Cancel
 * come from AddOkCancelButtons, which fills BitBtn1 and BitBtn2.
 */
#include "app/uOpenFile.h"

#include "platform/DialogButtons.h"

#include "app/RecentFiles.h"
#include "platform/Dialogs.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tamsel {

TfrmOpenFile::TfrmOpenFile(const QString& settingsFile, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmOpenFile"));
    setWindowTitle(tr("Open File"));
    resize(640, 400);

    auto* layout = new QVBoxLayout(this);
    auto* fileGroup = new QGroupBox(tr("Select File"), this);
    auto* fileLayout = new QVBoxLayout(fileGroup);
    feOpenFilename = new QLineEdit(fileGroup);
    feOpenFilename->setObjectName(QStringLiteral("feOpenFilename"));
    feOpenFilename->setPlaceholderText(tr("Project file (*.taDOC)"));
    // The browse button sits inside the line edit at its trailing end and opens the file dialog.
    QAction* browse =
        feOpenFilename->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    browse->setObjectName(QStringLiteral("actBrowse"));
    browse->setToolTip(tr("Browse for a project file"));
    connect(browse, &QAction::triggered, this, &TfrmOpenFile::browseClick);
    fileLayout->addWidget(feOpenFilename);
    layout->addWidget(fileGroup);

    auto* mruGroup = new QGroupBox(tr("Recently Opened Files"), this);
    auto* mruLayout = new QVBoxLayout(mruGroup);
    lvMRU = new QTreeWidget(mruGroup);
    lvMRU->setObjectName(QStringLiteral("lvMRU"));
    lvMRU->setHeaderLabels({tr("Filename")});
    lvMRU->setRootIsDecorated(false);
    lvMRU->setAlternatingRowColors(true);
    lvMRU->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvMRU->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvMRU->header()->setStretchLastSection(true);
    const QIcon fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
    for (const QString& path : ReadRecentFiles(settingsFile)) {
        auto* row = new QTreeWidgetItem(lvMRU, {path});
        row->setIcon(0, fileIcon);
    }
    // Sorting is switched on after the rows are added, so the rows show in ascending path order
    // whatever order ReadRecentFiles returned.
    lvMRU->setSortingEnabled(true);
    lvMRU->sortByColumn(0, Qt::AscendingOrder);
    connect(lvMRU, &QTreeWidget::itemClicked, this, &TfrmOpenFile::lvMRUClick);
    connect(lvMRU, &QTreeWidget::itemActivated, this, &TfrmOpenFile::lvMRUDblClick);
    mruLayout->addWidget(lvMRU);
    layout->addWidget(mruGroup, 1);

    AddOkCancelButtons(this, layout, BitBtn1, BitBtn2);
}

QString TfrmOpenFile::fileName() const {
    return feOpenFilename->text();
}

void TfrmOpenFile::lvMRUClick() {
    if (QTreeWidgetItem* row = lvMRU->currentItem(); row && row->isSelected())
        feOpenFilename->setText(row->text(0));
}

void TfrmOpenFile::lvMRUDblClick() {
    lvMRUClick();
    // lvMRUClick has already copied the path; a row must be current for the dialog to accept.
    if (lvMRU->currentItem()) accept();
}

void TfrmOpenFile::browseClick() {
    const QString path = Dialogs().openFile(this, tr("Open Project"), tr("Tamsel DUZU Project (*.taDOC)"),
                                            feOpenFilename->text());
    // A cancelled dialog returns an empty path, which leaves the typed name unchanged.
    if (!path.isEmpty()) feOpenFilename->setText(path);
}

} // namespace tamsel
