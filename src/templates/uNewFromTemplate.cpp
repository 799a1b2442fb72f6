/*
 * Shows the template files found in a folder as an icon gallery and asks for the new project's
 * file name. Each item shows only the file name and keeps the full path as its data. OK stays
 * disabled until a template is selected and a name is entered, and it is rechecked whenever either
 * changes. Accepting closes the window first, then runs create through RunGuarded.
 */
#include "templates/uNewFromTemplate.h"

#include "platform/CommandRegistry.h"
#include "platform/DialogButtons.h"
#include "platform/Dialogs.h"
#include "templates/FileNameBox.h"
#include "templates/ProjectTemplates.h"

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tamsel {

TfrmNewFromTemplate::TfrmNewFromTemplate(const QString& templatesFolder, Create create, QWidget* parent)
    : QDialog(parent), m_create(std::move(create)) {
    setObjectName(QStringLiteral("frmNewFromTemplate"));
    setWindowTitle(tr("New From Template"));
    resize(560, 420);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Choose a template for your new project:"), this));
    lvTemplates = new QListWidget(this);
    lvTemplates->setObjectName(QStringLiteral("lvTemplates"));
    lvTemplates->setViewMode(QListView::IconMode);
    lvTemplates->setIconSize(QSize(64, 64));
    lvTemplates->setGridSize(QSize(150, 112));
    lvTemplates->setResizeMode(QListView::Adjust);
    lvTemplates->setMovement(QListView::Static);
    lvTemplates->setWordWrap(true);
    layout->addWidget(lvTemplates, 1);
    layout->addWidget(new QLabel(tr("Filename"), this));
    feFilename = new FileNameBox(
        "feFilename",
        [this] {
            return Dialogs().saveFile(this, tr("New From Template"), tr("taMsel DUZU Document (*.taDOC)"),
                                      QStringLiteral("taDOC"));
        },
        this);
    feFilename->setDefaultSuffix(QStringLiteral("taDOC"));
    layout->addWidget(feFilename);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // AddOkCancelButtons fills BitBtn1, and updateOk reads BitBtn1, so the buttons must exist
    // before the connections and before the first updateOk call below.
    AddOkCancelButtons(this, buttons, BitBtn1, BitBtn2, [this] { BitBtn1Click(); });
    layout->addLayout(buttons);
    connect(lvTemplates, &QListWidget::itemSelectionChanged, this, &TfrmNewFromTemplate::updateOk);
    connect(feFilename, &FileNameBox::changed, this, &TfrmNewFromTemplate::updateOk);
    // Fills the list before the first updateOk call, which then starts with OK disabled because
    // nothing is selected yet.
    FormCreate(templatesFolder);
    updateOk();
}

void TfrmNewFromTemplate::FormCreate(const QString& templatesFolder) {
    QStringList paths;
    // Collects the matching files of the folder into paths. If none are found, the gallery stays
    // empty and OK can never enable.
    FindTemplateFiles(templatesFolder, QStringLiteral("*.taDOC"), paths);
    const QIcon icon = style()->standardIcon(QStyle::SP_FileDialogContentsView);
    for (const QString& path : paths) {
        auto* item = new QListWidgetItem(icon, QFileInfo(path).fileName(), lvTemplates);
        // Stores the full path under UserRole, since the visible text is only the file name.
        // BitBtn1Click reads the path back from here.
        item->setData(Qt::UserRole, path);
        item->setToolTip(path);
    }
}

// OK only means something with a template and a file name: until then it is not offered.
void TfrmNewFromTemplate::updateOk() {
    // A list can have a current item that is not selected, so both conditions are required.
    BitBtn1->setEnabled(lvTemplates->currentItem() && lvTemplates->currentItem()->isSelected() &&
                        !feFilename->fileName().isEmpty());
}

void TfrmNewFromTemplate::BitBtn1Click() {
    QListWidgetItem* item = lvTemplates->currentItem();
    const QString target = feFilename->fileName();
    // A typed name of a file that exists (maybe the novel itself) is not replaced unasked; the
    // browse dialog has asked already.
    if (item && !target.isEmpty() && !feFilename->chosenByDialog() && QFileInfo::exists(target) &&
        Dialogs().question(this, tr("New From Template"),
                           tr("%1 already exists. Replace it with the template?").arg(target)) !=
            DialogService::Answer::Yes)
        return;
    // The window closes before the project is created. A failing create therefore never leaves the
    // dialog open for a retry.
    accept();
    // Checked again because BitBtn1Click is public and can run without the enabled check that
    // updateOk applies to OK.
    if (!item || target.isEmpty()) return;
    const QString templatePath = item->data(Qt::UserRole).toString();
    // Errors from create go to RunGuarded rather than to a catch in this dialog.
    RunGuarded([&] { m_create(templatePath, target); });
}

} // namespace tamsel
