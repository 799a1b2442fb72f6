// The exporter on a small project, format by format: what is exported and in which order, the
// formatting in each output's own structure, the option pages' settings, and bad input.

#include "document/ProjectError.h"
#include "export/ExportFixture.h"
#include "export/Exporter.h"
#include "export/Writers.h"
#include "platform/IniFile.h"
#include "richtext/RtfReader.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QtEndian>
#include <quazip.h>
#include <quazipfile.h>

using namespace tamsel;
using namespace tamsel::test;

Q_DECLARE_METATYPE(tamsel::ExportFormat)

namespace {

// Reads one entry of a zip package held in memory. It returns an empty array when the bytes do not
// open as a zip or the entry is absent, so a missing entry shows up in the callers as a failed
// contains() check.
QByteArray zipEntry(const QByteArray& zipBytes, const QString& name) {
    QBuffer buffer;
    buffer.setData(zipBytes);
    QuaZip zip(&buffer);
    // setCurrentFile must succeed before QuaZipFile can open the entry. The short-circuit keeps an
    // archive that failed to open from being searched.
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(name)) return {};
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// Lists the entry names of an in-memory zip, or gives an empty list if it does not open. The tests
// use it to check that a package has, or lacks, a given file.
QStringList zipNames(const QByteArray& zipBytes) {
    QBuffer buffer;
    buffer.setData(zipBytes);
    QuaZip zip(&buffer);
    return zip.open(QuaZip::mdUnzip) ? zip.getFileNameList() : QStringList();
}

// Turns markup into searchable text. Each tag becomes a space, so words from neighbouring elements
// stay apart, and then four entities are decoded.
QString stripTags(QString xml) {
    xml.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
    xml.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"));
    // "&amp;" is decoded last, so an escaped "&amp;lt;" ends as the text "&lt;" rather than as
    // "<".
    xml.replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    return xml;
}

// The readable text of an output, in reading order; for an e-book the bodies of its content
// documents in spine order.
QString readableText(ExportFormat format, const QByteArray& bytes) {
    // Package formats yield their main XML with the tags stripped. RTF is parsed back into a
    // QTextDocument. Every format not listed is taken as its raw UTF-8 bytes.
    switch (format) {
    case ExportFormat::Docx:
        return stripTags(QString::fromUtf8(zipEntry(bytes, QStringLiteral("word/document.xml"))));
    case ExportFormat::Odt:
        return stripTags(QString::fromUtf8(zipEntry(bytes, QStringLiteral("content.xml"))));
    case ExportFormat::Rtf: {
        QTextDocument doc;
        RtfReader::load(doc, bytes);
        return doc.toPlainText();
    }
    case ExportFormat::Epub: {
        // The package document's itemref entries give the spine order. Each idref is used as a
        // file base name, so idref "section001" reads OEBPS/section001.xhtml.
        const QString opf = QString::fromUtf8(zipEntry(bytes, QStringLiteral("OEBPS/content.opf")));
        QString text;
        static const QRegularExpression itemref(QStringLiteral("<itemref idref=\"([^\"]+)\""));
        for (auto it = itemref.globalMatch(opf); it.hasNext();) {
            const QString page = QString::fromUtf8(
                zipEntry(bytes, QStringLiteral("OEBPS/%1.xhtml").arg(it.next().captured(1))));
            // Only the part from "<body>" on is kept, so the head's title does not count as
            // readable text. A newline keeps one document's last word from joining the next one's
            // first word.
            text += stripTags(page.mid(page.indexOf(QLatin1String("<body>")))) + u'\n';
        }
        return text;
    }
    case ExportFormat::Html:
        // section() keeps everything after the first "<body>", which leaves the head and its title
        // and style out of the search.
        return stripTags(QString::fromUtf8(bytes).section(QLatin1String("<body>"), 1));
    default:
        return QString::fromUtf8(bytes);
    }
}

// Options that make headings and the separator show up in every format: the same separator for
// RTF, HTML, LaTeX and e-book, RTF and HTML Part and Chapter flags set, and e-book Part and
// Chapter headings on. The order tests depend on these exact values, for example "-oOo-".
ExportOptions headingsOn() {
    ExportOptions o;
    o.rtfSeparator = o.htmlSeparator = o.latexSeparator = o.epubSeparator = QStringLiteral("-oOo-");
    o.rtfPart = o.htmlPart = {true, false, false, false};
    o.rtfChapter = o.htmlChapter = {true, false, true, false};
    o.epubPartHeadings = o.epubChapterHeadings = true;
    return o;
}

// Exports in memory with a fixed request time, so timestamped output is the same on every run;
// epubPackage checks that time in dcterms:modified. The default scope exports the whole
// manuscript. Passing damaged lets a test collect the names of damaged scenes.
QByteArray exportBytes(const ExportFixture& f, ExportFormat format, const ExportOptions& o,
                       ExportScope scope = {}, QStringList* damaged = nullptr) {
    ExportRequest r;
    r.format = format;
    r.options = o;
    r.scope = scope;
    r.now = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC);
    return ExportBytes(f.doc, f.nodes, r, damaged);
}

// Adds one data row per entry of kAllFormats, named by ExtensionOf, so every format-driven test
// runs once for each format.
void addFormatRows() {
    QTest::addColumn<ExportFormat>("format");
    for (ExportFormat f : kAllFormats)
        QTest::newRow(qPrintable(ExtensionOf(f))) << f;
}

} // namespace

// In this Qt Test class each private slot is a test, and a slot named X_data supplies the rows
// that QTest runs X with.
class TestExporter : public QObject {
    Q_OBJECT
  private slots:
    void orderAndFlags_data() { addFormatRows(); }
    void orderAndFlags();
    void headingsFollowTheOptions_data() { addFormatRows(); }
    void headingsFollowTheOptions();
    void formattingInTheOutputsStructure_data();
    void formattingInTheOutputsStructure();
    void scopes_data();
    void scopes();
    void formatFromNameOrPath();
    void optionsSurviveTheSettingsFile();
    void separatorAsXhtml_data();
    void separatorAsXhtml();
    void latexOptions();
    void manuscriptFormat();
    void epubPackage();
    void damagedSceneIsExportedAndNamed();
    void unwritableFolderLeavesNoFile();
    void neverReplacesAProjectFile();
    void rtfSectionsStartNewPages();
};

void TestExporter::orderAndFlags() {
    QFETCH(ExportFormat, format);
    ExportFixture f;
    const QString text = readableText(format, exportBytes(f, format, headingsOn()));
    // The title page, then Parts, Chapters and scenes in tree order with the separator between
    // the scenes of a Chapter.
    const QStringList inOrder = {"Café Novel", "Zoë Writer",   "Part One",    "Arrival", "Café at dawn",
                                 "Привет",     "Centred line", "Second item", "-oOo-",   "Second scene text",
                                 "Departure",  "Last scene"};
    // Each expected string is searched for only after the end of the previous match, so one out of
    // order is not found. For example, if "Part One" starts at position p, then "Arrival" is
    // searched from p + 8.
    qsizetype at = 0;
    for (const QString& expected : inOrder) {
        const qsizetype found = text.indexOf(expected, at);
        QVERIFY2(found >= 0,
                 qPrintable(QStringLiteral("\"%1\" missing or out of order in:\n%2").arg(expected, text)));
        at = found + expected.size();
    }
    if (format != ExportFormat::Rtf) // emoji in RTF are \u pairs; the reader turns them back
        QVERIFY(text.contains(QStringLiteral("😀")) && text.contains(QStringLiteral("🎉")));
    // Flagged-out scenes, Chapters and Parts must be missing from every format, their headings as
    // well as their text.
    for (const char* absent : {"UNUSED TEXT", "DATA TEXT", "HIDDEN CHAPTER TEXT", "HIDDEN PART TEXT",
                               "Part Two", "Part Three", "Hidden"})
        QVERIFY2(!text.contains(QLatin1String(absent)), absent);
    // One separator: between the two scenes of "Arrival" only.
    QCOMPARE(text.count(QStringLiteral("-oOo-")), 1);
}

void TestExporter::headingsFollowTheOptions() {
    QFETCH(ExportFormat, format);
    ExportFixture f;
    // The LaTeX writer has its own two no-header flags. Setting them holds LaTeX to the same rule
    // as the other formats: scene text is kept while Part and Chapter titles are gone.
    ExportOptions o; // as a first start shows them: no Part or Chapter headers
    o.latexNoPartHeaders = o.latexNoChapterHeaders = true;
    const QString text = readableText(format, exportBytes(f, format, o));
    QVERIFY(text.contains(QStringLiteral("Café at dawn")));
    for (const char* heading : {"Part One", "Arrival", "Departure"})
        QVERIFY2(!text.contains(QLatin1String(heading)), heading);
}

// Each row gives the format, the package entry to search (empty means the whole output) and
// fragments that must appear verbatim. The same red is spelled in each format's own way, for
// example FF0000 in DOCX and #ff0000 in ODT.
void TestExporter::formattingInTheOutputsStructure_data() {
    QTest::addColumn<ExportFormat>("format");
    QTest::addColumn<QString>("entry"); // inside the package; empty for the file itself
    QTest::addColumn<QStringList>("expected");
    // The last DOCX fragment pins a Heading2 paragraph whose first run is italic.
    QTest::newRow("docx") << ExportFormat::Docx << "word/document.xml"
                          << QStringList{"<w:b/>",
                                         "<w:i/>",
                                         "<w:u w:val=\"single\"/>",
                                         "<w:strike/>",
                                         "<w:color w:val=\"FF0000\"/>",
                                         "<w:jc w:val=\"center\"/>",
                                         "<w:numPr>",
                                         "<w:pStyle w:val=\"Heading2\"/></w:pPr><w:r><w:rPr><w:i/>"};
    QTest::newRow("odt") << ExportFormat::Odt << "content.xml"
                         << QStringList{"fo:font-weight=\"bold\"",
                                        "fo:font-style=\"italic\"",
                                        "style:text-underline-style=\"solid\"",
                                        "style:text-line-through-type=\"single\"",
                                        "fo:color=\"#ff0000\"",
                                        "fo:text-align=\"center\"",
                                        "<text:list"};
    // HTML and the e-book's XHTML mark up the text alike.
    const QStringList html = {
        "<strong>bold</strong>", "<em>italic</em>",   "<u>under</u>", "<s>struck</s>",
        "color:#ff0000",         "text-align:center", "<ul>",         "<li>First item</li>"};
    // section001.xhtml is the first content document after the title page. There the Chapter
    // heading is a paragraph of class "chapter".
    QTest::newRow("epub") << ExportFormat::Epub << "OEBPS/section001.xhtml"
                          << html + QStringList{"<p class=\"chapter\">Arrival</p>"};
    QTest::newRow("html") << ExportFormat::Html << ""
                          << html + QStringList{"<h3 class=\"chapter\"><em>Arrival</em></h3>"};
    // The centring and list fragments require the text to follow the environment's opening line
    // directly, after a single newline.
    QTest::newRow("latex") << ExportFormat::Latex << ""
                           << QStringList{"\\textbf{bold}",
                                          "\\emph{italic}",
                                          "\\uline{under}",
                                          "\\sout{struck}",
                                          "\\textcolor[HTML]{FF0000}{red}",
                                          "\\begin{center}\nCentred line",
                                          "\\begin{itemize}\n\\item First item",
                                          "\\chapter*{Arrival}"};
    QTest::newRow("markdown") << ExportFormat::Markdown << ""
                              << QStringList{"**bold**", "*italic*", "~~struck~~", "- First item",
                                             "## *Arrival*"};
}

// The failure message shows at most the first 6000 characters, so a long document does not flood
// the log.
void TestExporter::formattingInTheOutputsStructure() {
    QFETCH(ExportFormat, format);
    QFETCH(QString, entry);
    QFETCH(QStringList, expected);
    ExportFixture f;
    const QByteArray bytes = exportBytes(f, format, headingsOn());
    const QString text = QString::fromUtf8(entry.isEmpty() ? bytes : zipEntry(bytes, entry));
    for (const QString& e : expected)
        QVERIFY2(text.contains(e), qPrintable(QStringLiteral("no %1 in:\n%2").arg(e, text.left(6000))));
}

// The kind is carried as an int because only ExportFormat is registered as a meta-type here.
// scopes() casts it back to ExportScope::Kind.
void TestExporter::scopes_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("node");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    // Exporting a Part gives its Chapters and their scenes, but no title page and nothing from the
    // other Parts.
    QTest::newRow("part") << int(ExportScope::Kind::Part) << 1 << QStringList{"Arrival", "Second scene text"}
                          << QStringList{"Café Novel", "HIDDEN CHAPTER TEXT", "Last scene"};
    // Choosing a node asks for it, even with its own flag off; what is below it keeps its flags.
    QTest::newRow("chapter left out, chosen")
        << int(ExportScope::Kind::Chapter) << 7 << QStringList{"HIDDEN CHAPTER TEXT"}
        << QStringList{"Café at dawn"};
    QTest::newRow("part left out, chosen")
        << int(ExportScope::Kind::Part) << 12 << QStringList{"HIDDEN PART TEXT"} << QStringList{"Last scene"};
    QTest::newRow("unused scene, chosen") << int(ExportScope::Kind::Scene) << 5 << QStringList{"UNUSED TEXT"}
                                          << QStringList{"Second scene text"};
    QTest::newRow("data scene, chosen")
        << int(ExportScope::Kind::Scene) << 6 << QStringList{"DATA TEXT"} << QStringList{"UNUSED TEXT"};
    // A single scene comes out alone: no other scene, no Chapter heading, and no separator,
    // because there is no second scene to separate it from.
    QTest::newRow("scene") << int(ExportScope::Kind::Scene) << 4 << QStringList{"Second scene text"}
                           << QStringList{"Café at dawn", "Arrival", "-oOo-"};
}

void TestExporter::scopes() {
    QFETCH(int, kind);
    QFETCH(int, node);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    ExportFixture f;
    // Plain-text output is searched as it is, so the scope tests do not depend on any format's
    // markup.
    const QString text = QString::fromUtf8(
        exportBytes(f, ExportFormat::Text, headingsOn(), {ExportScope::Kind(kind), qint32(node)}));
    for (const QString& p : present)
        QVERIFY2(text.contains(p), qPrintable(p + u'\n' + text));
    for (const QString& a : absent)
        QVERIFY2(!text.contains(a), qPrintable(a + u'\n' + text));

    // A node that is not in the tree (a Scene's id asked for as a Chapter) is an error.
    QVERIFY_THROWS_EXCEPTION(ProjectError,
                             exportBytes(f, ExportFormat::Text, {}, {ExportScope::Kind::Chapter, 3}));
}

// Extensions match regardless of case (".DOCX") and accept the aliases .htm and .markdown. A path
// with no extension or an unknown one gives an empty optional rather than an error.
void TestExporter::formatFromNameOrPath() {
    QCOMPARE(FormatForPath(QStringLiteral("/a/Novel.DOCX")), ExportFormat::Docx);
    QCOMPARE(FormatForPath(QStringLiteral("n.htm")), ExportFormat::Html);
    QCOMPARE(FormatForPath(QStringLiteral("n.markdown")), ExportFormat::Markdown);
    QCOMPARE(FormatByName(QStringLiteral("latex")), ExportFormat::Latex);
    QVERIFY(!FormatForPath(QStringLiteral("Novel")).has_value());
    QVERIFY(!FormatForPath(QStringLiteral("Novel.pdf")).has_value());
}

// The values are chosen to stress the settings file: an '=' and quotes inside a value, and tabs,
// newlines and a backslash in the CSS. overwrite is set to false because its first-start value is
// true, so a dropped key would show.
void TestExporter::optionsSurviveTheSettingsFile() {
    TempProfile profile;
    ExportOptions o;
    o.overwrite = false;
    o.rtfSeparator = QStringLiteral("* * *");
    o.htmlChapter = {true, true, false, true};
    o.htmlStyleLink = QStringLiteral("<link rel=\"stylesheet\" href=\"a=b.css\">");
    o.latexSingleQuotes = true;
    o.epubChapterStyle = QStringLiteral("\tp.chapter\n\t{\n\t\tcolor: red; /* back\\slash */\n\t}");
    o.manuscriptFormat = true;
    o.manuscriptFont = QStringLiteral("Courier New");
    {
        IniFile ini(profile.file("TamselDUZU.settings"));
        o.toIni(ini);
        QVERIFY(ini.commit());
    }
    IniFile ini(profile.file("TamselDUZU.settings"));
    QCOMPARE(ExportOptions::fromIni(ini), o);
    // Nothing stored: the values of a first start.
    IniFile empty(profile.file("other.settings"));
    QCOMPARE(ExportOptions::fromIni(empty), ExportOptions());
    QVERIFY(ExportOptions().overwrite);
}

// Plain text is wrapped in a paragraph, and an empty separator becomes a non-breaking space. An
// <hr> becomes self-closed XHTML inside a div, with a width attribute turned into CSS with auto
// side margins. Markup that is not well-formed is escaped and kept as text.
void TestExporter::separatorAsXhtml_data() {
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("xhtml");
    QTest::newRow("text") << "* * *"
                          << "<p class=\"scenebreak\">* * *</p>";
    QTest::newRow("empty") << ""
                           << "<p class=\"scenebreak\">&#160;</p>";
    QTest::newRow("hr") << "<hr>"
                        << "<div class=\"scenebreak\"><hr/></div>";
    QTest::newRow("hr width")
        << "<hr width=\"30%\">"
        << "<div class=\"scenebreak\"><hr style=\"width:30%;margin-left:auto;margin-right:auto\"/></div>";
    QTest::newRow("not well-formed") << "<b>x & y"
                                     << "<p class=\"scenebreak\">&lt;b&gt;x &amp; y</p>";
}

void TestExporter::separatorAsXhtml() {
    QFETCH(QString, separator);
    QFETCH(QString, xhtml);
    QCOMPARE(SeparatorAsXhtml(separator), xhtml);
}

void TestExporter::latexOptions() {
    ExportFixture f;
    // Adds a scene whose text holds the LaTeX special characters %, &, $ and _, together with
    // double quotes.
    f.scene(15, 10, "Quotes", TreeImage::Scene,
            RtfFromHtml(QStringLiteral("<p>She said \"50% & $5_x\".</p>")));
    ExportOptions o;
    o.latexSingleQuotes = true;
    o.latexNoPartHeaders = true;
    QTemporaryDir dir;
    const QString header = dir.filePath("header.txt");
    {
        QFile file(header);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\\documentclass{report}\n% my own preamble\n");
    }
    o.latexHeaderFile = header;
    const QString tex = QString::fromUtf8(exportBytes(f, ExportFormat::Latex, o));
    // The header file's content replaces the preamble and is followed at once by \begin{document}.
    QVERIFY(tex.startsWith(QLatin1String("\\documentclass{report}\n% my own preamble\n\\begin{document}")));
    // With latexSingleQuotes the double quotes come out as single quotes, and each special
    // character is escaped with a backslash.
    QVERIFY2(tex.contains(QLatin1String("She said '50\\% \\& \\$5\\_x'.")), qPrintable(tex));
    QVERIFY(!tex.contains(QLatin1String("\\part*")));
    QVERIFY(tex.contains(QLatin1String("\\chapter*{Arrival}")));

    // A header file that cannot be read is an error, not a silent fallback to the built-in
    // preamble.
    o.latexHeaderFile = dir.filePath("missing.txt");
    QVERIFY_THROWS_EXCEPTION(ProjectError, exportBytes(f, ExportFormat::Latex, o));
}

void TestExporter::manuscriptFormat() {
    ExportFixture f;
    ExportOptions o = headingsOn();
    o.manuscriptFormat = true;
    o.manuscriptFont = QStringLiteral("Courier New");
    const QByteArray docx = exportBytes(f, ExportFormat::Docx, o);
    const QString styles = QString::fromUtf8(zipEntry(docx, QStringLiteral("word/styles.xml")));
    QVERIFY(styles.contains(QLatin1String("w:ascii=\"Courier New\"")));
    QVERIFY(styles.contains(QLatin1String("<w:sz w:val=\"24\"/>")));         // 12 pt
    QVERIFY(styles.contains(QLatin1String("w:line=\"480\"")));               // double-spaced
    QVERIFY(styles.contains(QLatin1String("<w:ind w:firstLine=\"720\"/>"))); // half-inch indents
    const QString document = QString::fromUtf8(zipEntry(docx, QStringLiteral("word/document.xml")));
    // 1440 twips is one inch on every side.
    QVERIFY(document.contains(
        QLatin1String("w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\"")));
    QVERIFY(document.contains(QLatin1String("<w:headerReference")));
    // The title appears in capitals on the first page.
    QVERIFY(document.contains(QStringLiteral("CAFÉ NOVEL")));
    // The exported scenes only (the left-out ones would add 8); an emoji counts as a word.
    QVERIFY(document.contains(QLatin1String("About 23 words")));
    const QString header = QString::fromUtf8(zipEntry(docx, QStringLiteral("word/header1.xml")));
    // The surname, the title in capitals, the page number.
    QVERIFY2(header.contains(QStringLiteral(">Writer / CAFÉ NOVEL / </w:t>")) &&
                 header.contains(QLatin1String(" PAGE ")),
             qPrintable(header));
    // Without it: no header, A4.
    const QByteArray plain = exportBytes(f, ExportFormat::Docx, headingsOn());
    QVERIFY(!zipNames(plain).contains(QStringLiteral("word/header1.xml")));
    QVERIFY(!zipEntry(plain, QStringLiteral("word/document.xml")).contains("headerReference"));
}

// Checks the zip bytes by hand. A local file header has the compression method at offset 8 (0
// means stored), the extra-field length at 28 and the name at 30. With the 8-byte name "mimetype",
// the data starts at 30 + 8 + 0 = 38.
void TestExporter::epubPackage() {
    ExportFixture f;
    const QByteArray epub = exportBytes(f, ExportFormat::Epub, headingsOn());
    // "mimetype" first, stored, without an extra field: readers find the type at offset 38.
    QVERIFY(epub.startsWith("PK\x03\x04"));
    QCOMPARE(qFromLittleEndian<quint16>(epub.constData() + 8), quint16(0));
    QCOMPARE(qFromLittleEndian<quint16>(epub.constData() + 28), quint16(0));
    QCOMPARE(epub.mid(30, 8), QByteArray("mimetype"));
    QCOMPARE(epub.mid(38, 20), QByteArray("application/epub+zip"));
    const QString opf = QString::fromUtf8(zipEntry(epub, QStringLiteral("OEBPS/content.opf")));
    QVERIFY(opf.contains(QStringLiteral("<dc:title>Café Novel</dc:title>")));
    QVERIFY(opf.contains(QStringLiteral("<dc:creator>Zoë Writer</dc:creator>")));
    QVERIFY(opf.contains(QLatin1String("<dc:language>en</dc:language>")));
    // The timestamp comes from the fixed request time in exportBytes, written in UTC with a
    // trailing Z.
    QVERIFY(opf.contains(QLatin1String("<meta property=\"dcterms:modified\">2026-03-04T05:06:07Z</meta>")));
    // One content document per Chapter (after the title page), listed in the navigation.
    const QStringList names = zipNames(epub);
    for (const char* name :
         {"OEBPS/title.xhtml", "OEBPS/section001.xhtml", "OEBPS/section002.xhtml", "OEBPS/nav.xhtml"})
        QVERIFY2(names.contains(QLatin1String(name)), name);
    // The whole export here has two Chapter documents, so a third must not exist.
    QVERIFY(!names.contains(QStringLiteral("OEBPS/section003.xhtml")));
    const QString nav = QString::fromUtf8(zipEntry(epub, QStringLiteral("OEBPS/nav.xhtml")));
    QVERIFY(nav.contains(QLatin1String("<a href=\"section001.xhtml\">Part One</a>")));
    QVERIFY(nav.contains(QLatin1String("<a href=\"section002.xhtml\">Part Two</a>")));
    const QString css = QString::fromUtf8(zipEntry(epub, QStringLiteral("OEBPS/style.css")));
    // The options leave the chapter style at its default, so that default text must appear in the
    // style sheet as it is.
    QVERIFY(css.contains(ExportOptions::defaultEpubChapterStyle()));
}

void TestExporter::damagedSceneIsExportedAndNamed() {
    ExportFixture f;
    // RTF with unclosed groups. The export must still carry its readable text.
    f.scene(15, 10, "Broken", TreeImage::Scene, QByteArray("{\\rtf1\\ansi {\\b Recovered words"));
    QStringList damaged;
    const QString text = QString::fromUtf8(exportBytes(f, ExportFormat::Text, {}, {}, &damaged));
    QCOMPARE(damaged, QStringList{QStringLiteral("Broken")});
    QVERIFY(text.contains(QLatin1String("Recovered words")));
    // The list still held "Broken" before this call. Being empty afterwards shows that each export
    // replaces the list rather than appending to it.
    exportBytes(ExportFixture(), ExportFormat::Text, {}, {}, &damaged);
    QVERIFY(damaged.isEmpty());
}

// An earlier export already sits at the target path. A failed write must throw an error that names
// the file, leave no other file behind (hidden ones included), and keep the old bytes.
void TestExporter::unwritableFolderLeavesNoFile() {
    ExportFixture f;
    QTemporaryDir dir;
    ExportRequest r;
    r.format = ExportFormat::Docx;
    r.path = dir.filePath("Novel.docx");
    {
        QFile old(r.path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("previous export");
    }
    {
        // FullDisk lives only inside this block, so the folder is checked after it has gone.
        FullDisk full(dir.path());
        try {
            ExportManuscript(f.doc, f.nodes, r);
            QFAIL("no error for a full disk");
        } catch (const ProjectError& e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(QLatin1String("Novel.docx")), e.what());
        }
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Novel.docx")});
    QFile old(r.path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("previous export"));

    // A folder that does not exist is an error too.
    r.path = QStringLiteral("/nonexistent-folder-for-export/Novel.docx");
    QVERIFY_THROWS_EXCEPTION(ProjectError, ExportManuscript(f.doc, f.nodes, r));
}

// The open project's own file, named without its extension, and any project file are refused
// and stay as they were.
void TestExporter::neverReplacesAProjectFile() {
    ExportFixture f;
    QTemporaryDir dir;
    const QString project = dir.filePath("Novel");
    const QString other = dir.filePath("Other.TADOC");
    for (const QString& path : {project, other}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("project bytes");
    }
    ExportRequest r;
    r.format = ExportFormat::Text;
    r.projectPath = project;
    // "./Novel" spells the project path differently, so the refusal has to compare resolved paths
    // rather than strings. "Other.TADOC" shows that the extension is matched regardless of case.
    for (const QString& path : {dir.filePath("./Novel"), other}) {
        r.path = path;
        try {
            ExportManuscript(f.doc, f.nodes, r);
            QFAIL("a project file was replaced");
        } catch (const ProjectError& e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(QLatin1String("is a project file")), e.what());
        }
        // Each refused path must still hold the bytes written before the attempt.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("project bytes"));
    }
    // A text file beside the project is accepted, and the result reports the path it was written
    // to.
    r.path = dir.filePath("Novel.txt");
    QCOMPARE(ExportManuscript(f.doc, f.nodes, r).path, r.path);
}

// As in the word-processor formats, each Part and Chapter of an RTF export begins a page.
void TestExporter::rtfSectionsStartNewPages() {
    QTextDocument doc;
    // Reads the export back and looks at the block format of each heading's first match. Only
    // headings with a "page break always before" policy start a page.
    RtfReader::load(doc, exportBytes(ExportFixture(), ExportFormat::Rtf, headingsOn()));
    const auto newPage = [&](const char* text) {
        return doc.find(QLatin1String(text)).block().blockFormat().pageBreakPolicy() ==
               QTextFormat::PageBreak_AlwaysBefore;
    };
    QVERIFY(newPage("Part One"));
    QVERIFY(newPage("Departure"));
    // The title page comes first, so it needs no break before it.
    QVERIFY(!newPage("Café Novel"));
    QVERIFY(!newPage("Arrival")); // shares its Part's page
    QVERIFY(!newPage("Second scene text"));
}

// QTEST_MAIN supplies main() and runs every slot. Including the moc output is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestExporter)
#include "tst_exporter.moc"
