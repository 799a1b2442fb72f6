#include "app/RecentFiles.h"

#include "platform/Dialogs.h"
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
    // Not worth stopping a save or a load for, but said: the list on the disk stays as it was.
    if (!ini.commit())
        Dialogs().error(
            nullptr,
            QStringLiteral("Could not save the recent files to %1: %2").arg(settingsFile, ini.errorString()));
}

} // namespace tamsel
