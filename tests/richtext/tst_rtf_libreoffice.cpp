// Our RTF as another program reads it: LibreOffice converts what our writer wrote to plain
// text, which must equal our own plain text. Skips where LibreOffice is not installed.

#include "richtext/RtfWriter.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

using namespace tamsel;

class TestRtfLibreOffice : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void readsOurRtf_data();
    void readsOurRtf();

  private:
    QString m_soffice;
    QTemporaryDir m_dir;
};

// Looks for soffice on PATH. A QSKIP in initTestCase skips every row of the test, so machines
// without LibreOffice still pass.
void TestRtfLibreOffice::initTestCase() {
    m_soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (m_soffice.isEmpty()) QSKIP("LibreOffice (soffice) is not installed");
    QVERIFY(m_dir.isValid());
}

void TestRtfLibreOffice::readsOurRtf_data() {
    QTest::addColumn<QString>("html");
    // An empty document checks that LibreOffice and plainText also agree when there is no text at
    // all.
    QTest::newRow("empty") << QString();
    QTest::newRow("formatting") << QStringLiteral(
        "<p>Plain <b>bold</b> <i>italic</i> <u>under</u> <s>struck</s> <span style='color:#ff0000;"
        "background:#ffff00'>colour</span> <span style='font-family:Liberation "
        "Serif;font-size:20pt'>big</span></p>"
        "<p align=center>centred</p><p align=right>right</p><p align=justify>justified</p>"
        "<p style='margin-left:48px;text-indent:-24px'>indented</p>");
    QTest::newRow("unicode") << QString::fromUtf8(
        "<p>café € “quotes” — Привет 你好 Ελληνικά עברית العربية ไทย 😀 {braces} \\ back</p><p></p><p>x</p>");
}

void TestRtfLibreOffice::readsOurRtf() {
    QFETCH(QString, html);
    QTextDocument doc;
    doc.setHtml(html);
    // The data tag becomes the file base name, so tags must be unique and valid as file names.
    // LibreOffice names its output after the input, which gives base + ".txt".
    const QString base = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
    QFile rtf(base + ".rtf");
    QVERIFY(rtf.open(QIODevice::WriteOnly));
    QVERIFY(RtfWriter::write(doc, rtf));
    rtf.close();

    QProcess soffice;
    // A profile of its own, so the test never touches the user's.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // HOME also points into the temporary directory, so anything soffice writes under the home
    // directory stays inside it.
    env.insert(QStringLiteral("HOME"), m_dir.path());
    soffice.setProcessEnvironment(env);
    soffice.start(m_soffice, {QStringLiteral("-env:UserInstallation=") +
                                  QUrl::fromLocalFile(m_dir.filePath("profile")).toString(),
                              QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                              QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("--outdir"),
                              m_dir.path(), rtf.fileName()});
    // Allows up to two minutes, covering both the creation of the fresh profile and the
    // conversion.
    QVERIFY(soffice.waitForFinished(120000));
    QFile txt(base + ".txt");
    // If no text file appeared, soffice's standard error becomes the failure message.
    QVERIFY2(txt.open(QIODevice::ReadOnly), soffice.readAllStandardError().constData());
    QString theirs = QString::fromUtf8(txt.readAll());
    // LibreOffice's output is normalised before the comparison. A leading byte-order mark is
    // dropped, CR LF becomes LF and one final newline is removed, so only the text itself must
    // match RtfWriter::plainText.
    if (theirs.startsWith(QChar(0xFEFF))) theirs.remove(0, 1);
    theirs.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (theirs.endsWith(u'\n')) theirs.chop(1);
    QCOMPARE(theirs, RtfWriter::plainText(doc));
}

QTEST_MAIN(TestRtfLibreOffice)
#include "tst_rtf_libreoffice.moc"
