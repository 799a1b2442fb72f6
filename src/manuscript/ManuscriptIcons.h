#pragma once

#include <QIcon>
#include <QList>

namespace tamsel {

// The manuscript tree's image list, by image index (TreeImage).
QList<QIcon> TreeIcons();
// The 23 flag images: 0 document, 1 thumbs up, 2 thumbs down, 3 warning, 4–13 progress
// 10 %–100 %, 14–22 the numbers 01–09.
QList<QIcon> FlagIcons();
// A picture of the tree's tool bar by name: "add", "delete", "rename", "up", "down", "move".
QIcon ToolIcon(const QString& name);

} // namespace tamsel
