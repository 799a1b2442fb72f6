#pragma once

// Moving a tree view's nodes into the project document's tree element and back.

#include "document/ProjectDocument.h"
#include "document/TreeCodec.h"
#include "manuscript/TMyTreeNode.h"

namespace tamsel {

// The nodes of a tree view in display order, as records of the tree element.
QList<TreeNodeRecord> CollectTreeNodes(const ImageTreeWidget& tree);
// Clears the view and rebuilds it from records: each node under the last node seen with its
// Owner id, at the top level when there is none; Parts expanded, everything below collapsed.
void BuildTree(ImageTreeWidget& tree, const QList<TreeNodeRecord>& nodes);

// Writes the manuscript tree into the document's "Tree" element.
void SaveTree(const ImageTreeWidget& tvProject, ProjectDocument& doc);
// Rebuilds the manuscript tree from "Tree"; a document without one shows "Error with file"
// and leaves the tree empty. Throws ProjectError on unreadable node attributes.
void LoadTree(ImageTreeWidget& tvProject, const ProjectDocument& doc);
// The last node in display order whose NodeID is id, or nullptr.
TMyTreeNode* FindProjectNode(const ImageTreeWidget& tvProject, qint32 id);
// The NodeIDs of the scene-level nodes (level 2) in tree order, for the project totals.
QList<qint32> SceneNodeIds(const ImageTreeWidget& tvProject);

} // namespace tamsel
