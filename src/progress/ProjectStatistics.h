#pragma once

// Statistics that read the manuscript tree: the project totals over its scenes and whether the
// node shown for editing is a scene.

#include "document/ProjectDocument.h"

namespace tamsel {

class ImageTreeWidget;

// Words and seconds stored in the "Stats" of every scene of the tree, in tree order; scenes
// without a record or Stats add nothing.
ProjectTotals GetProjectTotals(const ProjectDocument& doc, const ImageTreeWidget& tvProject);

// True when the tree's current node is at scene level (Parts are level 0, Chapters 1).
bool IsSceneSelected(const ImageTreeWidget& tvProject);

} // namespace tamsel
