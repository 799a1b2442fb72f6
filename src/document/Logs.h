#pragma once

// The writing log: the "Logs" record holds the Base64 of its lines, each ended by CR LF, each
// line "user|date time|start count|words|comment". No field is escaped.

#include "document/ProjectDocument.h"

#include <QDateTime>
#include <QStringList>

namespace tamsel {

// The lines of the log; none when the record is missing.
QStringList ReadLogLines(const ProjectDocument& doc);

// Appends one line and writes the record back in place (appended when it was missing).
void AddLogEntry(ProjectDocument& doc, const QString& user, qint64 startCount, const QDateTime& when,
                 qint64 words, const QString& comment);
// Replaces the record by one holding an empty text.
void ClearLogs(ProjectDocument& doc);

// The user's long time format without the time-zone name ("23:05:09", "11:05:09 PM").
QString FormatLongTime(const QTime& time);
// Short date, a space and the long time; the date alone at exactly midnight.
QString FormatLogDateTime(const QDateTime& when);

} // namespace tamsel
