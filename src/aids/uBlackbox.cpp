/*
 * Lists the project copies found in the Blackbox folder in a two-column table and extracts the
 * chosen one to a file the writer names. The constructor fills the table through FormCreate, and
 * BitBtn1Click checks the choice and copies the file. RetrieveFromBlackbox runs the dialog modally
 * and passes outputFile to its open callback only when the dialog was accepted.
 */
#include "aids/uBlackbox.h"

#include "aids/FileSearch.h"
#include "core/AtomicWrite.h"
#include "platform/DialogButtons.h"
#include "platform/Dialogs.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tamsel {

QStringList ListBlackboxFiles(const QString& folder) {
    // Only the extension is fixed here; the folder walk and the name matching belong to
    // SearchFilesByExtension.
    return SearchFilesByExtension(folder, QStringLiteral("taDOC"));
}

TfrmBlackbox::TfrmBlackbox(const QString& blackBoxFolder, QWidget* parent)
    : QDialog(parent), m_folder(blackBoxFolder) {
    setObjectName(QStringLiteral("frmBlackbox"));
    setWindowTitle(tr("Blackbox Retrieval"));
    auto* layout = new QVBoxLayout(this);
    lvFiles = new QTreeWidget(this);
    lvFiles->setObjectName(QStringLiteral("lvFiles"));
    lvFiles->setHeaderLabels({tr("Shortname"), tr("Longname")});
    lvFiles->setRootIsDecorated(false);
    lvFiles->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvFiles->setColumnWidth(0, 255);
    lvFiles->setMinimumWidth(640);
    layout->addWidget(lvFiles, 1);

    auto* output = new QHBoxLayout;
    output->addWidget(new QLabel(tr("Output to:"), this));
    feOutput = new QLineEdit(this);
    feOutput->setObjectName(QStringLiteral("feOutput"));
    output->addWidget(feOutput, 1);
    feOutputBrowse = new QToolButton(this);
    feOutputBrowse->setObjectName(QStringLiteral("feOutputBrowse"));
    feOutputBrowse->setText(QStringLiteral("…"));
    // The current output text is the save dialog's starting name, and an empty result leaves the
    // field as it was.
    connect(feOutputBrowse, &QToolButton::clicked, this, [this] {
        const QString path =
            Dialogs().saveFile(this, tr("Extract File To"), tr("taMsel DUZU Document (*.taDOC)"),
                               QStringLiteral("taDOC"), feOutput->text());
        if (!path.isEmpty()) feOutput->setText(path);
    });
    output->addWidget(feOutputBrowse);
    layout->addLayout(output);

    // OK checks the choice and accepts only when the copy is written.
    AddOkCancelButtons(this, layout, BitBtn1, BitBtn2, [this] { BitBtn1Click(); });
    FormCreate();
}

void TfrmBlackbox::FormCreate() {
    const QIcon document = style()->standardIcon(QStyle::SP_FileIcon);
    // Column 0 shows the file name and column 1 keeps the full path, which BitBtn1Click uses as
    // the copy source.
    for (const QString& path : ListBlackboxFiles(m_folder)) {
        auto* row = new QTreeWidgetItem(lvFiles, {QFileInfo(path).fileName(), path});
        row->setIcon(0, document);
    }
    // Sorting is switched on after the rows are added, so the table ends up ordered by file name
    // whatever order the search returned.
    lvFiles->setSortingEnabled(true);
    lvFiles->sortByColumn(0, Qt::AscendingOrder);
}

void TfrmBlackbox::BitBtn1Click() {
    QTreeWidgetItem* row = lvFiles->currentItem();
    // A current item can exist without being selected, so both are required; otherwise OK does
    // nothing and shows no message.
    if (!row || !row->isSelected()) return;
    if (feOutput->text().isEmpty()) {
        Dialogs().message(this, tr("Please select output filename"));
        return;
    }
    // On a failed copy the writer is told and the dialog stays open, so accept() is reached only
    // after a successful copy.
    if (!AtomicCopy(row->text(1), feOutput->text())) {
        Dialogs().message(this, tr("Unable to retrieve from Blackbox"));
        return;
    }
    accept();
}

QString TfrmBlackbox::outputFile() const {
    return feOutput->text();
}

void RetrieveFromBlackbox(QWidget* parent, const QString& blackBoxFolder,
                          const std::function<void(const QString&)>& open) {
    TfrmBlackbox dialog(blackBoxFolder, parent);
    if (dialog.exec() == QDialog::Accepted) open(dialog.outputFile());
}

} // namespace tamsel
