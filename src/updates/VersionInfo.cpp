/*
 * Parses dotted version text into one 64-bit number of four 16-bit parts and prints it back in the
 * same dotted form. The default constructor parses the version string compiled into the build.
 */
#include "updates/VersionInfo.h"

#include <QStringList>

namespace tamsel {

TVersionInfo::TVersionInfo() : TVersionInfo(QStringLiteral(TAMSEL_VERSION)) {}

TVersionInfo::TVersionInfo(const QString& version) {
    const QStringList parts = version.trimmed().split(QLatin1Char('.'));
    // More than four parts is not a version, so the value stays 0. Empty text also ends as 0,
    // because its single empty part fails toUInt.
    if (parts.size() > 4) return;
    quint64 packed = 0;
    for (int i = 0; i < 4; ++i) {
        uint part = 0;
        if (i < parts.size()) {
            bool ok = false;
            part = parts[i].toUInt(&ok);
            // Each part has 16 bits; anything else is not a version at all.
            if (!ok || part > 0xFFFF) return;
        }
        packed = (packed << 16) | part;
    }
    m_fileVersion = packed;
}

QString TVersionInfo::fileVersionText() const {
    return QStringLiteral("%1.%2.%3.%4")
        .arg((m_fileVersion >> 48) & 0xFFFF)
        .arg((m_fileVersion >> 32) & 0xFFFF)
        .arg((m_fileVersion >> 16) & 0xFFFF)
        .arg(m_fileVersion & 0xFFFF);
}

} // namespace tamsel
