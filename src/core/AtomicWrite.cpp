#include "core/AtomicWrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace tamsel {

namespace {

#ifdef Q_OS_UNIX
QString g_fullDiskFolder;

bool insideFullDisk(const QString& path) {
    if (g_fullDiskFolder.isEmpty()) return false;
    const QString folder = QDir::cleanPath(QFileInfo(g_fullDiskFolder).absoluteFilePath()) + QLatin1Char('/');
    return QFileInfo(path).absoluteFilePath().startsWith(folder);
}

QString systemError() {
    return qt_error_string(errno);
}

bool writeAll(int fd, const QByteArray& bytes, QString& why) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why =
                n < 0 ? systemError() : QCoreApplication::translate("tamsel", "the disk took no more bytes");
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

// Tests only: while it lives, the kernel refuses to grow any file of the process (EFBIG), which
// is the short write a full disk gives. Without ignoring SIGXFSZ the process would be ended.
class FileGrowthBlock {
  public:
    explicit FileGrowthBlock(bool on) : m_on(on) {
        if (!m_on) return;
        m_signal = ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_limit);
        rlimit none = m_limit;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FileGrowthBlock() {
        if (!m_on) return;
        ::setrlimit(RLIMIT_FSIZE, &m_limit);
        ::signal(SIGXFSZ, m_signal);
    }
    FileGrowthBlock(const FileGrowthBlock&) = delete;
    FileGrowthBlock& operator=(const FileGrowthBlock&) = delete;

  private:
    bool m_on;
    rlimit m_limit{};
    sighandler_t m_signal = SIG_DFL;
};

// The rename is an entry in the folder: only syncing the folder makes it survive a power loss.
bool syncFolder(const QString& path, QString* error) {
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool ok = fd >= 0 && ::fsync(fd) == 0;
    if (!ok && error)
        *error = QCoreApplication::translate(
                     "tamsel", "the file was written, but its folder could not be synced to the disk (%1)")
                     .arg(systemError());
    if (fd >= 0) ::close(fd);
    return ok;
}
#endif

} // namespace

bool AtomicWrite(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
#ifdef Q_OS_UNIX
    const FileGrowthBlock fullDisk(insideFullDisk(path));
#endif
    const auto fail = [&](const QString& why) {
        file.cancelWriting();
        if (error) *error = why;
        return false;
    };
    if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
#ifdef Q_OS_UNIX
    // Straight to the descriptor: through Qt's buffer a small file fails only inside commit(),
    // which renames it anyway, and a short write loses the system's reason.
    QString why;
    if (!writeAll(int(file.handle()), bytes, why)) return fail(why);
    if (::fsync(int(file.handle())) != 0) return fail(systemError());
#else
    if (file.write(bytes) != bytes.size() || !file.flush()) return fail(file.errorString());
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
#ifdef Q_OS_UNIX
    g_fullDiskFolder = folder;
#else
    Q_UNUSED(folder);
#endif
}

} // namespace tamsel
