#include "core/AtomicWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tamsel {

namespace {

QString g_fullDiskFolder;

bool insideFullDisk(const QString& path) {
    if (g_fullDiskFolder.isEmpty()) return false;
    const QString folder = QDir::cleanPath(QFileInfo(g_fullDiskFolder).absoluteFilePath()) + QLatin1Char('/');
    return QFileInfo(path).absoluteFilePath().startsWith(folder);
}

#ifdef Q_OS_UNIX
QString systemError() {
    return qt_error_string(errno);
}

// Points the open descriptor at /dev/full: the file stays where it is, but the bytes written
// to it fail as they would on a full disk.
void redirectToFullDevice(int fd) {
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (full < 0) return;
    ::dup2(full, fd);
    ::close(full);
}

// The rename is an entry in the folder: only syncing the folder makes it survive a power loss.
bool syncFolder(const QString& path, QString* error) {
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool ok = fd >= 0 && ::fsync(fd) == 0;
    if (!ok && error)
        *error = QStringLiteral("the file was written, but its folder could not be synced to the disk (%1)")
                     .arg(systemError());
    if (fd >= 0) ::close(fd);
    return ok;
}
#endif

} // namespace

bool AtomicWrite(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    const auto fail = [&](const QString& why) {
        file.cancelWriting();
        if (error) *error = why;
        return false;
    };
    if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
#ifdef Q_OS_UNIX
    if (insideFullDisk(path)) redirectToFullDevice(int(file.handle()));
#endif
    // write() only fills Qt's buffer, and commit() renames even when its final flush fails, so
    // the flush is checked here, before anything replaces the old file.
    if (file.write(bytes) != bytes.size() || !file.flush()) return fail(file.errorString());
#ifdef Q_OS_UNIX
    if (::fsync(int(file.handle())) != 0) return fail(systemError());
#endif
    if (!file.commit()) return fail(file.errorString());
#ifdef Q_OS_UNIX
    return syncFolder(path, error);
#else
    return true;
#endif
}

bool AtomicCopy(const QString& from, const QString& to, QString* error) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        if (error) *error = source.errorString();
        return false;
    }
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError) {
        if (error) *error = source.errorString();
        return false;
    }
    return AtomicWrite(to, bytes, error);
}

void SimulateFullDiskForTests(const QString& folder) {
    g_fullDiskFolder = folder;
}

} // namespace tamsel
