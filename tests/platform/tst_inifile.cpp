#include "platform/IniFile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tamsel;

class TestIniFile : public QObject {
    Q_OBJECT
  private slots:
    void init() { m_dir.reset(new QTemporaryDir); }
    void readingRules();
    void integerRules_data();
    void integerRules();
    void writeFormatAndOrder();
    void unchangedFileIsNotRewritten();
    void longLinesAreCut();
    void deleteEraseAndReadSection();
    void numberedLists();
    void numberedListReadsLikeLookUps();
    void damagedCountIsRewrittenAtOnce();
    void failedWriteIsReportedAndKeepsFile();
    void listFolderFiles();

  private:
    QString path(const QString& name = QStringLiteral("t.settings")) const { return m_dir->filePath(name); }
    void writeRaw(const QByteArray& bytes) {
        QFile f(path());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray readRaw() const {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestIniFile::readingRules() {
    writeRaw("[Layout]\r\nTop=10\r\nkey = spaced\r\nurl=a=b\r\n[files]\nLastProj=/home/ann/Novel.taDOC\n"
             "not an entry\n[LAYOUT]\nLeft=5\n");
    IniFile ini(path());
    QCOMPARE(ini.readInteger("layout", "TOP", 0), 10);                     // names ignore letter case
    QCOMPARE(ini.readString("Layout", "key", "def"), QString("def"));      // the key is "key " with the blank
    QCOMPARE(ini.readString("Layout", "key ", "def"), QString(" spaced")); // value keeps its leading blank
    QCOMPARE(ini.readString("Layout", "url"), QString("a=b"));             // split at the first "="
    QCOMPARE(ini.readString("Files", "LastProj"), QString("/home/ann/Novel.taDOC")); // LF-only file reads too
    QCOMPARE(ini.readInteger("Layout", "Left", 0), 5); // a repeated section merges
    QCOMPARE(ini.readString("Missing", "x", "d"), QString("d"));
    QCOMPARE(IniFile(path("absent.settings")).readInteger("a", "b", 7), 7); // a missing file reads as empty
}

void TestIniFile::integerRules_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<qint64>("expected");
    QTest::addColumn<bool>("asBool");
    QTest::newRow("decimal") << QByteArray("42") << qint64(42) << true;
    QTest::newRow("negative") << QByteArray("-3") << qint64(-3) << true;
    QTest::newRow("hex") << QByteArray("0x1F") << qint64(31) << true;
    QTest::newRow("zero is false") << QByteArray("0") << qint64(0) << false;
    QTest::newRow("any non-zero is true") << QByteArray("2") << qint64(2) << true;
    QTest::newRow("not a number gives default") << QByteArray("12abc") << qint64(-1) << true;
    QTest::newRow("empty gives default") << QByteArray("") << qint64(-1) << true;
    QTest::newRow("word True is not a number") << QByteArray("True") << qint64(-1) << true;
}

void TestIniFile::integerRules() {
    QFETCH(QByteArray, value);
    QFETCH(qint64, expected);
    QFETCH(bool, asBool);
    writeRaw("[S]\r\nK=" + value + "\r\n");
    IniFile ini(path());
    QCOMPARE(ini.readInteger("S", "K", -1), expected);
    QCOMPARE(ini.readBool("S", "K", true), asBool);
}

void TestIniFile::writeFormatAndOrder() {
    writeRaw("[Header]\r\n");
    {
        IniFile ini(path());
        ini.writeInteger("Layout", "Top", 12);
        ini.writeBool("General", "ShowTips", true);
        ini.writeBool("General", "Random", false);
        ini.writeString("Layout", "Left", "7");
        ini.writeString("Files", "LastProj", QStringLiteral("/tmp/Roman é.taDOC"));
    } // written when released
    QCOMPARE(readRaw(), QByteArray("[Layout]\r\nTop=12\r\nLeft=7\r\n\r\n"
                                   "[General]\r\nShowTips=1\r\nRandom=0\r\n\r\n"
                                   "[Files]\r\nLastProj=/tmp/Roman \xC3\xA9.taDOC\r\n\r\n"));
    // Replacing a value keeps its place; the key keeps the spelling it was first written with.
    {
        IniFile ini(path());
        ini.writeInteger("LAYOUT", "top", 99);
    }
    QVERIFY(readRaw().startsWith("[Layout]\r\nTop=99\r\nLeft=7\r\n\r\n"));
}

void TestIniFile::unchangedFileIsNotRewritten() {
    const QByteArray original("[Header]\r\n[A]\nx=1\n; comment-like line\n");
    writeRaw(original);
    {
        IniFile ini(path());
        ini.writeInteger("A", "x", 1); // same value: nothing changed
        QVERIFY(!ini.isModified());
    }
    QCOMPARE(readRaw(), original);
}

void TestIniFile::longLinesAreCut() {
    const QString longPath = QStringLiteral("/") + QString(300, QLatin1Char('p'));
    writeRaw("[Files]\r\nLastProj=" + longPath.toUtf8() + "\r\n[MRU]\r\n1=" + longPath.toUtf8() + "\r\n");
    IniFile ini(path());
    // 255 characters of the line: "LastProj=" leaves 246, "1=" leaves 253.
    QCOMPARE(ini.readString("Files", "LastProj").size(), 246);
    QCOMPARE(ini.readString("MRU", "1").size(), 253);
    ini.writeString("Files", "Other", longPath);
    QCOMPARE(ini.readString("Files", "Other").size(), 255); // written with at most 255 characters
}

void TestIniFile::deleteEraseAndReadSection() {
    writeRaw("[A]\r\nx=1\r\ny=2\r\nz=3\r\n[B]\r\nq=1\r\n[C]\r\nc=1\r\n");
    {
        IniFile ini(path());
        QCOMPARE(ini.readSection("a"), (QStringList{"x", "y", "z"}));
        ini.deleteKey("A", "Y");
        ini.eraseSection("b");
        QVERIFY(!ini.sectionExists("B"));
        ini.deleteKey("C", "c"); // leaves C empty: not written
        QVERIFY(ini.commit());
    }
    QCOMPARE(readRaw(), QByteArray("[A]\r\nx=1\r\nz=3\r\n\r\n"));
}

void TestIniFile::numberedLists() {
    writeRaw("[MRU]\r\nCount=3\r\n1=a\r\n3=c\r\nExtra=keep\r\n");
    IniFile ini(path());
    QStringList list{"existing"};
    ReadNumberedList(ini, "MRU", list);
    QCOMPARE(list, (QStringList{"existing", "a", "", "c"})); // appends; a missing key is an empty line
    QStringList damaged;
    IniFile huge(path("huge.settings"));
    huge.writeString("MRU", "Count", "2147483647");
    huge.writeString("MRU", "2", "b");
    ReadNumberedList(huge, "MRU", damaged); // a damaged Count reads what can be there, at once
    QCOMPARE(damaged, (QStringList{"", "b"}));
    // A tip file whose Count and one key were both 999999999999 once hung the reader while it
    // filled memory with empty lines: a list stops at 100,000 lines.
    IniFile hugeKey(path("hugekey.taTip"));
    hugeKey.writeString("Entry0", "Count", "999999999999");
    hugeKey.writeString("Entry0", "999999999999", "x");
    hugeKey.writeString("Entry0", "2", "b");
    QStringList capped;
    ReadNumberedList(hugeKey, "Entry0", capped);
    QCOMPARE(capped.size(), 100'000);
    QCOMPARE(capped.mid(0, 3), (QStringList{"", "b", ""}));
    WriteNumberedList(ini, "MRU", {"x", "y"});
    QCOMPARE(ini.readInteger("MRU", "Count", -1), 2);
    QCOMPARE(ini.readString("MRU", "1"), QString("x"));
    QCOMPARE(ini.readString("MRU", "2"), QString("y"));
    QVERIFY(!ini.valueExists("MRU", "3"));
    QCOMPARE(ini.readString("MRU", "Extra"), QString("keep"));
}

// The list is read in one pass over the section; it must still read each line as a look-up
// by name would: the first of repeated keys, letter case of the section aside, "01" no line.
void TestIniFile::numberedListReadsLikeLookUps() {
    writeRaw("[mru]\r\nCount=4\r\n2=first\r\n01=not one\r\n2=second\r\n4=d\r\n[MRU]\r\n1=later\r\n");
    IniFile ini(path());
    QStringList list;
    ReadNumberedList(ini, "MRU", list);
    QCOMPARE(list, (QStringList{"later", "first", "", "d"}));
}

void TestIniFile::damagedCountIsRewrittenAtOnce() {
    // Count 2147483647 once meant two billion key deletions: minutes on every load and save.
    writeRaw("[MRU]\r\nCount=2147483647\r\n1=a\r\n2=b\r\n900=c\r\n01=d\r\nExtra=keep\r\n");
    IniFile ini(path());
    WriteNumberedList(ini, "MRU", {"x"});
    // The old lines 1 … Count go; keys that are no line number stay.
    QCOMPARE(ini.readSection("MRU"), (QStringList{"Count", "01", "Extra", "1"}));
    QCOMPARE(ini.readInteger("MRU", "Count", -1), 1);
    QCOMPARE(ini.readString("MRU", "1"), QString("x"));
}

void TestIniFile::failedWriteIsReportedAndKeepsFile() {
    const QByteArray original("[Layout]\r\nTop=1\r\n\r\n");
    writeRaw(original);
    IniFile ini(path());
    ini.writeInteger("Layout", "Top", 2);
    {
        test::FullDisk full(m_dir->path());
        QVERIFY(!ini.commit());
    }
    QVERIFY2(ini.errorString().contains("File too large"), qPrintable(ini.errorString()));
    QCOMPARE(readRaw(), original);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"t.settings"});
    QVERIFY(ini.commit()); // written once there is room again
    QVERIFY(readRaw().contains("Top=2"));
}

void TestIniFile::listFolderFiles() {
    QDir dir(m_dir->path());
    for (const char* name : {"one.taQuick", "two.TAQUICK", "three.rtf"}) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QVERIFY(dir.mkdir("sub.taQuick")); // a folder matching the mask is not a file
    QVERIFY(dir.mkpath("deeper"));
    QFile nested(dir.filePath("deeper/inner.taQuick"));
    QVERIFY(nested.open(QIODevice::WriteOnly));

    QStringList list{"kept"};
    QVERIFY(ListFolderFiles(m_dir->path(), "*.taQuick", list));
    QCOMPARE(list.takeFirst(), QString("kept")); // appended after what the list held
    list.sort();
    const QString base = m_dir->path() + '/';
    QCOMPARE(list, (QStringList{base + "one.taQuick", base + "two.TAQUICK"}));

    QStringList missing{"stale"};
    QVERIFY(!ListFolderFiles(m_dir->filePath("nope"), "*.rtf", missing));
    QVERIFY(missing.isEmpty());
}

QTEST_APPLESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
