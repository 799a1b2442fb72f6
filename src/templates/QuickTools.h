#pragma once

// Quick tools: ".taQuick" INI files with a header block, a body ("FormatStr") and a footer of
// lines, run once for the project ("Single") or once per character ("Character"), whose
// result goes to the clipboard, a file or the editor.

#include "templates/Placeholders.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace tamsel {

class ProjectDocument;

// The text of lines: each line followed by CR LF.
QString LinesText(const QStringList& lines);
// The lines of a text, split at CR LF, CR or LF, without a last empty line for a final break.
QStringList TextLines(const QString& text);

// What a run of one tool file produced.
struct QuickToolResult {
    QString toolName; // file name without folder and extension
    QString target;   // "Clipboard", "File", "Editor" or anything else (nothing delivered)
    QString filter, defaultExt;
    QString outputName; // expanded "OutputFilename"; empty: ask
    // An "OutputFilename" outside the project's folder: offered in the dialog, never written
    // without it, since a tool file from elsewhere must not replace the writer's other files.
    QString suggestedName;
    QStringList lines;
};

// Builds the output of a tool: nothing (nullopt) when its "QTType" is neither "Single" nor
// "Character" (letter case counts). Characters come in the order of their numbers.
std::optional<QuickToolResult>
BuildQuickToolOutput(const QString& path, const ProjectPlaceholderValues& values, const ProjectDocument& doc);

// What delivering a result needs from the window.
struct QuickToolHost {
    QWidget* parent = nullptr;
    std::function<void(const QString&)> setClipboard;
    // Pastes the clipboard into the active editor; does nothing without one.
    std::function<void()> pasteIntoEditor;
    std::function<void(const QString&)> showSubtleMessage;
};

// Sends the result to its target. A file that cannot be written throws ProjectError with the
// reason; the file it was to replace is left as it was.
void DeliverQuickTool(const QuickToolResult& result, const QuickToolHost& host);

// Builds and delivers; a tool of an unknown type does nothing.
void RunQuickTool(const QString& path, const ProjectPlaceholderValues& values, const ProjectDocument& doc,
                  const QuickToolHost& host);

// The file a new tool starts as, CR LF lines.
QString QuickToolSkeleton(const QString& userName, const QDate& today);

} // namespace tamsel
