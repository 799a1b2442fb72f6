#pragma once

// Which of the project's characters a scene mentions, and the character choices of the
// Scene page. Pure rules over the document: no widgets.

#include "document/ProjectDocument.h"

#include <QStringList>

namespace tamsel {

struct CharacterNames {
    QString shortName, first, middle, last, alternates;
};

// The "Names" of the records "Char" + n (n = 0 … HighCharacter) in number order, decoded and
// trimmed of leading and trailing control characters and blanks.
QList<CharacterNames> ReadCharacterNames(const ProjectDocument& doc);

// The name patterns that identify a character in a scene text; each ends with one blank, and
// patterns made of blanks only are left out.
QStringList CharacterPatterns(const CharacterNames& names);

// Appends to inScene the short name of every character one of whose patterns occurs in the
// text (exact, case-sensitive), unless inScene already holds it. Lines are only ever added.
void DetectSceneCharacters(const QList<CharacterNames>& characters, const QString& plainText,
                           QStringList& inScene);

// The short names of the records in number order: the viewpoint and in-scene choices when
// no Characters list is wired in (the window offers the list's order instead).
QStringList CharacterShortNames(const ProjectDocument& doc);

} // namespace tamsel
