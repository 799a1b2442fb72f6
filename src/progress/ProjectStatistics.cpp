/*
 * Reduces a tree node list to its scene ids for the id-based totals, and checks whether the tree's
 * current item is a scene.
 */
#include "progress/ProjectStatistics.h"

#include "manuscript/TMyTreeNode.h"

namespace tamsel {

ProjectTotals GetProjectTotals(const ProjectDocument& doc, const QList<TreeNodeRecord>& nodes) {
    QList<qint32> sceneIds;
    for (const TreeNodeRecord& n : nodes)
        if (n.level == 2) sceneIds.append(n.nodeId);
    return GetProjectTotals(doc, sceneIds);
}

bool IsSceneSelected(const ImageTreeWidget& tvProject) {
    const auto* node = dynamic_cast<const TMyTreeNode*>(tvProject.currentItem());
    return node && node->level() == 2;
}

} // namespace tamsel
