/*
 * Turns a quick tool INI file into lines of text and delivers them to the clipboard, a file or the
 * editor. BuildQuickToolOutput reads the header, expands project placeholders in the header, body
 * and footer blocks, repeats the body once per character record for a Character tool, and gathers
 * the lines; DeliverQuickTool then acts on the target. LinesText and TextLines convert between
 * line lists and CR LF text, so each block can be expanded as one text and split again.
 */
#include "templates/QuickTools.h"

#include "core/AtomicWrite.h"
#include "document/ProjectDocument.h"
#include "document/ProjectError.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"

#include "document/Values.h"
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace tamsel {

QString LinesText(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

QStringList TextLines(const QString& text) {
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(breaks);
    // Only one trailing empty piece is dropped: "a\r\n" gives ["a"], while "a\r\n\r\n" gives ["a",
    // ""].
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

namespace {
// True only for an absolute path under the project file's folder; with no project file name,
// nothing counts as inside.
bool insideProjectFolder(const QString& path, const QString& projectFile) {
    if (projectFile.isEmpty() || QFileInfo(path).isRelative()) return false;
    // The trailing slash keeps a sibling folder with a longer name, such as "/w/book2/x" against
    // "/w/book/", from matching.
    const QString folder = QDir::cleanPath(QFileInfo(projectFile).absolutePath()) + QLatin1Char('/');
    return QDir::cleanPath(path).startsWith(folder);
}
} // namespace

std::optional<QuickToolResult> BuildQuickToolOutput(const QString& path,
                                                    const ProjectPlaceholderValues& values,
                                                    const ProjectDocument& doc) {
    const IniFile ini(path);
    const QString header = QStringLiteral("Header");
    const QString type = ini.readString(header, QStringLiteral("QTType"));
    const bool perCharacter = type == QStringLiteral("Character");
    // Letter case matters: a QTType of "character" is unknown and the tool builds nothing.
    if (!perCharacter && type != QStringLiteral("Single")) return std::nullopt;

    QuickToolResult r;
    r.toolName = QFileInfo(path).completeBaseName();
    r.target = ini.readString(header, QStringLiteral("Target"));
    r.filter = ini.readString(header, QStringLiteral("Filter"), QStringLiteral("Text Files|*.txt"));
    r.defaultExt = ini.readString(header, QStringLiteral("DefaultEXT"), QStringLiteral(".txt"));
    r.outputName =
        ExpandProjectPlaceholders(ini.readString(header, QStringLiteral("OutputFilename")), values);
    // An output name outside the project folder moves to suggestedName and outputName becomes
    // empty, so a File delivery must go through the save dialog.
    if (!r.outputName.isEmpty() && !insideProjectFolder(r.outputName, values.projectFileName))
        r.suggestedName = std::exchange(r.outputName, QString());
    QStringList head, body, foot;
    ReadNumberedList(ini, QStringLiteral("FileHeader"), head);
    ReadNumberedList(ini, QStringLiteral("FormatStr"), body);
    ReadNumberedList(ini, QStringLiteral("FileFooter"), foot);

    r.lines = TextLines(ExpandProjectPlaceholders(LinesText(head), values));
    // The body is expanded for project values once; for a Character tool that result is expanded
    // again for each character record.
    const QString bodyText = ExpandProjectPlaceholders(LinesText(body), values);
    if (perCharacter) {
        // Each record of the "Char" series up to doc.HighCharacter adds one copy of the body's
        // lines.
        for (const auto& [number, record] : doc.numberedRecords(QStringLiteral("Char"), doc.HighCharacter))
            r.lines += TextLines(ExpandCharacterPlaceholders(bodyText, *record));
    } else {
        r.lines += TextLines(bodyText);
    }
    r.lines += TextLines(ExpandProjectPlaceholders(LinesText(foot), values));
    return r;
}

namespace {
// "Text Files|*.txt;*.text" as a Qt filter: "Text Files (*.txt *.text)".
QString qtFilter(const QString& filter) {
    // Parts alternate description and pattern; an odd last part is ignored, and a filter with no
    // complete pair is returned as it stands.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        out << parts[i] + QStringLiteral(" (") +
                   QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')');
    return out.isEmpty() ? filter : out.join(QStringLiteral(";;"));
}
} // namespace

void DeliverQuickTool(const QuickToolResult& r, const QuickToolHost& host) {
    const QString text = LinesText(r.lines);
    // Targets are compared case-sensitively; any other target delivers nothing and shows no
    // message.
    if (r.target == QStringLiteral("Clipboard")) {
        host.setClipboard(text);
        host.showSubtleMessage(r.toolName + QStringLiteral(" sent to clipboard"));
    } else if (r.target == QStringLiteral("File")) {
        QString path = r.outputName;
        if (path.isEmpty()) {
            QString suffix = r.defaultExt;
            // The dialog takes the suffix without its dot, so ".txt" becomes "txt".
            if (suffix.startsWith(QLatin1Char('.'))) suffix.remove(0, 1);
            path = Dialogs().saveFile(host.parent, QStringLiteral("Save As"), qtFilter(r.filter), suffix,
                                      r.suggestedName);
            if (path.isEmpty()) return;
        }
        QString error;
        // The file gets UTF-8 with LF line ends and a final LF, unlike the CR LF text sent to the
        // clipboard and the editor.
        if (!AtomicWrite(path, r.lines.join(QLatin1Char('\n')).append(QLatin1Char('\n')).toUtf8(), &error))
            throw ProjectError(QStringLiteral("Could not write %1: %2").arg(path, error));
    } else if (r.target == QStringLiteral("Editor")) {
        // The editor route goes through the clipboard, so it replaces whatever the writer had
        // copied there.
        host.setClipboard(text);
        host.pasteIntoEditor();
    }
}

void RunQuickTool(const QString& path, const ProjectPlaceholderValues& values, const ProjectDocument& doc,
                  const QuickToolHost& host) {
    // A tool of unknown type yields no result and is skipped without a message.
    if (const auto result = BuildQuickToolOutput(path, values, doc)) DeliverQuickTool(*result, host);
}

QString QuickToolSkeleton(const QString& userName, const QDate& today) {
    // QTType and Target start empty, so a skeleton run unchanged builds nothing; FormatStr starts
    // with one empty line.
    return LinesText({QStringLiteral("[Header]"), QStringLiteral("QTType="), QStringLiteral("Target="),
                      QStringLiteral("Filter=Text Files|*.txt"), QStringLiteral("DefaultEXT=.txt"), QString(),
                      QStringLiteral("[FileHeader]"), QStringLiteral("Count=0"), QString(),
                      QStringLiteral("[FormatStr]"), QStringLiteral("Count=1"), QStringLiteral("1="),
                      QString(), QStringLiteral("[FileFooter]"), QStringLiteral("Count=0"), QString(),
                      QStringLiteral("[Details]"), QStringLiteral("CreatedBy=") + userName,
                      QStringLiteral("Date=") + FormatDayDate(today)});
}

} // namespace tamsel
