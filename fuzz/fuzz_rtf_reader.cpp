// Feeds arbitrary bytes to the RTF reader, then writes the document and reads that back:
// neither may crash, hang or trip the sanitizers, and our own output must read back as the
// same text.

#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextDocument doc;
    tamsel::RtfReader::load(doc, bytes);
    // Pasting goes through a different path: into the middle of existing text.
    QTextCursor cursor(&doc);
    cursor.setPosition(doc.characterCount() / 2);
    tamsel::RtfReader::insert(cursor, bytes);
    const QByteArray written = tamsel::RtfWriter::write(doc);
    if (!tamsel::RtfReader::isRtf(written)) std::abort();
    QTextDocument again;
    tamsel::RtfReader::load(again, written);
    // What we write we must read back: the same text.
    if (tamsel::RtfWriter::plainText(again) != tamsel::RtfWriter::plainText(doc)) std::abort();
    return 0;
}
