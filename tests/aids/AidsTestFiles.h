/*
 * Whole-file helpers for the tests. writeFile stops the run with qFatal unless every byte is
 * written, and readFile gives an empty array for a file it cannot open.
 */
#pragma once

// Small files the writing-aids tests set up.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace tamsel::test {

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

inline QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace tamsel::test
