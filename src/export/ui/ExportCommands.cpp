/*
 * Wires a window's export commands to its project tree. The constructor registers one ribbon
 * command per scope (project, Part, Chapter, Scene), a general Export command and a submenu of
 * per-format commands. Each of them opens the export dialog with a scope worked out from the
 * tree's current item. Ribbon actions are enabled only while that item yields a node of their
 * level, and this is re-checked when the current item changes or the model resets. buildRibbonPage
 * lays out buttons that mirror those actions, so it needs the constructor to have run.
 */
#include "export/ui/ExportCommands.h"

#include "document/TreeImages.h"
#include "export/Exporter.h"
#include "export/ui/uExport.h"
#include "manuscript/ManuscriptIcons.h"
#include "manuscript/TMyTreeNode.h"
#include "platform/CommandRegistry.h"
#include "session/WindowServices.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tamsel {

namespace {

// The order matters: entry i matches m_ribbonActions[i] in updateEnabled and the i-th icon in
// buildRibbonPage.
const struct {
    const char* id;
    const char* caption;
    ExportScope::Kind kind;
    const char* hint;
} kRibbonCommands[] = {
    {"actExportProject", QT_TRANSLATE_NOOP("tamsel::ExportCommands", "By Project"),
     ExportScope::Kind::Project, QT_TRANSLATE_NOOP("tamsel::ExportCommands", "Export the whole manuscript")},
    {"actExportPart", QT_TRANSLATE_NOOP("tamsel::ExportCommands", "By Part"), ExportScope::Kind::Part,
     QT_TRANSLATE_NOOP("tamsel::ExportCommands", "Export the Part of the selected node")},
    {"actExportChapter", QT_TRANSLATE_NOOP("tamsel::ExportCommands", "By Chapter"),
     ExportScope::Kind::Chapter,
     QT_TRANSLATE_NOOP("tamsel::ExportCommands", "Export the Chapter of the selected node")},
    {"actExportScene", QT_TRANSLATE_NOOP("tamsel::ExportCommands", "By Scene"), ExportScope::Kind::Scene,
     QT_TRANSLATE_NOOP("tamsel::ExportCommands", "Export the selected Scene")},
};

} // namespace

ExportCommands::ExportCommands(WindowServices& services, QTreeWidget* tvProject, QObject* parent)
    : QObject(parent), m_services(services), m_tree(tvProject) {
    CommandRegistry& commands = services.commands();
    using Command = CommandRegistry::Command;
    for (const auto& def : kRibbonCommands) {
        const ExportScope::Kind kind = def.kind;
        m_ribbonActions.append(
            commands.add(Command{QLatin1String(def.id), tr(def.caption), tr(def.hint)}, [this, kind] {
                // The scope is worked out when the command runs; when no node of that level can be
                // found, no dialog opens.
                if (const auto scope = selectedScope(kind)) ShowExportDialog(m_services, *scope);
            }));
    }
    commands.add(Command{QStringLiteral("actExport"), tr("Export..."),
                         tr("Export the manuscript to a Word, OpenDocument, e-book, RTF, HTML, Markdown, "
                            "LaTeX or text file")},
                 [this] { ShowExportDialog(m_services, selectionScope()); });

    // The tree's submenu: the selected node (or the whole project) to one format.
    // Owned by the tree, so that it goes with the window.
    m_menu = new QMenu(tr("Export To..."), m_tree);
    m_menu->setObjectName(QStringLiteral("mnuExportTo"));
    const struct {
        const char* id;
        const char* caption;
        ExportFormat format;
    } items[] = {{"actTreeExportRtf", QT_TR_NOOP("Rich Text Format"), ExportFormat::Rtf},
                 {"actTreeExportHtml", QT_TR_NOOP("Hyper Text Markup Language"), ExportFormat::Html},
                 {"actTreeExportText", QT_TR_NOOP("Plain Text"), ExportFormat::Text},
                 {nullptr, nullptr, ExportFormat::Docx},
                 {"actTreeExportEpub", QT_TR_NOOP("Calibre ePUB"), ExportFormat::Epub},
                 {nullptr, nullptr, ExportFormat::Docx},
                 {"actTreeExportDocx", QT_TR_NOOP("Word Document"), ExportFormat::Docx},
                 {"actTreeExportOdt", QT_TR_NOOP("OpenDocument Text"), ExportFormat::Odt},
                 {"actTreeExportMarkdown", QT_TR_NOOP("Markdown"), ExportFormat::Markdown},
                 {"actTreeExportLatex", QT_TR_NOOP("LaTeX"), ExportFormat::Latex}};
    for (const auto& item : items) {
        // Entries with a null id stand for menu separators; their format is never read.
        if (!item.id) {
            m_menu->addSeparator();
            continue;
        }
        const ExportFormat format = item.format;
        m_menu->addAction(commands.add(Command{QLatin1String(item.id), tr(item.caption), {}}, [this, format] {
            ShowExportDialog(m_services, selectionScope(), format);
        }));
    }
    // The tree's pop-up already holds an "Export To..." entry: the submenu takes its place, as a
    // menu's own entry (which menus draw with the submenu arrow).
    if (QAction* exportTo = commands.action(u"actTreeExportTo")) {
        // The submenu's own action goes just before the placeholder in every menu that holds it,
        // and the placeholder is then hidden rather than removed.
        for (QObject* holder : exportTo->associatedObjects())
            if (auto* menu = qobject_cast<QMenu*>(holder)) menu->insertAction(exportTo, m_menu->menuAction());
        exportTo->setVisible(false);
    }
    // The tree's model empties itself while the window takes the tree down, when the object is
    // only a QWidget any more and no tree member may be called: its meta-object tells.
    const auto updateWhileATree = [this, tree = static_cast<QObject*>(m_tree)] {
        // The check uses the stored QObject pointer's meta-object, which still answers while the
        // QTreeWidget part is being destroyed.
        if (tree->inherits("QTreeWidget")) updateEnabled();
    };
    connect(m_tree, &QTreeWidget::currentItemChanged, this, updateWhileATree);
    connect(m_tree->model(), &QAbstractItemModel::modelReset, this, updateWhileATree);
    // Sets the initial enabled state before any signal arrives.
    updateEnabled();
}

// Climbs from the current node to the wanted level. With a Scene (level 2) selected, Part (level
// 0) climbs two parents. A node above the wanted level, such as a Chapter when a Scene is asked
// for, gives no scope, as does a missing parent. The whole project needs no node.
std::optional<ExportScope> ExportCommands::selectedScope(ExportScope::Kind kind) const {
    if (kind == ExportScope::Kind::Project) return ExportScope{};
    const int wanted = TreeLevel(kind);
    const auto* node = dynamic_cast<const TMyTreeNode*>(m_tree->currentItem());
    if (!node || node->level() < wanted) return std::nullopt;
    while (node && node->level() > wanted)
        node = dynamic_cast<const TMyTreeNode*>(node->parent());
    if (!node) return std::nullopt;
    return ExportScope{kind, node->NodeID};
}

ExportScope ExportCommands::selectionScope() const {
    const auto* node = dynamic_cast<const TMyTreeNode*>(m_tree->currentItem());
    // Adding one maps levels 0 to 2 onto Part, Chapter and Scene in the enum's order. No node, a
    // deeper node or a failed climb each give the whole project.
    if (!node || node->level() > 2) return {};
    return selectedScope(ExportScope::Kind(node->level() + 1)).value_or(ExportScope{});
}

void ExportCommands::updateEnabled() {
    // Runs while the window is taken down too (the tree empties itself): only the actions, which
    // may be gone by then, are touched, never the window.
    for (int i = 0; i < m_ribbonActions.size(); ++i)
        if (QAction* a = m_ribbonActions[i])
            a->setEnabled(selectedScope(kRibbonCommands[i].kind).has_value());
}

// Builds one column per ribbon action: an icon button labelled Export... over a greyed caption
// holding the action's text, followed by a vertical rule. The button triggers the action, so a
// click runs the same handler. It also follows the action's enabled state through
// QAction::changed.
QWidget* ExportCommands::buildRibbonPage(QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("pgExportRibbon"));
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(8, 4, 8, 2);
    // The tree's own pictures say what each group exports.
    const QList<QIcon> treeIcons = TreeIcons();
    // One icon per ribbon command, in kRibbonCommands order.
    const QIcon icons[] = {QIcon(QStringLiteral(":/export/icons/export.svg")),
                           treeIcons.value(TreeImage::Part), treeIcons.value(TreeImage::Chapter),
                           treeIcons.value(TreeImage::Scene)};
    for (int i = 0; i < m_ribbonActions.size(); ++i) {
        QAction* action = m_ribbonActions[i];
        auto* group = new QWidget(page);
        auto* groupLayout = new QVBoxLayout(group);
        groupLayout->setContentsMargins(0, 0, 0, 0);
        groupLayout->setSpacing(0);
        auto* button = new QToolButton(group);
        // mid(3) drops the "act" prefix, so actExportPart gives btnExportPart.
        button->setObjectName(QStringLiteral("btn") + QLatin1String(kRibbonCommands[i].id).mid(3));
        button->setText(tr("Export..."));
        button->setToolTip(action->toolTip());
        button->setIcon(icons[i]);
        button->setIconSize(QSize(26, 26));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setMinimumWidth(72);
        button->setEnabled(action->isEnabled());
        connect(button, &QToolButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::changed, button,
                [button, action] { button->setEnabled(action->isEnabled()); });
        groupLayout->addWidget(button, 0, Qt::AlignHCenter);
        auto* caption = new QLabel(action->text(), group);
        caption->setAlignment(Qt::AlignCenter);
        caption->setEnabled(false);
        groupLayout->addWidget(caption);
        layout->addWidget(group);
        auto* separator = new QFrame(page);
        separator->setFrameShape(QFrame::VLine);
        separator->setFrameShadow(QFrame::Sunken);
        layout->addWidget(separator);
    }
    layout->addStretch();
    return page;
}

} // namespace tamsel
