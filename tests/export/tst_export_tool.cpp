// tamsel-tool export: formats from the extension or --format, a Part or Chapter by its
// position, the settings file's options, and errors as the other commands give them.

#include "export/ExportFixture.h"
#include "export/ExportOptions.h"
#include "platform/IniFile.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace tamsel;
using namespace tamsel::test;

namespace {

// exitCode stays -1 until the tool runs; tool() sets it to -2 when the process does not end
// normally.
struct Run {
    int exitCode = -1;
    QString out, err;
};

// Starts the binary at the path given by the TAMSEL_TOOL_PATH build macro, waits up to 60 seconds,
// and collects both output streams as UTF-8.
Run tool(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(TAMSEL_TOOL_PATH), args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// An unreadable file yields an empty string, so the contains() checks fail instead of the test
// stopping.
QString readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class TestExportTool : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void exportsByExtensionAndFormat();
    void partAndChapterByPosition();
    void usesTheSettingsFile();
    void errors_data();
    void errors();

  private:
    // Kept for the whole class, so the settings file written in usesTheSettingsFile is the one the
    // tool reads.
    TempProfile m_profile; // the tool reads its settings file from here
    QTemporaryDir m_dir;
    QString m_project;
};

// Adds scene 15 to Chapter 10 with RTF whose braces are never closed. The Tree element is written
// again so the saved outline includes it.
void TestExportTool::initTestCase() {
    ExportFixture f;
    f.scene(15, 10, "Broken", TreeImage::Scene, QByteArray("{\\rtf1\\ansi {\\b Recovered words"));
    f.doc.putRecord(WriteTreeElement(f.nodes, QStringLiteral("Tree")));
    m_project = m_dir.filePath("Novel.taDOC");
    f.doc.save(m_project, {});
}

void TestExportTool::exportsByExtensionAndFormat() {
    const QString md = m_dir.filePath("novel.md");
    // No --format is given, so the format comes from the .md extension.
    Run r = tool({"export", m_project, md});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(readText(md).contains(QLatin1String("**bold**")));
    // A damaged scene is exported as far as it reads, and named.
    QVERIFY(readText(md).contains(QLatin1String("Recovered words")));
    QVERIFY2(r.err.contains(QLatin1String("\"Broken\"")), qPrintable(r.err));

    const QString out = m_dir.filePath("novel.book");
    // The .book extension names no format, so --format decides it; the format name is accepted in
    // capitals.
    r = tool({"export", m_project, out, "--format", "EPUB"});
    QCOMPARE(r.exitCode, 0);
    QFile epub(out);
    QVERIFY(epub.open(QIODevice::ReadOnly));
    // A zip local file header is 30 bytes, so bytes 30 to 57 hold the first entry's 8-byte name
    // and its 20 bytes of stored content. EPUB requires this uncompressed mimetype entry first.
    QCOMPARE(epub.read(58).mid(30), QByteArray("mimetypeapplication/epub+zip"));
}

void TestExportTool::partAndChapterByPosition() {
    const QString txt = m_dir.filePath("part.txt");
    // Positions count from 1: Part 2 is "Part Two", whose only scene holds "Last scene", and Part
    // One's text stays out.
    QCOMPARE(tool({"export", m_project, txt, "--part", "2"}).exitCode, 0);
    QVERIFY(readText(txt).contains(QLatin1String("Last scene")));
    QVERIFY(!readText(txt).contains(QLatin1String("Café at dawn")));
    // The second Chapter is "Hidden": asked for by name, it is exported despite its flag.
    QCOMPARE(tool({"export", m_project, txt, "--chapter", "2"}).exitCode, 0);
    // After trimming, only the scene text is left, with no heading for the Chapter.
    QCOMPARE(readText(txt).trimmed(), QStringLiteral("HIDDEN CHAPTER TEXT"));
}

void TestExportTool::usesTheSettingsFile() {
    {
        IniFile ini(m_profile.file("TamselDUZU.settings"));
        ExportOptions o;
        o.rtfSeparator = QStringLiteral("~~ break ~~");
        o.rtfChapter.include = true;
        o.toIni(ini);
    }
    const QString txt = m_dir.filePath("with-settings.txt");
    QCOMPARE(tool({"export", m_project, txt}).exitCode, 0);
    const QString text = readText(txt);
    // "\nArrival\n" shows a Chapter title on a line of its own, which rtfChapter.include turns on.
    QVERIFY2(text.contains(QLatin1String("~~ break ~~")) && text.contains(QLatin1String("\nArrival\n")),
             qPrintable(text));
    // Removed afterwards, so the tests that follow run with default options.
    QFile::remove(m_profile.file("TamselDUZU.settings"));
}

void TestExportTool::errors_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("no extension") << QStringList{"PROJECT", "out"} << "names no format";
    QTest::newRow("bad format") << QStringList{"PROJECT", "out.txt", "--format", "pdf"} << "unknown format";
    QTest::newRow("no such part") << QStringList{"PROJECT", "out.txt", "--part", "9"} << "has no Part 9";
    QTest::newRow("part and chapter")
        << QStringList{"PROJECT", "out.txt", "--part", "1", "--chapter", "1"} << "either --part or --chapter";
    QTest::newRow("bad number") << QStringList{"PROJECT", "out.txt", "--chapter", "x"} << "needs a number";
    QTest::newRow("missing project") << QStringList{"missing.taDOC", "out.txt"} << "missing.taDOC";
    QTest::newRow("folder missing") << QStringList{"PROJECT", "/nonexistent-folder/out.txt"}
                                    << "could not be written";
    QTest::newRow("one file") << QStringList{"PROJECT"} << "wrong number of arguments";
    QTest::newRow("onto the project")
        << QStringList{"PROJECT", "PROJECT", "--format", "txt"} << "is a project file";
}

void TestExportTool::errors() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    // PROJECT is a placeholder in the table rows, replaced here with the saved project's path.
    args.replaceInStrings(QStringLiteral("PROJECT"), m_project);
    args.prepend(QStringLiteral("export"));
    // The relative names "out" and "out.txt" resolve against m_dir, where the last check looks for
    // them.
    QDir::setCurrent(m_dir.path());
    const Run r = tool(args);
    QCOMPARE(r.exitCode, 1);
    // Qt may note its runtime folder first; the usage may follow.
    const QStringList lines = r.err.split(u'\n');
    QVERIFY2(std::any_of(lines.cbegin(), lines.cend(),
                         [&](const QString& l) {
                             return l.startsWith(QLatin1String("tamsel-tool: ")) && l.contains(message);
                         }),
             qPrintable(r.err));
    // Whatever the error, no output file may be left behind.
    QVERIFY(!QFile::exists(m_dir.filePath("out.txt")) && !QFile::exists(m_dir.filePath("out")));
}

QTEST_MAIN(TestExportTool)
#include "tst_export_tool.moc"
