/*
 * Converts between the manuscript tree view and TreeNodeRecord lists, and through them the
 * document's "Tree" element. SaveTree collects the nodes in display order and writes them.
 * LoadTree reads the element, and BuildTree rebuilds the view, placing each node under an owner
 * that must come earlier in the list. FindProjectNode and SceneNodeIds walk the built view.
 */
#include "manuscript/ProjectTree.h"

#include "platform/Dialogs.h"

#include <QCoreApplication>
#include <QHash>

namespace tamsel {

QList<TreeNodeRecord> CollectTreeNodes(const ImageTreeWidget& tree) {
    QList<TreeNodeRecord> out;
    for (ImageTreeItem* item : tree.allNodes()) {
        // Items that are not TMyTreeNode are skipped and leave no record.
        auto* node = dynamic_cast<TMyTreeNode*>(item);
        if (!node) continue;
        TreeNodeRecord r;
        r.text = node->text(0);
        r.level = node->level();
        r.nodeId = node->NodeID;
        r.iconIndex = node->imageIndex();
        // Top-level nodes keep the record's default owner.
        if (auto* owner = dynamic_cast<TMyTreeNode*>(node->parent())) r.owner = owner->NodeID;
        r.stateIndex = node->stateIndex();
        out.append(r);
    }
    return out;
}

void BuildTree(ImageTreeWidget& tree, const QList<TreeNodeRecord>& nodes) {
    // Painting is off during the rebuild and is afterwards restored to its earlier state, not
    // forced on.
    const bool updates = tree.updatesEnabled();
    tree.setUpdatesEnabled(false);
    tree.clear();
    QHash<qint32, TMyTreeNode*> byId; // later nodes win, as a scan for the last match would
    byId.reserve(nodes.size());
    QList<QTreeWidgetItem*> topLevel;
    for (const TreeNodeRecord& r : nodes) {
        // Level 0 goes to the top level whatever its owner. An owner id not yet seen gives
        // nullptr, which puts the node at the top level as well.
        TMyTreeNode* owner = r.level > 0 ? byId.value(r.owner, nullptr) : nullptr;
        TMyTreeNode* node = TMyTreeNode::append(tree, owner, r.text, r.nodeId, r.iconIndex, r.stateIndex);
        byId.insert(r.nodeId, node);
    }
    // Top-level nodes (Parts) end expanded and everything below them collapsed.
    tree.collapseAll();
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        tree.topLevelItem(i)->setExpanded(true);
    tree.setUpdatesEnabled(updates);
}

void SaveTree(const ImageTreeWidget& tvProject, ProjectDocument& doc) {
    doc.putRecord(WriteTreeElement(CollectTreeNodes(tvProject), QStringLiteral("Tree")));
}

void LoadTree(ImageTreeWidget& tvProject, const ProjectDocument& doc) {
    // Clearing comes before the lookup, so a missing element leaves an empty tree.
    tvProject.clear();
    const XmlElement* tree = doc.record(u"Tree");
    if (!tree) {
        Dialogs().message(&tvProject, QCoreApplication::translate("tamsel::ProjectTree", "Error with file"));
        return;
    }
    BuildTree(tvProject, ReadTreeElement(*tree, QStringLiteral("Tree")));
}

TMyTreeNode* FindProjectNode(const ImageTreeWidget& tvProject, qint32 id) {
    TMyTreeNode* found = nullptr;
    // The scan does not stop at the first match; keeping the last one mirrors BuildTree, where
    // later nodes win.
    for (ImageTreeItem* item : tvProject.allNodes())
        if (auto* node = dynamic_cast<TMyTreeNode*>(item); node && node->NodeID == id) found = node;
    return found;
}

QList<qint32> SceneNodeIds(const ImageTreeWidget& tvProject) {
    // Scenes are the grandchildren of the top-level nodes: three plain loops, no text copied.
    // The daily refresh asks for them every few seconds.
    QList<qint32> ids;
    for (int p = 0; p < tvProject.topLevelItemCount(); ++p) {
        const QTreeWidgetItem* part = tvProject.topLevelItem(p);
        for (int c = 0; c < part->childCount(); ++c) {
            const QTreeWidgetItem* chapter = part->child(c);
            for (int s = 0; s < chapter->childCount(); ++s)
                if (auto* node = dynamic_cast<const TMyTreeNode*>(chapter->child(s)))
                    ids.append(node->NodeID);
        }
    }
    return ids;
}

} // namespace tamsel
