/*
 * Runs the Notes Master panel: a tool bar and an image tree on the left, and a rich-text editor on
 * the right. Clicking a node writes the open note back and then loads the clicked node's note by
 * its NodeID. Deleting writes the open note first when it lies inside the removed subtree. The
 * session drives the rest: every save calls the registered flusher, closing drops the open note
 * without saving, and a replaced document rebuilds the tree from its record. m_current is the
 * shared state, and each of these paths clears it before the item it points at is removed.
 */
#include "notes/NotesMaster.h"

#include "document/ProjectDocument.h"
#include "document/TreeCodec.h"
#include "document/Values.h"
#include "manuscript/ManuscriptIcons.h"
#include "manuscript/ProjectTree.h"
#include "manuscript/TMyTreeNode.h"
#include "platform/CommandRegistry.h"
#include "platform/Dialogs.h"
#include "platform/RichEdit.h"
#include "session/ProjectSession.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace tamsel {

namespace {

const QString kTreeName = QStringLiteral("NMTree");

// Icons of the notes tree: 0 a node with children, 1 a node without; the rest are kept as set.
constexpr int kIconParent = 0;
constexpr int kIconLeaf = 1;

// The record name of a note; id 42 gives NMNote42.
QString noteName(qint32 id) {
    return QStringLiteral("NMNote") + QString::number(id);
}

// True when node is ancestor itself or lies anywhere below it. It walks parents up to a top-level
// item, whose parent is null.
bool isWithin(const QTreeWidgetItem* node, const QTreeWidgetItem* ancestor) {
    for (; node; node = node->parent())
        if (node == ancestor) return true;
    return false;
}

} // namespace

NotesMaster::NotesMaster(ProjectSession& session, CommandRegistry& commands, std::function<void()> applyZoom,
                         QWidget* parent)
    : QWidget(parent), m_session(session), m_applyZoom(std::move(applyZoom)) {
    setObjectName(QStringLiteral("NotesMaster"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(splitter);

    auto* treeSide = new QWidget(splitter);
    auto* treeLayout = new QVBoxLayout(treeSide);
    treeLayout->setContentsMargins(6, 6, 0, 6);
    treeLayout->setSpacing(4);
    auto* caption = new QLabel(tr("Notes"), treeSide);
    QFont captionFont = caption->font();
    captionFont.setBold(true);
    caption->setFont(captionFont);
    caption->setContentsMargins(4, 2, 0, 2);
    treeLayout->addWidget(caption);
    tbNotesMaster = new QToolBar(treeSide);
    tbNotesMaster->setObjectName(QStringLiteral("tbNotesMaster"));
    tbNotesMaster->setIconSize(QSize(16, 16));
    // Each row becomes a registered command and a tool bar action. A row with a null id adds a
    // separator, and a null icon name gives an empty icon.
    const struct {
        const char* id;
        const char* caption;
        const char* hint;
        const char* icon;
        void (NotesMaster::*handler)();
    } tools[] = {
        {"actNMAddChild", QT_TR_NOOP("Add Note"), QT_TR_NOOP("Add a note under the selected one"), "add",
         &NotesMaster::addUnderSelection},
        {"actNMDelete", QT_TR_NOOP("Delete Note"),
         QT_TR_NOOP("Delete the selected note and the notes under it"), "delete",
         &NotesMaster::deleteSelected},
        {"actNMRename", QT_TR_NOOP("Rename Note"), QT_TR_NOOP("Change the selected note's title"), "rename",
         &NotesMaster::renameSelected},
        {nullptr, nullptr, nullptr, nullptr, nullptr},
        {"actNMAddTop", QT_TR_NOOP("Add at Top"), QT_TR_NOOP("Add a note at the top of the tree"), nullptr,
         &NotesMaster::addTopLevel},
        {"actNMExportWizard", QT_TR_NOOP("Export Notes"), QT_TR_NOOP("Export the notes"), nullptr,
         &NotesMaster::exportWizard},
    };
    for (const auto& tool : tools) {
        if (!tool.id) {
            tbNotesMaster->addSeparator();
            continue;
        }
        QAction* action = commands.add({QString::fromLatin1(tool.id), tr(tool.caption), tr(tool.hint),
                                        tool.icon ? ToolIcon(QString::fromLatin1(tool.icon)) : QIcon()},
                                       [this, handler = tool.handler] { (this->*handler)(); });
        tbNotesMaster->addAction(action);
    }
    treeLayout->addWidget(tbNotesMaster);

    tvNotesMaster = new ImageTreeWidget(treeSide);
    tvNotesMaster->setObjectName(QStringLiteral("tvNotesMaster"));
    tvNotesMaster->setHeaderHidden(true);
    const QList<QIcon> treeIcons = TreeIcons();
    // These three images are indices 0 to 2, the range that tvNotesMasterChange keeps in step with
    // child counts.
    tvNotesMaster->setImageList({treeIcons.value(1), treeIcons.value(6), treeIcons.value(2)});
    treeLayout->addWidget(tvNotesMaster, 1);

    reNotesMaster = new RichEdit(splitter);
    reNotesMaster->setObjectName(QStringLiteral("reNotesMaster"));
    // Text typed with no note open would belong to nothing, so the editor waits for a click.
    reNotesMaster->setPlaceholderText(
        tr("Click a note in the tree to open it, or add one with the first button."));
    reNotesMaster->setReadOnly(true);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({280, 760});

    connect(tvNotesMaster, &QTreeWidget::itemClicked, this,
            [this] { RunGuarded([this] { tvNotesMasterClick(); }); });
    connect(tvNotesMaster, &QTreeWidget::itemSelectionChanged, this, &NotesMaster::tvNotesMasterChange);

    // Every save stores the shown note and rebuilds the tree record.
    m_session.addViewFlusher([this] {
        // The open note is written before the tree, so both records of this save match what the
        // panel shows.
        if (m_current) SaveNMNote(m_current->NodeID);
        SaveNMTree();
    });
    // Notes count as work of a never-saved project before their first save.
    m_session.addWorkCheck([this] { return tvNotesMaster->topLevelItemCount() > 0; });
    // The shown note belongs to the old project: it is forgotten, never written into the new one.
    connect(&m_session, &ProjectSession::projectClosed, this, [this] {
        dropCurrent();
        tvNotesMaster->clear();
    });
    connect(&m_session, &ProjectSession::documentReplaced, this,
            [this] { RunGuarded([this] { LoadNMTree(); }); });
}

// The first selected item, or nullptr when nothing is selected or that item is not a TMyTreeNode.
TMyTreeNode* NotesMaster::selectedNode() const {
    const QList<QTreeWidgetItem*> selected = tvNotesMaster->selectedItems();
    return selected.isEmpty() ? nullptr : dynamic_cast<TMyTreeNode*>(selected.first());
}

// The editor also becomes read-only again: with no m_current, typed text would have no note to be
// saved under.
void NotesMaster::dropCurrent() {
    m_current = nullptr;
    reNotesMaster->clear();
    reNotesMaster->setReadOnly(true);
}

// Cancelling the title prompt adds nothing. When adding under the selection with nothing selected,
// the node goes to the top level. The id comes from the document's Chapter counter, the new node
// starts with the leaf icon, and its parent is expanded so the node is visible.
void NotesMaster::addNode(bool underSelection) {
    const std::optional<QString> title = Dialogs().lineOfText(this, tr("Add Node"));
    if (!title) return;
    TMyTreeNode* parent = underSelection ? selectedNode() : nullptr;
    const qint32 id = m_session.document().NextNodeID(ProjectDocument::Counter::Chapter);
    TMyTreeNode::append(*tvNotesMaster, parent, *title, id, kIconLeaf, 0);
    if (parent) parent->setExpanded(true);
}

void NotesMaster::addUnderSelection() {
    addNode(true);
}

void NotesMaster::addTopLevel() {
    addNode(false);
}

void NotesMaster::deleteSelected() {
    TMyTreeNode* node = selectedNode();
    if (!node) return;
    // The shown note goes to its own record before its node goes.
    if (m_current && isWithin(m_current, node)) {
        SaveNMNote(m_current->NodeID);
        dropCurrent();
    }
    delete node;
}

void NotesMaster::renameSelected() {
    TMyTreeNode* node = selectedNode();
    if (!node) return;
    // The prompt starts from the current title, and a cancelled prompt leaves the title unchanged.
    if (const std::optional<QString> title = Dialogs().lineOfText(this, tr("Edit Node"), node->text(0)))
        node->setText(0, *title);
}

void NotesMaster::exportWizard() {
    Dialogs().message(this, tr("Not Yet Implemented"));
}

// The open note is written back even when the same node is clicked again, and then it is reloaded.
// With nothing selected, the open note stays shown and editable.
void NotesMaster::tvNotesMasterClick() {
    if (m_current) SaveNMNote(m_current->NodeID);
    if (TMyTreeNode* node = selectedNode()) {
        LoadNMNote(node->NodeID);
        m_current = node;
        reNotesMaster->setReadOnly(false);
    }
}

void NotesMaster::tvNotesMasterChange() {
    // The selection also changes while items are being deleted: an item in its destructor is
    // no longer an ImageTreeItem and is skipped.
    for (QTreeWidgetItemIterator it(tvNotesMaster); *it; ++it) {
        // An item whose image index is at most 2 is set to the parent or leaf icon by whether it
        // has children; for example, a leaf that gains a child changes to index 0. Higher indices
        // are left alone.
        auto* node = dynamic_cast<ImageTreeItem*>(*it);
        if (node && node->imageIndex() <= 2)
            node->setImageIndex(node->childCount() > 0 ? kIconParent : kIconLeaf);
    }
}

void NotesMaster::SaveNMNote(qint32 id) {
    // Saves whatever the editor holds under this id, so it must be called only while the editor
    // shows the note with this id.
    auto note = std::make_unique<XmlElement>(noteName(id));
    SetBase64Text(*note, reNotesMaster->saveStream());
    m_session.document().putRecord(std::move(note));
}

void NotesMaster::LoadNMNote(qint32 id) {
    // Clearing first means that an id with no record, such as a newly added node, opens as an
    // empty note.
    reNotesMaster->clear();
    if (const XmlElement* note = m_session.document().record(noteName(id))) {
        QByteArray rtf;
        Base64ElementToStream(*note, rtf);
        reNotesMaster->loadStream(rtf);
        // The zoom is applied after the text is loaded, and only when a record existed.
        if (m_applyZoom) m_applyZoom();
    }
}

void NotesMaster::SaveNMTree() {
    m_session.document().putRecord(WriteTreeElement(CollectTreeNodes(*tvNotesMaster), kTreeName));
}

void NotesMaster::LoadNMTree() {
    // The open note belongs to the document being replaced, so it is dropped without saving before
    // the tree items are removed.
    dropCurrent();
    tvNotesMaster->clear();
    const XmlElement* tree = m_session.document().record(kTreeName);
    if (!tree) return;
    QList<TreeNodeRecord> nodes = ReadTreeElement(*tree, kTreeName);
    // Records with a negative level are left out of the rebuilt tree.
    nodes.removeIf([](const TreeNodeRecord& r) { return r.level < 0; });
    BuildTree(*tvNotesMaster, nodes);
    tvNotesMaster->expandAll();
}

TMyTreeNode* NotesMaster::FindNMNode(qint32 id) const {
    return FindProjectNode(*tvNotesMaster, id);
}

} // namespace tamsel
