#pragma once

// The player's rules that need no window: M3U import, the time display and playlist files.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tamsel {

// The playlist entries of an M3U file at m3uPath whose lines are given. "#EXT" lines are
// skipped; a line without a folder is taken from the M3U's folder; a line with a folder but no
// drive gets the M3U's drive ("\Other\x.mp3" in D:\Music\a.m3u is D:\Other\x.mp3); a line with
// a drive is kept. For an M3U on a POSIX path, backslashes in lines are folder separators and
// a relative line is taken from the M3U's folder.
QStringList LoadM3UPlaylist(const QString& m3uPath, const QStringList& lines);

// "mm:ss - mm:ss" for whole seconds; minutes are not split into hours.
QString PlayerTimeText(qint64 positionSeconds, qint64 lengthSeconds);

// The lines of a playlist or M3U file: UTF-8, or Windows-1252 for files that are not valid
// UTF-8; CR LF, CR and LF end lines.
QStringList PlaylistFileLines(const QByteArray& bytes);

} // namespace tamsel
