#pragma once

// Every file the application writes replaces the old one through here, so a full disk or a
// power loss never leaves an empty or truncated file where a good one was.

#include <QByteArray>
#include <QString>

namespace tamsel {

// Writes bytes to a temporary file beside path, checks that every byte reached the disk (each
// write, then fsync), renames it over path and syncs the folder so the rename survives a power
// loss.
// Returns false with the reason (the system's error text) in *error when any step fails; the
// temporary file is then removed and the file at path is as it was. The one exception is a
// failing folder sync: the new file is in place but not known to be durable, and that is
// reported too.
[[nodiscard]] bool AtomicWrite(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// The same for a copy of the file at from.
[[nodiscard]] bool AtomicCopy(const QString& from, const QString& to, QString* error = nullptr);

// Tests only: while a folder is set, the kernel refuses every byte written to a file inside it
// ("File too large": the short write a full disk gives as "No space left on device"). The limit
// is the process's file-size limit, so no other thread should write meanwhile. An empty folder
// ends it.
void SimulateFullDiskForTests(const QString& folder);

} // namespace tamsel
