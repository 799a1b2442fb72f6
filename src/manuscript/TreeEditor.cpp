#include "manuscript/TreeEditor.h"

#include "document/ChapterRecord.h"
#include "document/PartRecord.h"
#include "document/SceneRecord.h"

#include "manuscript/ManuscriptIcons.h"
#include "platform/Dialogs.h"

#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace tamsel {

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

TreeEditor::TreeEditor(ImageTreeWidget* tvProject, ProjectDocument* doc, NodeViewHost* views, QWidget* window)
    : QObject(window), m_tree(tvProject), m_doc(doc), m_views(views), m_window(window) {
    ToolBar6 = new QToolBar(window);
    ToolBar6->setObjectName(QStringLiteral("ToolBar6"));
    ToolBar6->setIconSize(QSize(18, 18));
    ToolBar6->setMovable(false);
    auto makeButton = [&](const char* name, const QString& hint, const QIcon& icon) {
        auto* b = new QToolButton(ToolBar6);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        b->setIcon(icon);
        b->setAutoRaise(true);
        ToolBar6->addWidget(b);
        return b;
    };
    ToolButton5 = makeButton("ToolButton5", QStringLiteral("Add to project (right click: quick Scene)"),
                             ToolIcon(QStringLiteral("add")));
    ToolButton10 = makeButton("ToolButton10", QStringLiteral("Delete"), ToolIcon(QStringLiteral("delete")));
    ToolButton11 = makeButton("ToolButton11", QStringLiteral("Rename"), ToolIcon(QStringLiteral("rename")));
    btnMoveUp = makeButton("btnMoveUp", QStringLiteral("Move up"), ToolIcon(QStringLiteral("up")));
    btnMoveDown = makeButton("btnMoveDown", QStringLiteral("Move down"), ToolIcon(QStringLiteral("down")));
    btnMove = makeButton("btnMove", QStringLiteral("Move"), ToolIcon(QStringLiteral("move")));
    btnMove->setEnabled(false);

    connect(ToolButton5, &QToolButton::clicked, this, &TreeEditor::ToolButton5Click);
    ToolButton5->installEventFilter(this);
    connect(ToolButton10, &QToolButton::clicked, this, &TreeEditor::ToolButton10Click);
    connect(ToolButton11, &QToolButton::clicked, this, &TreeEditor::ToolButton11Click);
    connect(btnMoveUp, &QToolButton::clicked, this, &TreeEditor::btnMoveUpClick);
    connect(btnMoveDown, &QToolButton::clicked, this, &TreeEditor::btnMoveDownClick);

    buildMenu();
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tree, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // A right click selects the node under the mouse without showing it.
        if (QTreeWidgetItem* item = m_tree->itemAt(pos)) m_tree->setCurrentItem(item);
        popTree->popup(m_tree->viewport()->mapToGlobal(pos));
    });
}

void TreeEditor::buildMenu() {
    popTree = new QMenu(m_window);
    popTree->setObjectName(QStringLiteral("popTree"));
    QMenu* types = popTree->addMenu(QStringLiteral("Scene Types"));
    types->addAction(QStringLiteral("Unused Toggle"), this, &TreeEditor::MenuItem34Click)
        ->setObjectName(QStringLiteral("MenuItem34"));
    types->addAction(QStringLiteral("Data Toggle"), this, &TreeEditor::MenuItem36Click)
        ->setObjectName(QStringLiteral("MenuItem36"));

    QMenu* coding = popTree->addMenu(QStringLiteral("Chapter Coding"));
    const QList<QIcon> icons = TreeIcons();
    const char* const colours[] = {"Plain",  "Red",  "Green", "Blue",  "Yellow",
                                   "Orange", "Pink", "Cyan",  "Purple"};
    for (int tag = 0; tag < 9; ++tag) {
        QAction* a =
            coding->addAction(QString::fromLatin1(colours[tag]), this, [this, tag] { MenuItem8Click(tag); });
        const int image = tag == 0 ? 1 : 6 + tag;
        if (image < icons.size()) a->setIcon(icons[image]);
        if (tag == 0 || tag == 4) coding->addSeparator();
    }

    QMenu* flagging = popTree->addMenu(QStringLiteral("Flagging"));
    const QList<QIcon> flags = FlagIcons();
    auto addFlag = [&](QMenu* menu, const QString& text, int tag) {
        QAction* a = menu->addAction(text, this, [this, tag] { MenuItem16Click(tag); });
        if (tag >= 0 && tag < flags.size()) a->setIcon(flags[tag]);
    };
    addFlag(flagging, QStringLiteral("None"), -1);
    QMenu* general = flagging->addMenu(QStringLiteral("General"));
    const char* const generalNames[] = {"Document", "Thumbs Up", "Thumbs Down", "Warning"};
    for (int i = 0; i < 4; ++i)
        addFlag(general, QString::fromLatin1(generalNames[i]), i);
    QMenu* progress = flagging->addMenu(QStringLiteral("Progress"));
    for (int i = 1; i <= 10; ++i)
        addFlag(progress, QStringLiteral("%1%").arg(i * 10), i + 3);
    QMenu* numbers = flagging->addMenu(QStringLiteral("Numbers"));
    addFlag(numbers, QStringLiteral("00"), 13); // shares the 100 % picture
    for (int i = 1; i <= 9; ++i)
        addFlag(numbers, QStringLiteral("0%1").arg(i), 13 + i);

    popTree->addSeparator();
    // Present in the menu, without an action yet.
    popTree->addAction(QStringLiteral("Send/Retrive From External Editor"))->setEnabled(false);
    popTree->addAction(QStringLiteral("Export To..."))->setEnabled(false);
}

bool TreeEditor::eventFilter(QObject* watched, QEvent* event) {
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
    return dynamic_cast<TMyTreeNode*>(m_tree->currentItem());
}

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
        parent = sel->level() == 1 ? sel : sel->parent();
        break;
    }
    return TMyTreeNode::append(*m_tree, parent, title, m_doc->NextNodeID(ProjectDocument::Counter::Part),
                               TfrmAddToTree::imageFor(kind));
}

void TreeEditor::ToolButton5Click() {
    TMyTreeNode* sel = selected();
    TfrmAddToTree dlg(sel ? sel->level() : -1, m_window);
    // Just below the add button.
    dlg.move(ToolButton5->mapToGlobal(QPoint(0, ToolButton5->height())));
    if (dlg.exec() == QDialog::Accepted) addNode(dlg.kind(), dlg.title());
}

void TreeEditor::ToolButton5MouseDown(Qt::MouseButton button) {
    TMyTreeNode* sel = selected();
    if (button != Qt::RightButton || !sel || sel->level() == 0) return;
    addNode(TfrmAddToTree::Kind::NormalScene, QStringLiteral("Scene"));
}

void TreeEditor::ToolButton10Click() {
    TMyTreeNode* sel = selected();
    if (!sel) return;
    if (Dialogs().question(m_window, QStringLiteral("Tamsel DUZU - 2K15"), QStringLiteral("Are you sure?")) !=
        DialogService::Answer::Yes)
        return;
    TMyTreeNode* current = m_views ? m_views->currentNode() : nullptr;
    bool currentGone = false;
    // The node and everything below it, depth first.
    QList<QTreeWidgetItem*> pending{sel};
    while (!pending.isEmpty()) {
        QTreeWidgetItem* item = pending.takeLast();
        for (int i = 0; i < item->childCount(); ++i)
            pending.append(item->child(i));
        if (auto* node = dynamic_cast<TMyTreeNode*>(item)) {
            m_doc->removeRecord(RecordNameFor(node));
            currentGone = currentGone || node == current;
        }
    }
    if (currentGone) m_views->forgetCurrentNode();
    delete sel;
    // The page of a deleted node must not stay up to be typed into: show the node the tree
    // selects now, or the welcome page.
    if (currentGone) m_views->tvProjectClick();
}

void TreeEditor::ToolButton11Click() {
    TMyTreeNode* sel = selected();
    if (!sel) return;
    const auto text =
        Dialogs().input(m_window, QStringLiteral("taMsel DUZU"), QStringLiteral("Enter Name"), sel->text(0));
    if (text && !text->isEmpty()) sel->setText(0, *text);
}

namespace {
void moveAmongSiblings(QTreeWidget* tree, QTreeWidgetItem* item, int delta) {
    QTreeWidgetItem* parent = item->parent();
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    const int from = parent ? parent->indexOfChild(item) : tree->indexOfTopLevelItem(item);
    const int to = from + delta;
    if (to < 0 || to >= count) return;
    const bool expanded = item->isExpanded();
    QTreeWidgetItem* taken = parent ? parent->takeChild(from) : tree->takeTopLevelItem(from);
    if (parent)
        parent->insertChild(to, taken);
    else
        tree->insertTopLevelItem(to, taken);
    taken->setExpanded(expanded);
    tree->setCurrentItem(taken);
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
    if (sel->level() == 2) sel->setImageIndex(sel->imageIndex() == 3 ? 4 : 3);
    if (m_views) m_views->tvProjectClick();
}

void TreeEditor::MenuItem36Click() {
    TMyTreeNode* sel = selected();
    if (!sel) return;
    if (sel->level() == 2) sel->setImageIndex(sel->imageIndex() == 3 ? 5 : 3);
    if (m_views) m_views->tvProjectClick();
}

void TreeEditor::MenuItem8Click(int tag) {
    TMyTreeNode* sel = selected();
    if (!sel || sel->level() != 1 || tag < 0 || tag > 8) return;
    sel->setImageIndex(tag == 0 ? 1 : 6 + tag);
    if (m_views) m_views->tvProjectClick();
}

void TreeEditor::MenuItem16Click(int tag) {
    if (TMyTreeNode* sel = selected()) sel->setStateIndex(tag);
}

} // namespace tamsel
