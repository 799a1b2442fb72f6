#pragma once

// The three kinds of marks a quick tool or a boilerplate fills in: project placeholders
// ("%ProjName%"), character placeholders ("%FirstName%", from one "Char" record) and prompt
// markers ("@[Question]@", answered by the writer). Matching ignores letter case; the
// placeholders of one kind are replaced one after the other over the whole text, so a value
// holding a placeholder later in the order is expanded by that later step.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tamsel {

class XmlElement;

// What the project placeholders stand for, taken when the expansion runs.
struct ProjectPlaceholderValues {
    QString xtraTemplatesFolder, boilerFolder; // ending with '/'
    QString projectFileName;                   // empty when never saved
    QString title, author, email, website, distribution, warnings;
    qint64 totalWords = 0, totalSeconds = 0;
};

// The 14 project and 31 character placeholders in their replacement order (also the order the
// designer's pickers offer them).
const QStringList& ProjectPlaceholderNames();
const QStringList& CharacterPlaceholderNames();


QString ExpandProjectPlaceholders(const QString& text, const ProjectPlaceholderValues& values);
// character: a "Char" record element. Parts the record lacks count as empty; an age or gender
// that is not a number throws ProjectError.
QString ExpandCharacterPlaceholders(const QString& text, const XmlElement& character);

// Asks for the prompt (already trimmed); nullopt or "" when the writer gave no answer.
using PromptAsker = std::function<std::optional<QString>(const QString& prompt)>;
// Replaces every "@[prompt]@" by the writer's answer; markers written the same way (letter
// case aside) are asked once, and an empty answer asks again. A "@[" not closed by "]@" before
// the next "@" is left as it stands and not asked about.
QString AskPromptMarkers(const QString& text, const PromptAsker& ask);

} // namespace tamsel
