/*
 * Edits the manuscript tree through a toolbar and a context menu, each of whose actions is
 * registered with the command registry. Nodes at level 0 are Parts, at level 1 Chapters and deeper
 * Scenes, and each handler works on the current item only when it is a TMyTreeNode. Adding places
 * a node according to the kind chosen, and deleting also removes from the project document the
 * records of the node and of everything below it. Moving, renaming, colouring and flagging change
 * only the tree. After the image changes and after some deletions, the view host is told to show
 * the current node again.
 */
#include "manuscript/TreeEditor.h"

#include "document/ChapterRecord.h"
#include "document/PartRecord.h"
#include "document/SceneRecord.h"
#include "document/TreeImages.h"

#include "manuscript/ManuscriptIcons.h"
#include "platform/CommandRegistry.h"
#include "platform/Dialogs.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace tamsel {

// Level 0 gives a Part name, level 1 a Chapter name and any deeper level a Scene name, each built
// from NodeID; e.g. a level-1 node with NodeID 12 gives ChapterRecord::elementName(12).
QString RecordNameFor(const TMyTreeNode* node) {
    switch (node->level()) {
    case 0:
        return PartRecord::elementName(node->NodeID);
    case 1:
        return ChapterRecord::elementName(node->NodeID);
    default:
        return SceneRecord::elementName(node->NodeID);
    }
}

TreeEditor::TreeEditor(ImageTreeWidget* tvProject, ProjectDocument* doc, NodeViewHost* views,
                       CommandRegistry& commands, QWidget* window)
    : QObject(window), m_tree(tvProject), m_doc(doc), m_views(views), m_commands(commands), m_window(window) {
    ToolBar6 = new QToolBar(window);
    ToolBar6->setObjectName(QStringLiteral("ToolBar6"));
    ToolBar6->setIconSize(QSize(18, 18));
    ToolBar6->setMovable(false);
    // Each button shows its registered action, so button and command share one enabled state; a
    // null handler gives an action that does nothing when triggered.
    auto makeButton = [&](const char* name, const char* id, const QString& caption, const QString& hint,
                          const char* icon, void (TreeEditor::*handler)()) {
        QAction* action = m_commands.add(
            {QString::fromLatin1(id), caption, hint, ToolIcon(QLatin1String(icon))}, [this, handler] {
                if (handler) (this->*handler)();
            });
        auto* b = new QToolButton(ToolBar6);
        b->setObjectName(QString::fromLatin1(name));
        b->setDefaultAction(action);
        b->setAutoRaise(true);
        ToolBar6->addWidget(b);
        return b;
    };
    ToolButton5 =
        makeButton("ToolButton5", "actTreeAdd", tr("Add"), tr("Add to project (right click: quick Scene)"),
                   "add", &TreeEditor::ToolButton5Click);
    ToolButton10 = makeButton("ToolButton10", "actTreeDelete", tr("Delete"), tr("Delete"), "delete",
                              &TreeEditor::ToolButton10Click);
    ToolButton11 = makeButton("ToolButton11", "actTreeRename", tr("Rename"), tr("Rename"), "rename",
                              &TreeEditor::ToolButton11Click);
    btnMoveUp = makeButton("btnMoveUp", "actTreeMoveUp", tr("Move up"), tr("Move up"), "up",
                           &TreeEditor::btnMoveUpClick);
    btnMoveDown = makeButton("btnMoveDown", "actTreeMoveDown", tr("Move down"), tr("Move down"), "down",
                             &TreeEditor::btnMoveDownClick);
    btnMove = makeButton("btnMove", "actTreeMove", tr("Move"), tr("Move"), "move", nullptr);
    btnMove->defaultAction()->setEnabled(false); // never enabled
    // The filter takes only right presses on the add button, for the quick Scene, while left
    // clicks still trigger the action.
    ToolButton5->installEventFilter(this);

    buildMenu();
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // With no item under the mouse, the menu still opens and acts on whichever node was already
    // current.
    connect(m_tree, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // A right click selects the node under the mouse without showing it.
        if (QTreeWidgetItem* item = m_tree->itemAt(pos)) m_tree->setCurrentItem(item);
        popTree->popup(m_tree->viewport()->mapToGlobal(pos));
    });
}

QAction* TreeEditor::addCommand(QMenu* menu, const QString& id, const QString& caption, const QIcon& icon,
                                std::function<void()> handler) {
    QAction* action = m_commands.add({id, caption, QString(), icon}, std::move(handler));
    menu->addAction(action);
    return action;
}

void TreeEditor::buildMenu() {
    popTree = new QMenu(m_window);
    popTree->setObjectName(QStringLiteral("popTree"));
    QMenu* types = popTree->addMenu(tr("Scene Types"));
    addCommand(types, QStringLiteral("MenuItem34"), tr("Unused Toggle"), {}, [this] { MenuItem34Click(); });
    addCommand(types, QStringLiteral("MenuItem36"), tr("Data Toggle"), {}, [this] { MenuItem36Click(); });

    QMenu* coding = popTree->addMenu(tr("Chapter Coding"));
    const QList<QIcon> icons = TreeIcons();
    // tag runs from 0 (Plain) up to kChapterColours.size(), because tag n names colour n - 1;
    // MenuItem8Click accepts only tags 0 to 8.
    for (int tag = 0; tag <= int(kChapterColours.size()); ++tag) {
        const char* name = tag == 0 ? "Plain" : kChapterColours[tag - 1].name;
        const int image = ChapterImageForTag(tag);
        // An image index past the loaded icons gives the entry no icon instead of reading beyond
        // the list.
        addCommand(coding, QStringLiteral("actTreeColour") + QLatin1String(name), tr(name),
                   image < icons.size() ? icons[image] : QIcon(), [this, tag] { MenuItem8Click(tag); });
        if (tag == 0 || tag == 4) coding->addSeparator();
    }

    QMenu* flagging = popTree->addMenu(tr("Flagging"));
    const QList<QIcon> flags = FlagIcons();
    auto addFlag = [&](QMenu* menu, const QString& idSuffix, const QString& text, int tag) {
        addCommand(menu, QStringLiteral("actTreeFlag") + idSuffix, text,
                   tag >= 0 && tag < flags.size() ? flags[tag] : QIcon(),
                   [this, tag] { MenuItem16Click(tag); });
    };
    // Tag -1 goes to setStateIndex, the same state index that TMyTreeNode::append gives a new node
    // by default.
    addFlag(flagging, QStringLiteral("None"), tr("None"), -1);
    QMenu* general = flagging->addMenu(tr("General"));
    const char* const generalIds[] = {"Document", "ThumbsUp", "ThumbsDown", "Warning"};
    const QString generalNames[] = {tr("Document"), tr("Thumbs Up"), tr("Thumbs Down"), tr("Warning")};
    // The General flags take tags 0 to 3.
    for (int i = 0; i < 4; ++i)
        addFlag(general, QLatin1String(generalIds[i]), generalNames[i], i);
    QMenu* progress = flagging->addMenu(tr("Progress"));
    // Progress i maps to tag i + 3, so 10 % is tag 4 and 100 % is tag 13.
    for (int i = 1; i <= 10; ++i)
        addFlag(progress, QStringLiteral("Progress%1").arg(i * 10), QStringLiteral("%1%").arg(i * 10), i + 3);
    QMenu* numbers = flagging->addMenu(tr("Numbers"));
    addFlag(numbers, QStringLiteral("Number00"), QStringLiteral("00"), 13); // shares the 100 % picture
    // 01 to 09 take tags 14 to 22, right after the 100 % picture that 00 reuses.
    for (int i = 1; i <= 9; ++i)
        addFlag(numbers, QStringLiteral("Number0%1").arg(i), QStringLiteral("0%1").arg(i), 13 + i);

    popTree->addSeparator();
    // Present in the menu, without an action yet.
    addCommand(popTree, QStringLiteral("actTreeExternalEditor"), tr("Send/Retrive From External Editor"), {},
               [] {})
        ->setEnabled(false);
    addCommand(popTree, QStringLiteral("actTreeExportTo"), tr("Export To..."), {}, [] {})->setEnabled(false);
}

bool TreeEditor::eventFilter(QObject* watched, QEvent* event) {
    // A right press is consumed, so the button does not react to it; every other event goes on as
    // usual.
    if (watched == ToolButton5 && event->type() == QEvent::MouseButtonPress) {
        const auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::RightButton) {
            ToolButton5MouseDown(me->button());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

TMyTreeNode* TreeEditor::selected() const {
    // Null when nothing is current or when the current item is not a TMyTreeNode; every handler
    // checks for this.
    return dynamic_cast<TMyTreeNode*>(m_tree->currentItem());
}

// Returns the new node, or null when the kind cannot be placed: a Chapter needs a selection, and a
// Scene needs one at level 1 or deeper. A Part ignores the selection and goes last at the top
// level.
TMyTreeNode* TreeEditor::addNode(TfrmAddToTree::Kind kind, const QString& title) {
    TMyTreeNode* sel = selected();
    QTreeWidgetItem* parent = nullptr;
    switch (kind) {
    case TfrmAddToTree::Kind::Part:
        break;
    case TfrmAddToTree::Kind::Chapter:
        if (!sel) return nullptr;
        // A Chapter always goes under the Part of the selection, after its last Chapter.
        parent = sel;
        while (parent->parent())
            parent = parent->parent();
        break;
    default: // the three Scene kinds
        if (!sel || sel->level() == 0) return nullptr;
        // Under a selected Chapter itself, otherwise under the selected node's parent; e.g. with a
        // Scene selected, the new Scene goes last in that Scene's Chapter.
        parent = sel->level() == 1 ? sel : sel->parent();
        break;
    }
    return TMyTreeNode::append(*m_tree, parent, title, m_doc->NextNodeID(ProjectDocument::Counter::Part),
                               TfrmAddToTree::imageFor(kind));
}

void TreeEditor::ToolButton5Click() {
    TMyTreeNode* sel = selected();
    // The dialog gets the selection's level, or -1 with no selection, and addNode may still refuse
    // the kind chosen.
    TfrmAddToTree dlg(sel ? sel->level() : -1, m_window);
    // Just below the add button.
    dlg.move(ToolButton5->mapToGlobal(QPoint(0, ToolButton5->height())));
    if (dlg.exec() == QDialog::Accepted) addNode(dlg.kind(), dlg.title());
}

void TreeEditor::ToolButton5MouseDown(Qt::MouseButton button) {
    TMyTreeNode* sel = selected();
    // The same rule as addNode's Scene case: no selection or a selected Part adds nothing.
    if (button != Qt::RightButton || !sel || sel->level() == 0) return;
    addNode(TfrmAddToTree::Kind::NormalScene, tr("Scene"));
}

void TreeEditor::ToolButton10Click() {
    TMyTreeNode* sel = selected();
    if (!sel) return;
    if (Dialogs().question(m_window, tr("Tamsel DUZU - 2K15"), tr("Are you sure?")) !=
        DialogService::Answer::Yes)
        return;
    // Read before anything is deleted, so it can be compared with each node while the nodes still
    // exist.
    TMyTreeNode* current = m_views ? m_views->CurrentNode() : nullptr;
    bool currentGone = false;
    // The node and everything below it, depth first.
    QList<QTreeWidgetItem*> pending{sel};
    while (!pending.isEmpty()) {
        QTreeWidgetItem* item = pending.takeLast();
        for (int i = 0; i < item->childCount(); ++i)
            pending.append(item->child(i));
        // An item that is not a TMyTreeNode removes no record but is still walked through for its
        // children.
        if (auto* node = dynamic_cast<TMyTreeNode*>(item)) {
            m_doc->removeRecord(RecordNameFor(node));
            currentGone = currentGone || node == current;
        }
    }
    // The host drops its pointer before delete frees the node. m_views cannot be null here,
    // because currentGone is true only when the host gave a current node.
    if (currentGone) m_views->forgetCurrentNode();
    // Deleting the item also deletes its children, so the whole branch leaves the tree in this one
    // step.
    delete sel;
    // The page of a deleted node must not stay up to be typed into: show the node the tree
    // selects now, or the welcome page.
    if (currentGone) m_views->tvProjectClick();
}

void TreeEditor::ToolButton11Click() {
    TMyTreeNode* sel = selected();
    if (!sel) return;
    const auto text = Dialogs().input(m_window, tr("taMsel DUZU"), tr("Enter Name"), sel->text(0));
    // Cancelling or entering an empty name keeps the old text; only the tree label changes, not
    // any record.
    if (text && !text->isEmpty()) sel->setText(0, *text);
}

namespace {
void moveAmongSiblings(QTreeWidget* tree, QTreeWidgetItem* item, int delta) {
    QTreeWidgetItem* parent = item->parent();
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    const int from = parent ? parent->indexOfChild(item) : tree->indexOfTopLevelItem(item);
    // Example: the first child with delta -1 gives to = -1, and the last child with +1 gives to =
    // count; both leave the tree untouched.
    const int to = from + delta;
    if (to < 0 || to >= count) return;
    // Saved before the take and set again after reinsertion, so the node comes back open or closed
    // as it was.
    const bool expanded = item->isExpanded();
    QTreeWidgetItem* taken = parent ? parent->takeChild(from) : tree->takeTopLevelItem(from);
    if (parent)
        parent->insertChild(to, taken);
    else
        tree->insertTopLevelItem(to, taken);
    taken->setExpanded(expanded);
    // The moved node stays current, so repeated clicks keep moving the same node.
    tree->setCurrentItem(taken);
}

// A plain Scene takes the kind's picture; any other Scene becomes plain.
void toggleSceneImage(TMyTreeNode* scene, int kindImage) {
    // Example: Unused on a plain Scene gives UnusedScene, but Data on that UnusedScene gives a
    // plain Scene rather than a DataScene.
    scene->setImageIndex(scene->imageIndex() == TreeImage::Scene ? kindImage : TreeImage::Scene);
}
} // namespace

void TreeEditor::btnMoveUpClick() {
    if (TMyTreeNode* sel = selected()) moveAmongSiblings(m_tree, sel, -1);
}

void TreeEditor::btnMoveDownClick() {
    if (TMyTreeNode* sel = selected()) moveAmongSiblings(m_tree, sel, +1);
}

void TreeEditor::MenuItem34Click() {
    TMyTreeNode* sel = selected();
    if (!sel) return;
    if (sel->level() == 2) toggleSceneImage(sel, TreeImage::UnusedScene);
    // Refreshes the shown page even when the selection is not a Scene and nothing changed.
    if (m_views) m_views->tvProjectClick();
}

void TreeEditor::MenuItem36Click() {
    TMyTreeNode* sel = selected();
    if (!sel) return;
    if (sel->level() == 2) toggleSceneImage(sel, TreeImage::DataScene);
    if (m_views) m_views->tvProjectClick();
}

void TreeEditor::MenuItem8Click(int tag) {
    TMyTreeNode* sel = selected();
    // Only Chapters take a colour, and only tags 0 to 8.
    if (!sel || sel->level() != 1 || tag < 0 || tag > 8) return;
    sel->setImageIndex(ChapterImageForTag(tag));
    if (m_views) m_views->tvProjectClick();
}

void TreeEditor::MenuItem16Click(int tag) {
    // A node at any level can be flagged; the tag is stored as given, with -1 for None.
    if (TMyTreeNode* sel = selected()) sel->setStateIndex(tag);
}

} // namespace tamsel
