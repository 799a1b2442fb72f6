#include "app/RecentFiles.h"

#include "platform/IniFile.h"

#include <QFileInfo>

namespace tamsel {

namespace {
const QString kMru = QStringLiteral("MRU");
}

QStringList ReadRecentFiles(const QString& settingsFile) {
    QStringList list;
    ReadNumberedList(IniFile(settingsFile), kMru, list);
    return list;
}

void AddRecentFile(const QString& settingsFile, const QString& path) {
    IniFile ini(settingsFile);
    QStringList list;
    ReadNumberedList(ini, kMru, list);
    if (!list.contains(path, Qt::CaseInsensitive)) list.append(path);
    list.removeIf([](const QString& entry) { return !QFileInfo::exists(entry); });
    WriteNumberedList(ini, kMru, list);
}

} // namespace tamsel
