#include "player/PlayerRules.h"

#include "richtext/RtfReader.h"

namespace tamsel {

namespace {
bool isSeparator(QChar c) {
    return c == u'/' || c == u'\\';
}

// "D:" for a drive letter, "\\server\share" for a network share, or empty.
QString drivePart(const QString& path) {
    if (path.size() >= 2 && path[0].isLetter() && path[0].unicode() < 128 && path[1] == u':')
        return path.left(2);
    if (path.size() > 2 && isSeparator(path[0]) && isSeparator(path[1]) && !isSeparator(path[2])) {
        qsizetype end = 2;
        for (int part = 0; part < 2 && end < path.size(); ++part) {
            if (part) ++end; // past the separator between server and share
            while (end < path.size() && !isSeparator(path[end]))
                ++end;
        }
        return path.left(end);
    }
    return {};
}

// The folder with its trailing separator; empty for a bare file name.
QString folderPart(const QString& path) {
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (isSeparator(path[i])) return path.left(i + 1);
    return {};
}

bool hasFolder(const QString& line) {
    return std::any_of(line.cbegin(), line.cend(), isSeparator);
}
} // namespace

QStringList LoadM3UPlaylist(const QString& m3uPath, const QStringList& lines) {
    const QString folder = folderPart(m3uPath);
    const QString drive = drivePart(m3uPath);
    // Without a drive the M3U lies on a POSIX path: "drive + line" would leave a relative line
    // relative to wherever the program was started.
    const bool posix = drive.isEmpty();
    QStringList entries;
    for (QString line : lines) {
        if (line.contains(QLatin1String("#EXT"))) continue;
        if (posix && drivePart(line).isEmpty()) {
            line.replace(u'\\', u'/');
            entries << (line.startsWith(u'/') ? line : folder + line);
        } else if (hasFolder(line)) {
            entries << (drivePart(line).isEmpty() ? drive + line : line);
        } else {
            entries << folder + line;
        }
    }
    return entries;
}

QString PlayerTimeText(qint64 positionSeconds, qint64 lengthSeconds) {
    const auto two = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return two(positionSeconds / 60) + u':' + two(positionSeconds % 60) + QStringLiteral(" - ") +
           two(lengthSeconds / 60) + u':' + two(lengthSeconds % 60);
}

QStringList PlaylistFileLines(const QByteArray& bytes) {
    QString text = RtfReader::decodePlainText(bytes);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    if (text.isEmpty()) return {};
    if (text.endsWith(u'\n')) text.chop(1);
    return text.split(u'\n');
}

} // namespace tamsel
