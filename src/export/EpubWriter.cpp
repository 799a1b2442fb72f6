// EPUB 3: one XHTML content document for the title page and one per Part or Chapter, the
// navigation document, the package file and the style sheet from the e-book option page.

#include "export/Writers.h"
#include "export/ZipPackage.h"

#include <QUuid>

namespace tamsel {

namespace {

// One output XHTML file: its name inside OEBPS/ doubles as the manifest id once .xhtml is removed.
// from and to are a half-open range of indices into the manuscript's paragraphs that is handed to
// HtmlBlocks.
struct ContentFile {
    QString name;  // inside OEBPS/
    QString title; // for the table of contents
    qsizetype from = 0, to = 0;
};

// Wraps ready-made body markup in an XHTML page that links style.css; only the language and the
// title are escaped. The three-argument arg fills %1 in both language attributes in one pass, so a
// percent sign inside the body is not substituted again.
QString xhtmlPage(const QString& title, const QString& language, const QString& body) {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n"
               "<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:epub=\"http://www.idpf.org/2007/ops\" "
               "lang=\"%1\" xml:lang=\"%1\">\n<head>\n<meta charset=\"UTF-8\"/>\n<title>%2</title>\n"
               "<link rel=\"stylesheet\" type=\"text/css\" "
               "href=\"style.css\"/>\n</head>\n<body>\n%3</body>\n</html>\n")
        .arg(XmlText(language), XmlText(title), body);
}

} // namespace

QByteArray WriteEpub(const Manuscript& m, const ExportOptions& o, const QDateTime& now) {
    const QString bookTitle = m.title.isEmpty() ? QStringLiteral("Untitled") : m.title;
    // The content documents: the title page, then one per section.
    QList<ContentFile> files;
    const auto& ps = m.paragraphs;
    // Leading paragraphs that belong on the title page form title.xhtml, covering indices 0 up to
    // but not including i.
    qsizetype i = 0;
    while (i < ps.size() && ps[i].onTitlePage())
        ++i;
    if (i > 0) files.append({QStringLiteral("title.xhtml"), bookTitle, 0, i});
    for (; i < ps.size(); ++i) {
        // A new file opens at a section start, when there is no file yet, or right after the title
        // page, so text that follows the title page without a section marker still gets its own
        // file. Numbers come from the file count: with a title page the first section is
        // section001.xhtml, without one it is section000.xhtml.
        if (ps[i].startsSection || files.isEmpty() || files.last().name == u"title.xhtml") {
            const QString title = ps[i].sectionTitle.isEmpty() ? bookTitle : ps[i].sectionTitle;
            files.append(
                {QStringLiteral("section%1.xhtml").arg(files.size(), 3, 10, QLatin1Char('0')), title, i, i});
        }
        // Each paragraph extends the current file's range by one.
        files.last().to = i + 1;
    }
    // An empty manuscript still gets one empty page, so the manifest, spine and contents are never
    // empty.
    if (files.isEmpty()) files.append({QStringLiteral("title.xhtml"), bookTitle, 0, 0});

    ZipPackage zip(now);
    // The EPUB container format requires mimetype to be the archive's first entry, so it is added
    // before anything else.
    zip.add(QStringLiteral("mimetype"), "application/epub+zip", true);
    // The root file path here must match the path that content.opf is stored under at the end.
    zip.add(
        QStringLiteral("META-INF/container.xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">\n"
        "<rootfiles><rootfile full-path=\"OEBPS/content.opf\" media-type=\"application/oebps-package+xml\"/>"
        "</rootfiles>\n</container>\n");
    // The option page's rules come after the built-in ones, so under the CSS cascade they win
    // where selectors are equally specific.
    const QString css =
        QStringLiteral("body { font-family: serif; }\n"
                       "h1.title, p.author, p.contact, p.part, p.scenebreak, div.scenebreak "
                       "{ text-align: center; text-indent: 0; }\n"
                       "h1.title { margin-top: 4em; }\n"
                       "p.part { page-break-before: always; font-size: 1.4em; font-weight: bold; "
                       "margin: 2em 0; }\n") +
        o.epubParagraphStyle + u'\n' + o.epubChapterStyle + u'\n';
    zip.add(QStringLiteral("OEBPS/style.css"), css.toUtf8());

    QString manifest, spine, toc;
    for (const ContentFile& f : files) {
        // Ids are the file names without the extension, such as title or section001; the names are
        // unique and never nav or css, so the ids don't collide with the two fixed manifest items.
        const QString id = QString(f.name).remove(QStringLiteral(".xhtml"));
        const QString body = HtmlBlocks(ps, f.from, f.to, {true, true});
        zip.add(QStringLiteral("OEBPS/") + f.name, xhtmlPage(f.title, m.language, body).toUtf8());
        manifest += QStringLiteral("<item id=\"%1\" href=\"%2\" media-type=\"application/xhtml+xml\"/>\n")
                        .arg(id, f.name);
        spine += QStringLiteral("<itemref idref=\"%1\"/>\n").arg(id);
        toc += QStringLiteral("<li><a href=\"%1\">%2</a></li>\n").arg(f.name, XmlText(f.title));
    }
    const QString nav =
        QStringLiteral("<nav epub:type=\"toc\" id=\"toc\">\n<h1>Contents</h1>\n<ol>\n%1</ol>\n</nav>\n")
            .arg(toc);
    zip.add(QStringLiteral("OEBPS/nav.xhtml"),
            xhtmlPage(QStringLiteral("Contents"), m.language, nav).toUtf8());

    // The same book exported again keeps its identifier, so readers see a new version of it.
    const QUuid id = QUuid::createUuidV5(QUuid(QStringLiteral("{6b0f5a1e-2d4c-4c7e-9a51-3f2a8e1d7c40}")),
                                         bookTitle + u'\n' + m.author);
    // The identifier is a name-based version 5 UUID of the title and author joined by a newline,
    // so two exports share it exactly when both match; the newline keeps title A with author BC
    // apart from title AB with author C.
    QString opf =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\" unique-identifier=\"bookid\" "
            "xml:lang=\"%1\">\n<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
            "<dc:identifier id=\"bookid\">urn:uuid:%2</dc:identifier>\n<dc:title>%3</dc:title>\n"
            "<dc:language>%1</dc:language>\n")
            .arg(XmlText(m.language), id.toString(QUuid::WithoutBraces), XmlText(bookTitle));
    // A creator element is written only when the project names an author.
    if (!m.author.isEmpty()) opf += QStringLiteral("<dc:creator>%1</dc:creator>\n").arg(XmlText(m.author));
    // The modification date comes from now, so the same clock reading gives the same package
    // metadata.
    opf +=
        QStringLiteral(
            "<meta property=\"dcterms:modified\">%1</meta>\n</metadata>\n<manifest>\n"
            "<item id=\"nav\" href=\"nav.xhtml\" media-type=\"application/xhtml+xml\" properties=\"nav\"/>\n"
            "<item id=\"css\" href=\"style.css\" media-type=\"text/css\"/>\n%2</manifest>\n"
            "<spine>\n%3</spine>\n</package>\n")
            .arg(W3cTime(now), manifest, spine);
    zip.add(QStringLiteral("OEBPS/content.opf"), opf.toUtf8());
    return zip.finish();
}

} // namespace tamsel
