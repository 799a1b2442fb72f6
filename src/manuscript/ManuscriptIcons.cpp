/*
 * Loads the manuscript's SVG pictures from the :/manuscript/icons resource directory. The tree and
 * flag lists are built on their first call and kept in function statics, while a tool picture is
 * made anew on each call from its name.
 */
#include "manuscript/ManuscriptIcons.h"

#include <QDir>

namespace tamsel {

namespace {
// The files are named "<kind>-<index>-<description>.svg", so sorting by name gives index order.
QList<QIcon> iconsWithPrefix(const QString& prefix) {
    QDir dir(QStringLiteral(":/manuscript/icons"));
    QList<QIcon> icons;
    const QStringList files = dir.entryList({prefix + QStringLiteral("-*.svg")}, QDir::Files, QDir::Name);
    for (const QString& f : files)
        icons.append(QIcon(dir.filePath(f)));
    return icons;
}
} // namespace

QList<QIcon> TreeIcons() {
    // Filled once, on the first call; each later call returns the cached list.
    static const QList<QIcon> icons = iconsWithPrefix(QStringLiteral("tree"));
    return icons;
}

QList<QIcon> FlagIcons() {
    static const QList<QIcon> icons = iconsWithPrefix(QStringLiteral("flag"));
    return icons;
}

QIcon ToolIcon(const QString& name) {
    return QIcon(QStringLiteral(":/manuscript/icons/tool-") + name + QStringLiteral(".svg"));
}

} // namespace tamsel
