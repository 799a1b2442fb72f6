#pragma once

// The parsers below read files by name, so each input is written to one scratch file first.

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace tamsel::fuzz {

// A path in a folder that lives as long as the fuzzer, holding data; fileName gives the
// extension the parser goes by.
inline QString WriteInput(const QString& fileName, const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(fileName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    if (file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) std::abort();
    return path;
}

} // namespace tamsel::fuzz
