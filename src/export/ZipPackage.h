#pragma once

// A zip archive built in memory (QuaZip over a buffer), for the DOCX and EPUB packages; the
// caller writes the finished bytes atomically.

#include <QBuffer>
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <memory>

class QuaZip;

namespace tamsel {

class ZipPackage {
  public:
    // time: the entries' modification time.
    explicit ZipPackage(const QDateTime& time);
    ~ZipPackage();
    // stored: written uncompressed (an e-book's "mimetype" must be). Throws ProjectError when
    // the archive cannot take it.
    void add(const QString& name, const QByteArray& data, bool stored = false);
    QByteArray finish();

  private:
    QDateTime m_time;
    QBuffer m_buffer;
    std::unique_ptr<QuaZip> m_zip;
};

} // namespace tamsel
