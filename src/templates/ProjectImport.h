#pragma once

// Makes a project from a manuscript in one file: RTF (through our reader), Markdown or plain
// text. Chapters begin at heading lines (Markdown headings, RTF paragraphs with an outline
// level, "Chapter 12", "CHAPTER TWELVE", "Chapter XII", "Prologue" standing alone, with or
// without a title after a colon or dash), Parts at "Part One" lines, scenes at scene-break
// lines ("***", "* * *", "#" alone, a Markdown rule). Scene texts keep their formatting.

#include "core/Clock.h"

#include <QString>

class QTextDocument;

namespace tamsel {

class ProjectBuilder;

enum class ManuscriptLine { Text, Part, Chapter, SceneBreak };
// How one line (a paragraph's text) of a manuscript counts; headingLevel: its Markdown heading
// level, 0 for none.
ManuscriptLine ClassifyManuscriptLine(const QString& line, int headingLevel = 0);

// Reads a manuscript file into document by its extension (.rtf, .md/.markdown, anything else
// plain text). Throws ProjectError when it cannot be read or is no text (a .docx, say).
void ReadManuscript(const QString& path, QTextDocument& document);

// Adds the Parts, Chapters and Scenes of the manuscript to builder. Text before the first
// heading becomes a chapter "Opening"; a project without Part lines gets one Part named partName.
void SplitManuscript(const QTextDocument& manuscript, const QString& partName, ProjectBuilder& builder);

// The whole import: reads source, builds the project and writes it to output, which must not
// exist. Throws ProjectError with the reason and writes nothing when either fails.
void ImportProject(const QString& source, const QString& output, const QString& user, const Clock& clock);

} // namespace tamsel
