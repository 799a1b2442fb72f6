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
};

} // namespace tamsel
