/*
 * Builds a modal dialog with a fixed-width list of eight asset kinds on the left and a stack of
 * pages on the right. Each page holds a title and an empty seven-column list. Choosing a kind
 * shows the page with the same index. The Select links and the Go and Cancel buttons are disabled,
 * so the only way out is OK, which accepts the dialog.
 */
#include "updates/uNetAssets.h"
#include "updates/TitleLabel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tamsel {

TfrmNetAssets::TfrmNetAssets(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmNetAssets"));
    setWindowTitle(tr("Internet Assets"));
    resize(760, 480);
    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);

    tvAsset = new QTreeWidget(this);
    tvAsset->setObjectName(QStringLiteral("tvAsset"));
    tvAsset->setHeaderHidden(true);
    tvAsset->setRootIsDecorated(false);
    tvAsset->setFixedWidth(160);
    body->addWidget(tvAsset);
    nbMain = new QStackedWidget(this);
    nbMain->setObjectName(QStringLiteral("nbMain"));
    body->addWidget(nbMain, 1);

    // Each kind has a tree caption and a page title; only BoilerPlates and Boiler Plates differ.
    // QT_TR_NOOP only marks the texts, and tr translates them where they are used.
    const struct {
        const char* item;
        const char* title;
    } kinds[] = {{QT_TR_NOOP("Templates"), QT_TR_NOOP("Templates")},
                 {QT_TR_NOOP("Quick Tools"), QT_TR_NOOP("Quick Tools")},
                 {QT_TR_NOOP("BoilerPlates"), QT_TR_NOOP("Boiler Plates")},
                 {QT_TR_NOOP("Tips"), QT_TR_NOOP("Tips")},
                 {QT_TR_NOOP("Examples"), QT_TR_NOOP("Examples")},
                 {QT_TR_NOOP("Styles"), QT_TR_NOOP("Styles")},
                 {QT_TR_NOOP("Tutorials"), QT_TR_NOOP("Tutorials")},
                 {QT_TR_NOOP("Tools"), QT_TR_NOOP("Tools")}};
    for (const auto& kind : kinds) {
        // The tree items and the pages are added in the same order, so a tree row's index is also
        // its page's index in nbMain. tvAssetClick relies on this.
        new QTreeWidgetItem(tvAsset, {tr(kind.item)});
        auto* page = new QWidget(nbMain);
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        pageLayout->addWidget(NewTitleLabel(tr(kind.title), page));
        auto* list = new QTreeWidget(page);
        list->setRootIsDecorated(false);
        list->setHeaderLabels({tr("Name"), tr("Description"), tr("Your Version"), tr("Net Version"),
                               tr("Filename"), tr("Date"), tr("URL")});
        // Column 6, the URL, is hidden.
        list->setColumnHidden(6, true);
        list->header()->setStretchLastSection(false);
        list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        // With last-section stretching turned off, only Description grows with the window, and
        // every other column fits its contents.
        list->header()->setSectionResizeMode(1, QHeaderView::Stretch);
        pageLayout->addWidget(list, 1);
        nbMain->addWidget(page);
    }
    // The first row is selected before the signal is connected. This does not call tvAssetClick,
    // and nbMain already shows its first page, the first one added.
    tvAsset->setCurrentItem(tvAsset->topLevelItem(0));
    connect(tvAsset, &QTreeWidget::itemSelectionChanged, this, &TfrmNetAssets::tvAssetClick);

    auto* bottom = new QHBoxLayout;
    auto* select = new QGroupBox(tr("Select"), this);
    auto* selectLayout = new QHBoxLayout(select);
    for (const char* text :
         {QT_TR_NOOP("All"), QT_TR_NOOP("None"), QT_TR_NOOP("New"), QT_TR_NOOP("Updates")}) {
        // The links point to "#" and are disabled.
        auto* link = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(tr(text)), select);
        link->setEnabled(false); // the lists stay empty: nothing to select yet
        selectLayout->addWidget(link);
    }
    bottom->addWidget(select);
    btnGo = new QPushButton(tr("&Go"), this);
    btnGo->setObjectName(QStringLiteral("btnGo"));
    btnCancel = new QPushButton(tr("C&ancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // No asset can be fetched yet.
    btnGo->setEnabled(false);
    btnCancel->setEnabled(false);
    auto* progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("pbAssets"));
    progress->setValue(0);
    bottom->addWidget(btnGo);
    bottom->addWidget(btnCancel);
    bottom->addWidget(progress, 1);
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    bottom->addWidget(ok);
    layout->addLayout(bottom);
}

void TfrmNetAssets::tvAssetClick() {
    // With no current item the index is -1, so the first page is shown instead.
    const int index = tvAsset->indexOfTopLevelItem(tvAsset->currentItem());
    nbMain->setCurrentIndex(index < 0 ? 0 : index);
}

void mnuNetAssetsClick(QWidget* parent) {
    // The dialog lives on the stack, and exec blocks until it is closed.
    TfrmNetAssets dialog(parent);
    dialog.exec();
}

} // namespace tamsel
