/*
 * Finds every file of one extension under a folder: collect lists a folder's entries that match
 * "*.ext", recurses into subfolders that match the same pattern and keeps files whose lower-cased
 * suffix equals the extension.
 */
#include "aids/FileSearch.h"

#include <QDir>
#include <QFileInfo>

namespace tamsel {

namespace {
void collect(const QString& folder, const QString& pattern, const QString& suffix, QStringList& out) {
    const QDir dir(folder);
    // Name filters ignore case unless told otherwise: "Novel.TADOC" matches too.
    const QFileInfoList entries =
        dir.entryInfoList({pattern}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir())
            collect(entry.absoluteFilePath(), pattern, suffix, out);
        else if (entry.isFile() && entry.suffix().toLower() == suffix)
            out << entry.absoluteFilePath();
    }
}
} // namespace

QStringList SearchFilesByExtension(const QString& folder, const QString& extension) {
    QStringList out;
    // The empty check is needed because a QDir on an empty path means the current folder.
    if (!folder.isEmpty()) collect(folder, QStringLiteral("*.") + extension, extension.toLower(), out);
    return out;
}

} // namespace tamsel
