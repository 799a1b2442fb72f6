#pragma once

// The search behind the Blackbox list and the tip files: files of one extension in a folder
// and in those of its subfolders whose names carry the same extension.

#include <QString>
#include <QStringList>

namespace tamsel {

// Full paths, in search order. extension without the dot ("taDOC"); names are matched without
// regard to letter case. A missing or unreadable folder gives an empty list.
QStringList SearchFilesByExtension(const QString& folder, const QString& extension);

} // namespace tamsel
