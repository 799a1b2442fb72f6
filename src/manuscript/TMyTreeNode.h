#pragma once

#include "platform/ImageTreeWidget.h"

namespace tamsel {

// The node of the manuscript and Notes Master trees: a tree node plus the identifier of its
// record ("Part", "Chapter", "Scene" or "NMNote" followed by NodeID).
class TMyTreeNode : public ImageTreeItem {
  public:
    static constexpr int Type = QTreeWidgetItem::UserType + 1;
    explicit TMyTreeNode(const QString& text) : ImageTreeItem(text, Type) {}

    qint32 NodeID = 0;

    // A new node as the last child of parent, or last at the top level when parent is null.
    static TMyTreeNode* append(QTreeWidget& tree, QTreeWidgetItem* parent, const QString& text, qint32 id,
                               int image, int state = -1) {
        auto* node = new TMyTreeNode(text);
        if (parent)
            parent->addChild(node);
        else
            tree.addTopLevelItem(node);
        node->NodeID = id;
        node->setImageIndex(image); // icons come from the tree, so only once the node is in it
        node->setStateIndex(state);
        return node;
    }
};

} // namespace tamsel
