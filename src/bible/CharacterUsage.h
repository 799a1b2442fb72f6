#pragma once

// How much each character is used: the scenes they appear in and the scenes told from their
// viewpoint, with the words of those scenes. Computed from the stored scene records.

#include "document/ProjectDocument.h"
#include "document/TreeCodec.h"

#include <QList>
#include <QStringList>

namespace tamsel {

struct CharacterUsage {
    qint64 usedIn = 0, words = 0;                   // scenes listing them, not from their viewpoint
    qint64 viewpointScenes = 0, viewpointWords = 0; // scenes told from their viewpoint
    bool operator==(const CharacterUsage&) const = default;
};

// One entry per short name, in the same order. Only the tree's scenes (level 2) whose record
// has "Status", "Chars" and "Stats" count; names compare exactly.
QList<CharacterUsage> ComputeCharacterUsage(const ProjectDocument& doc, const QList<TreeNodeRecord>& nodes,
                                            const QStringList& shortNames);

} // namespace tamsel
