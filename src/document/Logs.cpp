/*
 * Keeps the writing log in the Base64 "Logs" record. Every change decodes all lines, edits the
 * list and puts a freshly built record back through putRecord. Date and time texts follow the
 * user's locale.
 */
#include "document/Logs.h"

#include "document/Values.h"

#include <QLocale>

namespace tamsel {

namespace {
const QString kLogs = QStringLiteral("Logs");

void writeLines(ProjectDocument& doc, const QStringList& lines) {
    auto logs = std::make_unique<XmlElement>(kLogs);
    SetBase64Text(*logs, LinesToBytes(lines));
    doc.putRecord(std::move(logs));
}
} // namespace

QStringList ReadLogLines(const ProjectDocument& doc) {
    return Base64ElementToLines(doc.record(kLogs));
}

void AddLogEntry(ProjectDocument& doc, const QString& user, qint64 startCount, const QDateTime& when,
                 qint64 words, const QString& comment) {
    QStringList lines = ReadLogLines(doc);
    // The date field comes from FormatLogDateTime, so its text follows the user's locale at the
    // time of writing.
    lines.append(QStringList{user, FormatLogDateTime(when), QString::number(startCount),
                             QString::number(words), comment}
                     .join(QLatin1Char('|')));
    writeLines(doc, lines);
}

void ClearLogs(ProjectDocument& doc) {
    writeLines(doc, {});
}

QString FormatLongTime(const QTime& time) {
    // Qt's long format names the time zone; the log and the status bar show the clock only.
    QString fmt = QLocale().timeFormat(QLocale::LongFormat);
    // Removes every 't' from the pattern: "HH:mm:ss t" becomes "HH:mm:ss ", which the trim then
    // closes up.
    fmt.remove(QLatin1Char('t'));
    return QLocale().toString(time, fmt.trimmed());
}

QString FormatLogDateTime(const QDateTime& when) {
    const QString date = FormatDayDate(when.date());
    // Only a time of exactly 00:00:00.000 drops the clock, so an entry truly written at midnight
    // shows the date alone.
    if (when.time() == QTime(0, 0)) return date;
    return date + QLatin1Char(' ') + FormatLongTime(when.time());
}

} // namespace tamsel
