#include "progress/ProjectStatistics.h"

#include "manuscript/ProjectTree.h"

namespace tamsel {

ProjectTotals GetProjectTotals(const ProjectDocument& doc, const ImageTreeWidget& tvProject) {
    return GetProjectTotals(doc, SceneNodeIds(tvProject));
}

bool IsSceneSelected(const ImageTreeWidget& tvProject) {
    const auto* node = dynamic_cast<const TMyTreeNode*>(tvProject.currentItem());
    return node && node->level() == 2;
}

} // namespace tamsel
