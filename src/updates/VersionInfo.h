#pragma once

// The running program's version. It is compiled in from the one version number of the build
// (CMake's project(VERSION)), so the program, the About dialog and the update check agree.

#include <QString>
#include <QtGlobal>

namespace tamsel {

class TVersionInfo {
  public:
    // The program's own version.
    TVersionInfo();
    // A version given as text ("1.2.1", "1.2.1.60"); missing parts are 0, and text that is
    // not a version gives 0.0.0.0.
    explicit TVersionInfo(const QString& version);

    // Four 16-bit parts, most significant first: major, minor, release, build.
    quint64 fileVersion() const { return m_fileVersion; }
    // "major.minor.release.build".
    QString fileVersionText() const;

  private:
    quint64 m_fileVersion = 0;
};

} // namespace tamsel
