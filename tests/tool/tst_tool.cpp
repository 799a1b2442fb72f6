/*
 * Runs the command-line tool as a separate process at TAMSEL_TOOL_PATH and checks its exit code,
 * standard output and standard error. Each test gets a fresh temporary directory from init(),
 * writes its inputs there (project files through ProjectDocument, other inputs as raw bytes) and
 * hands the paths to tool(). The cases cover the info summary, a byte-exact dump and pack round
 * trip, one-line errors for bad input, help text, and a write cut short by a file size limit. That
 * last case expects the earlier output to stay whole and no stray files to be left.
 */
#include "document/ProjectDocument.h"
#include "document/TreeCodec.h"
#include "document/Values.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace tamsel;
using namespace tamsel::test;

namespace {

// Outcome of one tool run; exitCode is -2 when the process did not exit normally, so a crash can
// never pass for 0 or 1.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// fileLimit >= 0: the tool cannot write more than that many bytes into any file.
Run tool(const QStringList& args, qint64 fileLimit = -1) {
    QProcess p;
    // The size limit is set before start(), so it is already in force for the child's first write.
    if (fileLimit >= 0) LimitChildFileSize(p, fileLimit);
    p.start(QStringLiteral(TAMSEL_TOOL_PATH), args);
    p.waitForFinished(30000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

} // namespace

class TestTool : public QObject {
    Q_OBJECT
  private slots:
    // init() runs before every test function and every data row; reset() deletes the previous
    // directory and its files.
    void init() { m_dir.reset(new QTemporaryDir); }
    void infoSummarisesAProject();
    void dumpAndPackRoundTrip();
    void badInputFailsWithOneLine_data();
    void badInputFailsWithOneLine();
    void helpForEachCommand();
    void fullDiskKeepsPreviousOutput_data();
    void fullDiskKeepsPreviousOutput();

  private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestTool::infoSummarisesAProject() {
    ProjectDocument doc;
    // With HighCharacter 3, the records Char0, Char1 and Char3 are within range and Char7 is not,
    // giving the expected Characters: 3; HighLocation 1 with Locations1 gives Locations: 1.
    doc.HighCharacter = 3;
    doc.HighLocation = 1;
    // One Level 0 row, two Level 1 rows and two Level 2 rows produce Parts: 1, Chapters: 2 and
    // Scenes: 2; the scene rows carry 3 and 4, matching the Scene3 and Scene4 records.
    doc.putRecord(WriteTreeElement({{"P", 0, 1, 0, 0, -1},
                                    {"C", 1, 2, 1, 1, -1},
                                    {"S", 2, 3, 3, 2, -1},
                                    {"S2", 2, 4, 3, 2, -1},
                                    {"C2", 1, 5, 1, 1, -1}},
                                   QStringLiteral("Tree")));
    // Words: 1200 + 3 = 1,203, since Scene9 is left out. Time: 90061 + 1 = 90062 seconds = 86400 +
    // 3600 + 60 + 2, shown as 01 - 01:01:02. In the title, + becomes a space and %22 a quote.
    const QByteArray records[] = {
        "<Scene3><Stats WordCount=\"1200\" Time=\"90061\"/></Scene3>",
        "<Scene4><Stats WordCount=\"3\" Time=\"1\"/></Scene4>",
        "<Scene9><Stats WordCount=\"1000000\" Time=\"1\"/></Scene9>", // not in the tree: not counted
        "<Char0/>",
        "<Char1/>",
        "<Char3/>",
        "<Char7/>" /* beyond HighCharacter */,
        "<Locations1/>",
        "<Settings><General Title=\"The+Long+%22Winter%22\"/></Settings>"};
    for (const QByteArray& r : records)
        doc.putRecord(ElementFromXml(r));
    const QString file = m_dir->filePath("Novel.taDOC");
    doc.save(file, {});

    const Run r = tool({"info", file});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(QString::fromUtf8(r.out),
             QStringLiteral("Title: The Long \"Winter\"\nParts: 1\nChapters: 2\nScenes: 2\n"
                            "Characters: 3\nLocations: 1\nItems: 0\nWords: 1,203\n"
                            "Time: 01 - 01:01:02\n"));
}

void TestTool::dumpAndPackRoundTrip() {
    // CRLF line ends and the XML declaration are included so that the byte comparison of the dump
    // shows the tool reproduces them exactly.
    const QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<TamselDUZU>\r\n"
        "  <Index HighPart=\"0\" HighChapter=\"0\" HighScene=\"0\" HighCharacter=\"0\" "
        "HighLocation=\"0\" HighItem=\"0\"/>\r\n  <Notes>w6k=</Notes>\r\n</TamselDUZU>\r\n";
    const QString xmlFile = m_dir->filePath("in.xml");
    {
        QFile f(xmlFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(xml);
    }
    const QString packed = m_dir->filePath("out.taDOC");
    QCOMPARE(tool({"pack", xmlFile, packed}).exitCode, 0);
    ProjectDocument doc;
    doc.load(packed); // the application's reader accepts it
    const Run dump = tool({"dump", packed});
    QCOMPARE(dump.exitCode, 0);
    QCOMPARE(dump.out, xml);
}

void TestTool::badInputFailsWithOneLine_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("problem");
    // @missing, @file and @out are replaced with paths in the temporary directory; a null content
    // means no input file is written at all.
    QTest::newRow("info, missing file")
        << QStringList{"info", "@missing"} << QByteArray() << "does not exist";
    QTest::newRow("info, not a project")
        << QStringList{"info", "@file"} << QByteArray("hello") << "not a zlib";
    QTest::newRow("dump, not a project")
        << QStringList{"dump", "@file"} << QByteArray("hello") << "not a zlib";
    QTest::newRow("pack, malformed xml")
        << QStringList{"pack", "@file", "@out"} << QByteArray("<a><b></a>") << "malformed";
    QTest::newRow("info, wrong arguments") << QStringList{"info"} << QByteArray() << "wrong number";
    QTest::newRow("unknown command") << QStringList{"explode"} << QByteArray() << "unknown command";
}

void TestTool::badInputFailsWithOneLine() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, content);
    QFETCH(QString, problem);
    const QString file = m_dir->filePath("input");
    // QByteArray() is null but QByteArray("hello") is not, so only the rows with content create
    // the input file.
    if (!content.isNull()) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    for (QString& a : args) {
        if (a == "@file")
            a = file;
        else if (a == "@missing")
            a = m_dir->filePath("missing.taDOC");
        else if (a == "@out")
            a = m_dir->filePath("out.taDOC");
    }
    const Run r = tool(args);
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(QString::fromUtf8(r.err).contains(problem), r.err.constData());
    QVERIFY(r.out.isEmpty());
    // Only commands given a file name are checked for naming it; the one-argument rows and pack
    // are skipped.
    if (args.size() > 1 && args[0] != "pack")
        QVERIFY(QString::fromUtf8(r.err).contains(args[1])); // names the file
    // A failed run, pack included, leaves no output file behind.
    QVERIFY(!QFile::exists(m_dir->filePath("out.taDOC")));
}

void TestTool::helpForEachCommand() {
    for (const char* c : {"info", "dump", "pack"}) {
        const Run r = tool({QString::fromLatin1(c), "--help"});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.startsWith("Usage: tamsel-tool " + QByteArray(c)));
    }
    QCOMPARE(tool({"--help"}).exitCode, 0);
}

void TestTool::fullDiskKeepsPreviousOutput_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("output");
    QTest::newRow("pack") << "pack"
                          << "in.xml"
                          << QByteArray("<TamselDUZU><Index HighPart=\"0\" HighChapter=\"0\" HighScene=\"0\" "
                                        "HighCharacter=\"0\" HighLocation=\"0\" HighItem=\"0\"/>"
                                        "<Notes>w6k=</Notes></TamselDUZU>")
                          << "out.taDOC";
    QTest::newRow("convert") << "convert"
                             << "in.txt" << QByteArray("A line of text.\nAnd another one.\n") << "out.rtf";
}

void TestTool::fullDiskKeepsPreviousOutput() {
    QFETCH(QString, command);
    QFETCH(QString, input);
    QFETCH(QByteArray, content);
    QFETCH(QString, output);
    const QString in = m_dir->filePath(input), out = m_dir->filePath(output);
    // Both the input and an earlier output are written first, and each write must store every
    // byte, so the later check can prove the tool left that output untouched.
    for (const auto& [file, bytes] :
         {std::pair{in, content}, std::pair{out, QByteArray("the previous output")}}) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    }
    // The 16-byte limit makes the tool's write fail; it must exit 1 and name both the output path
    // and the system's "File too large" reason.
    const Run r = tool({command, in, out}, 16); // room for 16 bytes only
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(out.toUtf8()) && r.err.contains("File too large"), r.err.constData());
    QFile previous(out);
    QVERIFY(previous.open(QIODevice::ReadOnly));
    QCOMPARE(previous.readAll(), QByteArray("the previous output"));
    // QDir sorts by name by default, so in.xml before out.taDOC and in.txt before out.rtf; any
    // partial or temporary file would break this exact list.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), (QStringList{input, output}));
    // The same command without the limit succeeds, which shows the failure came from the limit
    // alone.
    QCOMPARE(tool({command, in, out}).exitCode, 0); // with room the same command succeeds
}

// QTEST_GUILESS_MAIN: the tool tests need no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestTool)
#include "tst_tool.moc"
