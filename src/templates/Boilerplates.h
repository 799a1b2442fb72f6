#pragma once

// Boilerplates: RTF files the writer keeps for reuse. Loading one fills in the project
// placeholders, drops the highlighting of the first colours and asks for its prompt markers.

#include "templates/Placeholders.h"

#include <QByteArray>
#include <QString>

namespace tamsel {

// A value as RTF source text: "\", "{" and "}" escaped, characters past ASCII as \uN? and line
// breaks as \line, so inserting it cannot change how the rest of the document reads.
QString EscapeForRtf(const QString& value);

// Removes the control words \highlight0, \highlight1 and \highlight2 (any letter case) as whole
// words: \highlight12 stays, and the text around a removed word reads as before.
QString RemoveFirstHighlights(const QString& rtf);

// The boilerplate's source with the project placeholders expanded, the highlighting removed and
// the prompt markers answered. RTF source gets its values escaped; other text takes them as typed.
QString ProcessBoilerplateText(const QString& text, const ProjectPlaceholderValues& values,
                               const PromptAsker& ask);

// A boilerplate file's bytes, processed, as the bytes to load into the editor.
QByteArray ProcessBoilerplateFile(const QByteArray& bytes, const ProjectPlaceholderValues& values,
                                  const PromptAsker& ask);

} // namespace tamsel
