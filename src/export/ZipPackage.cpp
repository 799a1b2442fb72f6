/*
 * Builds a zip archive in memory. The constructor starts QuaZip writing into a QBuffer, each add
 * writes one entry stamped with the fixed time, and finish closes the archive and returns the
 * buffer's bytes. All add calls must come before finish, and every failure throws ProjectError.
 */
#include "export/ZipPackage.h"

#include "document/ProjectError.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

namespace tamsel {

ZipPackage::ZipPackage(const QDateTime& time) : m_time(time) {
    m_buffer.open(QIODevice::ReadWrite);
    m_zip = std::make_unique<QuaZip>(&m_buffer);
    if (!m_zip->open(QuaZip::mdCreate))
        throw ProjectError(
            QStringLiteral("The package could not be started (zip error %1).").arg(m_zip->getZipError()));
}

ZipPackage::~ZipPackage() = default;

void ZipPackage::add(const QString& name, const QByteArray& data, bool stored) {
    QuaZipNewInfo info(name);
    info.dateTime = m_time;
    QuaZipFile file(m_zip.get());
    // Method 0 at level 0 stores the bytes unchanged; otherwise they are deflated at level 6.
    const bool opened = stored ? file.open(QIODevice::WriteOnly, info, nullptr, 0, 0, 0)
                               : file.open(QIODevice::WriteOnly, info, nullptr, 0, Z_DEFLATED, 6);
    if (!opened || file.write(data) != data.size()) {
        throw ProjectError(QStringLiteral("\"%1\" could not be added to the package.").arg(name));
    }
    // Errors that surface only when the entry is closed are checked as well.
    file.close();
    if (file.getZipError() != 0)
        throw ProjectError(QStringLiteral("\"%1\" could not be added to the package.").arg(name));
}

QByteArray ZipPackage::finish() {
    m_zip->close();
    if (m_zip->getZipError() != 0)
        throw ProjectError(
            QStringLiteral("The package could not be finished (zip error %1).").arg(m_zip->getZipError()));
    return m_buffer.data();
}

} // namespace tamsel
