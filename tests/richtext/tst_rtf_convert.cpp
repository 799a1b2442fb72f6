// tamsel-tool convert, run as a separate process: the rich-text layer seen from outside.

#include "richtext/RtfReader.h"
#include "support/RichTextDescribe.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace tamsel;
using namespace tamsel::test;

namespace {

// Result of one tool run. exitCode stays -1 when the process does not finish within the timeout,
// so any test expecting 0 or 1 then fails.
struct Run {
    int exitCode = -1;
    QString err;
};

// Runs the TAMSEL_TOOL executable with "convert" followed by the given paths and waits up to 30
// seconds. Only standard error is kept, for the error-message checks.
Run Convert(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(TAMSEL_TOOL), QStringList{QStringLiteral("convert")} + args);
    if (!p.waitForFinished(30000)) return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

// A missing or unreadable output file yields empty bytes, which fails the comparison instead of
// aborting the test.
QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestRtfConvert : public QObject {
    Q_OBJECT
  private slots:
    void rtfToText();
    void textToRtfAndBack();
    void htmlBothWays();
    void errors_data();
    void errors();

  private:
    // One temporary directory shared by every slot and removed with the test object; each slot
    // uses its own file names in it.
    QTemporaryDir m_dir;
};

void TestRtfConvert::rtfToText() {
    const QString out = m_dir.filePath("wordpad.txt");
    const Run r = Convert({QStringLiteral(TAMSEL_TEST_DATA "/richedit10.rtf"), out});
    QCOMPARE(r.exitCode, 0);
    // The tool writes paragraphs separated by CR LF, with no line ending after the last one.
    QCOMPARE(QString::fromUtf8(Read(out)),
             QString::fromUtf8("Plain red text\r\n• symbol bullet café\r\nПривет"));
}

void TestRtfConvert::textToRtfAndBack() {
    // The text mixes RTF's special characters (braces, backslash) with non-ASCII letters, an emoji
    // and an empty line. The round trip through mid.rtf must reproduce all of it exactly.
    const QString text = QString::fromUtf8("Line one — “quoted” 😀\r\nПривет {braces} \\ back\r\n\r\nlast");
    const QString in = m_dir.filePath("in.txt");
    const QString rtf = m_dir.filePath("mid.rtf");
    const QString back = m_dir.filePath("back.txt");
    Write(in, text.toUtf8());
    QCOMPARE(Convert({in, rtf}).exitCode, 0);
    QVERIFY(RtfReader::isRtf(Read(rtf)));
    QCOMPARE(Convert({rtf, back}).exitCode, 0);
    QCOMPARE(QString::fromUtf8(Read(back)), text);
}

void TestRtfConvert::htmlBothWays() {
    const QString html = m_dir.filePath("in.html");
    const QString rtf = m_dir.filePath("from-html.rtf");
    Write(html,
          "<html><body><p>Plain <b>bold</b> <i>italic</i></p><p align=\"center\">centred</p></body></html>");
    // Each side's format comes from its file extension: .html in and .rtf out here, then .rtf in
    // and .htm out below.
    QCOMPARE(Convert({html, rtf}).exitCode, 0);
    QTextDocument doc;
    RtfReader::load(doc, Read(rtf));
    QCOMPARE(Paragraphs(doc), (QStringList{"Plain bold italic", "centred"}));
    QVERIFY(DescribeCharOf(doc, "bold").endsWith(" b"));
    QVERIFY(DescribeCharOf(doc, "italic").endsWith(" i"));
    QCOMPARE(DescribeBlockOf(doc, "centred"), QStringLiteral("center"));

    const QString back = m_dir.filePath("back.htm");
    QCOMPARE(Convert({rtf, back}).exitCode, 0);
    QTextDocument again;
    again.setHtml(QString::fromUtf8(Read(back)));
    // The HTML written back is compared paragraph by paragraph with the document read from the
    // RTF, not with the original HTML.
    QCOMPARE(Paragraphs(again), Paragraphs(doc));
    QVERIFY(DescribeCharOf(again, "bold").contains(" b"));
}

void TestRtfConvert::errors_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // Each row gives the arguments and a substring that the tool's standard error must contain;
    // every case must exit with code 1.
    QTest::newRow("missing input") << QStringList{"nowhere/missing.rtf", "out.txt"} << "missing.rtf";
    QTest::newRow("unknown input format") << QStringList{"in.doc", "out.txt"} << "in.doc: unknown format";
    QTest::newRow("unknown output format")
        << QStringList{TAMSEL_TEST_DATA "/richedit10.rtf", "out.pdf"} << "out.pdf: unknown format";
    QTest::newRow("one argument") << QStringList{"in.rtf"} << "wrong number of arguments";
    QTest::newRow("unwritable output")
        << QStringList{TAMSEL_TEST_DATA "/richedit10.rtf", "/nonexistent/dir/out.txt"}
        << "/nonexistent/dir/out.txt";
}

void TestRtfConvert::errors() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const Run r = Convert(args);
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
}

QTEST_MAIN(TestRtfConvert)
#include "tst_rtf_convert.moc"
