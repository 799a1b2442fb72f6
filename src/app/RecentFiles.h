#pragma once

// The recent-files list: the "MRU" numbered list of the settings file, in the order paths were
// first added. It has no length limit and only shrinks when files disappear.

#include <QString>
#include <QStringList>

namespace tamsel {

QStringList ReadRecentFiles(const QString& settingsFile);
// Appends path unless an entry equal to it (letter case ignored) is there, drops every entry
// whose file no longer exists, and writes the list back; a failed write is reported through the
// dialogs service.
void AddRecentFile(const QString& settingsFile, const QString& path);

} // namespace tamsel
