// Feeds arbitrary bytes to the playlist reader as an M3U file on a POSIX path and on a
// drive path: neither may crash, hang or trip the sanitizers, and every entry must be a path.

#include "player/PlayerRules.h"

#include <QCoreApplication>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = tamsel::PlaylistFileLines(bytes);
    for (const QString& m3u :
         {QStringLiteral("/home/anna/Music/list.m3u"), QStringLiteral("D:\\Music\\a.m3u")}) {
        const QStringList entries = tamsel::LoadM3UPlaylist(m3u, lines);
        if (entries.size() > lines.size()) std::abort();
        for (const QString& entry : entries)
            if (entry.isEmpty()) std::abort();
    }
    return 0;
}
