#pragma once

// The "Tree" element of the manuscript (and, with the prefix "NMTree", of the Notes Master):
// a flat list of nodes in display order, each before its children.

#include "document/XmlElement.h"

#include <QList>
#include <QString>
#include <memory>

namespace tamsel {

struct TreeNodeRecord {
    QString text;
    int level = 0;
    qint32 nodeId = 0;
    int iconIndex = 0;
    qint32 owner = 0;    // parent's NodeID; meaningful when level > 0
    int stateIndex = -1; // flag image, -1 for none
    bool operator==(const TreeNodeRecord&) const = default;
};

// Builds the element named prefix ("Tree" or "NMTree") with its "Settings" Count and the
// prefix + i / "StateIndex" + i pairs.
std::unique_ptr<XmlElement> WriteTreeElement(const QList<TreeNodeRecord>& nodes, const QString& prefix);

// Reads the nodes back: indices 0 up to and including Count, missing entries skipped, a
// missing "StateIndex" + i meaning no state image. No "Settings" child gives no nodes.
// Throws ProjectError on a missing or non-numeric attribute.
QList<TreeNodeRecord> ReadTreeElement(const XmlElement& tree, const QString& prefix);

} // namespace tamsel
