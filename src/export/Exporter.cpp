/*
 * Maps each export format to its extension, display title and accepted aliases, and resolves a
 * format from a typed name or a file path through that one table. ExportBytes reads a LaTeX
 * preamble if one is set, builds the manuscript once and hands it to the writer for the format.
 * ExportManuscript first refuses a target that is a project file, then calls ExportBytes and
 * stores the result with AtomicWrite, turning each failure into a ProjectError.
 */
#include "export/Exporter.h"

#include "core/AtomicWrite.h"
#include "document/ProjectError.h"
#include "export/Writers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tamsel {

namespace {

// aliases holds up to two extra names; unused slots are null and are skipped when matching.
struct FormatInfo {
    ExportFormat format;
    const char* extension;
    const char* title;
    const char* aliases[2];
};

constexpr FormatInfo kFormats[] = {
    {ExportFormat::Docx, "docx", "Word Document", {nullptr, nullptr}},
    {ExportFormat::Odt, "odt", "OpenDocument Text", {nullptr, nullptr}},
    {ExportFormat::Epub, "epub", "EPUB E-book", {nullptr, nullptr}},
    {ExportFormat::Rtf, "rtf", "Rich Text Format", {nullptr, nullptr}},
    {ExportFormat::Html, "html", "Hyper Text Markup Language", {"htm", nullptr}},
    {ExportFormat::Markdown, "md", "Markdown", {"markdown", nullptr}},
    {ExportFormat::Latex, "tex", "LaTeX", {"latex", nullptr}},
    {ExportFormat::Text, "txt", "Plain Text", {"text", nullptr}},
};

// A format missing from the table falls back to the first entry, Docx.
const FormatInfo& info(ExportFormat f) {
    for (const FormatInfo& i : kFormats)
        if (i.format == f) return i;
    return kFormats[0];
}

} // namespace

std::optional<ExportFormat> FormatByName(const QString& name) {
    // Surrounding spaces and letter case are ignored, so " HTM " resolves to Html.
    const QString n = name.trimmed().toLower();
    for (const FormatInfo& i : kFormats) {
        if (n == QLatin1String(i.extension)) return i.format;
        for (const char* alias : i.aliases)
            if (alias && n == QLatin1String(alias)) return i.format;
    }
    return std::nullopt;
}

std::optional<ExportFormat> FormatForPath(const QString& path) {
    // QFileInfo::suffix is the text after the last dot, so book.tar.tex gives tex, while a name
    // with no dot, or one that ends in a dot, gives no format.
    const QString suffix = QFileInfo(path).suffix();
    return suffix.isEmpty() ? std::nullopt : FormatByName(suffix);
}

QString ExtensionOf(ExportFormat format) {
    return QLatin1String(info(format).extension);
}

QString FormatTitle(ExportFormat format) {
    return QLatin1String(info(format).title);
}

QString FormatFilter(ExportFormat format) {
    // Only the main extension appears in the pattern; aliases such as htm are not listed.
    return QStringLiteral("%1 (*.%2)").arg(FormatTitle(format), ExtensionOf(format));
}

QByteArray ExportBytes(const ProjectDocument& doc, const QList<TreeNodeRecord>& nodes, const ExportRequest& r,
                       QStringList* damagedScenes) {
    QString preamble;
    // The preamble file is read before the manuscript is built, so an unreadable header fails
    // before any scene is read.
    if (r.format == ExportFormat::Latex && !r.options.latexHeaderFile.isEmpty()) {
        QFile header(r.options.latexHeaderFile);
        if (!header.open(QIODevice::ReadOnly))
            throw ProjectError(QStringLiteral("The LaTeX header file \"%1\" cannot be read: %2")
                                   .arg(r.options.latexHeaderFile, header.errorString()));
        // The header's bytes are taken as UTF-8.
        preamble = QString::fromUtf8(header.readAll());
    }
    const Manuscript m = BuildManuscript(doc, nodes, r.scope, r.format, r.options, r.progress);
    if (damagedScenes) *damagedScenes = m.damagedScenes;
    // Without a clock reading, the writers get a fixed time, the Unix epoch in UTC, so their dates
    // do not depend on when the export ran.
    const QDateTime now = r.now.isValid() ? r.now : QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    switch (r.format) {
    case ExportFormat::Rtf:
        return WriteRtf(m);
    case ExportFormat::Docx:
        return WriteDocx(m, r.options, now);
    case ExportFormat::Odt:
        return WriteOdt(m);
    case ExportFormat::Epub:
        return WriteEpub(m, r.options, now);
    case ExportFormat::Html:
        return WriteHtml(m, r.options);
    case ExportFormat::Markdown:
        return WriteMarkdown(m);
    case ExportFormat::Latex:
        return WriteLatex(m, r.options, preamble);
    case ExportFormat::Text:
        return WritePlainText(m);
    }
    // Reached only for a value outside the enumeration; it yields empty bytes.
    return {};
}

ExportResult ExportManuscript(const ProjectDocument& doc, const QList<TreeNodeRecord>& nodes,
                              const ExportRequest& r) {
    // A name typed without its extension can be the novel's own file: refused before anything
    // is written, as is any project file.
    const QFileInfo target(r.path);
    // canonicalFilePath resolves links and relative parts but is empty for a path that does not
    // exist, so the exists check keeps a new target from matching a project path that does not
    // resolve either.
    const bool ownFile = !r.projectPath.isEmpty() && target.exists() &&
                         target.canonicalFilePath() == QFileInfo(r.projectPath).canonicalFilePath();
    // The extension check ignores case, so novel.TADOC is refused as well as novel.taDOC, whether
    // or not the file exists.
    if (ownFile || target.suffix().compare(QLatin1String("taDOC"), Qt::CaseInsensitive) == 0)
        throw ProjectError(QStringLiteral("\"%1\" is a project file; an export never replaces one. "
                                          "Choose another file name.")
                               .arg(QDir::toNativeSeparators(r.path)));
    ExportResult result;
    // The names of damaged scenes go straight into the result.
    const QByteArray bytes = ExportBytes(doc, nodes, r, &result.damagedScenes);
    QString error;
    // The bytes are complete before AtomicWrite runs; its error text is passed on in the message.
    if (!AtomicWrite(r.path, bytes, &error))
        throw ProjectError(QStringLiteral("The export could not be written to \"%1\": %2")
                               .arg(QDir::toNativeSeparators(r.path), error));
    result.path = r.path;
    return result;
}

} // namespace tamsel
