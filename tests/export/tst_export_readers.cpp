// Our outputs as other programs read them: LibreOffice turns the DOCX, ODT and RTF exports into
// text that matches our plain-text export, and epubcheck finds no error in the EPUB. Skips
// where a program is not installed (./test.sh installs both).

#include "export/ExportFixture.h"
#include "export/Exporter.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace tamsel;
using namespace tamsel::test;

namespace {

ExportOptions options() {
    ExportOptions o;
    o.rtfSeparator = o.epubSeparator = QStringLiteral("* * *");
    o.rtfPart = {true, true, false, false};
    o.rtfChapter = {true, false, true, true};
    o.epubPartHeadings = o.epubChapterHeadings = true;
    return o;
}

// Non-empty lines, trimmed, list bullets and numbers left out (each program marks them its
// own way).
QStringList lines(QString text) {
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    QStringList out;
    for (QString line : text.split(QRegularExpression(QStringLiteral("\r?\n")))) {
        line = line.trimmed();
        line.remove(QRegularExpression(QStringLiteral("^(\u2022|\u25cf|[0-9]+\\.)\\s*")));
        if (!line.isEmpty()) out << line;
    }
    return out;
}

} // namespace

class TestExportReaders : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void libreOfficeReadsOurDocuments_data();
    void libreOfficeReadsOurDocuments();
    void epubcheckFindsNoErrors();

  private:
    QString write(ExportFormat format, bool manuscript = false);
    QTemporaryDir m_dir;
    ExportFixture m_project;
    QString m_converted; // the folder of LibreOffice's text files; empty when it is not installed
    QString m_log;
};

QString TestExportReaders::write(ExportFormat format, bool manuscript) {
    ExportRequest r;
    r.format = format;
    r.options = options();
    r.options.manuscriptFormat = manuscript;
    r.now = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC);
    // LibreOffice names each text file after its input: every output has a name of its own.
    const QString ext = ExtensionOf(format);
    r.path = m_dir.filePath(
        QStringLiteral("novel-%1%2.%1").arg(ext, manuscript ? QStringLiteral("-ms") : QString()));
    ExportManuscript(m_project.doc, m_project.nodes, r);
    return r.path;
}

void TestExportReaders::initTestCase() {
    QVERIFY(m_dir.isValid());
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) return;
    const QStringList files = {write(ExportFormat::Docx), write(ExportFormat::Docx, true),
                               write(ExportFormat::Odt), write(ExportFormat::Rtf)};
    // One LibreOffice start for every file, with a profile of its own.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_dir.path());
    p.setProcessEnvironment(env);
    m_converted = m_dir.filePath("txt");
    p.start(soffice,
            QStringList{QStringLiteral("-env:UserInstallation=") +
                            QUrl::fromLocalFile(m_dir.filePath("profile")).toString(),
                        QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                        QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("--outdir"), m_converted} +
                files);
    QVERIFY(p.waitForFinished(240000));
    m_log = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
}

void TestExportReaders::libreOfficeReadsOurDocuments_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("docx") << "novel-docx";
    QTest::newRow("docx manuscript") << "novel-docx-ms";
    QTest::newRow("odt") << "novel-odt";
    QTest::newRow("rtf") << "novel-rtf";
}

void TestExportReaders::libreOfficeReadsOurDocuments() {
    QFETCH(QString, name);
    if (m_converted.isEmpty()) QSKIP("LibreOffice (soffice) is not installed");
    QFile txt(QStringLiteral("%1/%2.txt").arg(m_converted, name));
    QVERIFY2(txt.open(QIODevice::ReadOnly), qPrintable(m_log));
    const QStringList theirs = lines(QString::fromUtf8(txt.readAll()));
    QFile plain(write(ExportFormat::Text));
    QVERIFY(plain.open(QIODevice::ReadOnly));
    QStringList ours = lines(QString::fromUtf8(plain.readAll()));
    if (name.endsWith(u"-ms")) {
        // A submission's first page: name and length on one line, the contact lines, then the
        // title in capitals and the byline; the text as in any other export.
        QCOMPARE(ours.mid(0, 4),
                 QStringList({"Café Novel", "Zoë Writer", "zoe@example.org", "https://example.org"}));
        ours = QStringList({"Zoë Writer\tAbout 23 words", "zoe@example.org", "https://example.org",
                            "CAFÉ NOVEL", "by Zoë Writer"}) +
               ours.mid(4);
    }
    if (theirs != ours) qWarning() << theirs << ours;
    QCOMPARE(theirs, ours);
}

void TestExportReaders::epubcheckFindsNoErrors() {
    // The Debian package installs a jar, which not every system can run directly.
    const QString jar = QStringLiteral("/usr/share/java/epubcheck.jar");
    const QString java = QStandardPaths::findExecutable(QStringLiteral("java"));
    if (!QFile::exists(jar) || java.isEmpty()) QSKIP("epubcheck is not installed");
    const QString epub = write(ExportFormat::Epub);
    QProcess p;
    p.start(java, {QStringLiteral("-jar"), jar, epub});
    QVERIFY(p.waitForFinished(240000));
    const QString report = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
    QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, qPrintable(report));
    QVERIFY2(!report.contains(QLatin1String("ERROR")) && !report.contains(QLatin1String("FATAL")),
             qPrintable(report));
}

QTEST_MAIN(TestExportReaders)
#include "tst_export_readers.moc"
