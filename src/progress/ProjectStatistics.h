#pragma once

// Statistics of the manuscript: the project totals over its scenes and whether the node shown
// for editing is a scene.

#include "document/ProjectDocument.h"
#include "document/TreeCodec.h"

namespace tamsel {

class ImageTreeWidget;

// Words and seconds stored in the "Stats" of every scene (level 2) of the tree codec's node
// list, in list order; scenes without a record or Stats add nothing.
ProjectTotals GetProjectTotals(const ProjectDocument& doc, const QList<TreeNodeRecord>& nodes);

// True when the tree's current node is at scene level (Parts are level 0, Chapters 1).
bool IsSceneSelected(const ImageTreeWidget& tvProject);

} // namespace tamsel
