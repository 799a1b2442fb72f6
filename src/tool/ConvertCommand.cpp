// convert: rich text between RTF, plain text and HTML through the application's own RTF
// reader and writer.

#include "core/AtomicWrite.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "tool/ToolCommand.h"

#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

namespace tamsel {

namespace {

// Converts one file between RTF, plain text and HTML, with the extension of each path choosing its
// format. The input is read whole into a QTextDocument by the reader for its format, and the
// writer for the output format turns that document back into bytes. runConvert is registered as
// the convert command with needsGui set, because building a QTextDocument lays out text. Each
// failure writes one line to err and returns 1.
const char kConvertUsage[] =
    "Usage: tamsel-tool convert IN OUT\n\n"
    "Converts the text IN to OUT; the format of each follows its extension:\n"
    "  .rtf         rich text (read and written by the application's RTF reader and writer)\n"
    "  .txt         plain UTF-8 text (read as Windows-1252 when it is not UTF-8)\n"
    "  .html, .htm  HTML\n"
    "OUT is replaced only once it is complete.\n";

enum class Format { Unknown, Rtf, Text, Html };

// The suffix is lower-cased first, so "Notes.TXT" is Text; a path with no suffix or any other
// suffix is Unknown.
Format FormatOf(const QString& path) {
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == u"rtf") return Format::Rtf;
    if (ext == u"txt") return Format::Text;
    if (ext == u"html" || ext == u"htm") return Format::Html;
    return Format::Unknown;
}

int runConvert(const QStringList& args, QTextStream&, QTextStream& err) {
    if (args.size() != 2) {
        err << "tamsel-tool: wrong number of arguments\n" << kConvertUsage;
        return 1;
    }
    const QString& in = args[0];
    const QString& out = args[1];
    const Format from = FormatOf(in);
    const Format to = FormatOf(out);
    // The input is checked before the output, so when both are unknown only the input is named.
    for (const QString& path : {in, out}) {
        if (FormatOf(path) == Format::Unknown) {
            err << "tamsel-tool: " << path << ": unknown format (use .rtf, .txt, .html or .htm)\n";
            return 1;
        }
    }
    QFile source(in);
    if (!source.open(QIODevice::ReadOnly)) {
        err << "tamsel-tool: " << in << ": " << source.errorString() << "\n";
        return 1;
    }
    const QByteArray bytes = source.readAll();
    QTextDocument doc;
    switch (from) {
    case Format::Rtf:
        RtfReader::load(doc, bytes);
        break;
    case Format::Text:
        RtfReader::loadPlainText(doc, bytes);
        break;
    // Only Html can reach this branch, because Unknown was refused above; its bytes are taken as
    // UTF-8.
    default:
        doc.setHtml(QString::fromUtf8(bytes));
        break;
    }
    QByteArray result;
    switch (to) {
    case Format::Rtf:
        result = RtfWriter::write(doc);
        break;
    case Format::Text:
        result = RtfWriter::writePlainText(doc);
        break;
    default:
        result = doc.toHtml().toUtf8();
        break;
    }
    QString why;
    // Reading and converting are finished before OUT is touched; on failure, why receives
    // AtomicWrite's reason.
    if (!AtomicWrite(out, result, &why)) {
        err << "tamsel-tool: " << out << ": " << why << "\n";
        return 1;
    }
    return 0;
}

const ToolCommand convertCommand("convert", "convert text between RTF, plain text and HTML", kConvertUsage,
                                 runConvert, true);

} // namespace

} // namespace tamsel
