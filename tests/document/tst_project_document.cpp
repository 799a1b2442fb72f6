/*
 * Checks ProjectDocument and its helpers end to end. A project is an XML tree of records under a
 * TamselDUZU root, saved as one zlib stream with CR LF line ends and two-space indentation.
 * Loading inflates the stream under a size limit and then parses it under a depth limit. save
 * rebuilds the Index and Playlist records from its options, leaves the old file and no temporary
 * behind when it fails, and may copy the result into a backup folder, while a failed load changes
 * nothing. Record lookup, Base64 text, strict attribute readers, day dates and the scene totals
 * are pinned as well.
 */
#include "document/ProjectDocument.h"
#include "document/ProjectError.h"
#include "document/Values.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <zlib.h>

using namespace tamsel;
using namespace tamsel::test;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file and an empty one
// compare equal.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// On failure, QVERIFY returns only from this helper. The failure is recorded, but the calling test
// goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A small project with one of each kind of value.
ProjectDocument sampleProject() {
    // HighPart 3 is the value the failed-load tests check is left unchanged.
    ProjectDocument doc;
    doc.HighPart = 3;
    doc.HighCharacter = 2;
    auto scene = std::make_unique<XmlElement>(QStringLiteral("Scene3"));
    // The title mixes an apostrophe, accents, an ampersand, quotes and angle brackets, all stored
    // through SetTextAttr's encoding.
    SetTextAttr(*scene, QStringLiteral("Title"), QStringLiteral("L'été & \"Ångström\" <b>"));
    scene->setAttribute(QStringLiteral("Unused"), BoolText(true));
    // RTF bytes with an escaped é and raw bytes above 0x7F, carried as Base64 text.
    SetBase64Text(*scene->appendChild(QStringLiteral("Content")), "{\\rtf1 caf\\'e9 \xF0\x9F\x98\x80}");
    XmlElement* stats = scene->appendChild(QStringLiteral("Stats"));
    // Stats gets integer WordCount and Time attributes.
    stats->setAttribute(QStringLiteral("WordCount"), 1200);
    stats->setAttribute(QStringLiteral("Time"), 600);
    doc.putRecord(std::move(scene));
    auto ch = std::make_unique<XmlElement>(QStringLiteral("Char0"));
    SetTextAttr(*ch, QStringLiteral("Name"), QStringLiteral("Zoë"));
    doc.putRecord(std::move(ch));
    return doc;
}

// A zlib stream of `mebibytes` MiB of zero bytes, cut off before its end. After a full flush
// the compressor starts afresh, so every further MiB compresses to the same bytes and the
// stream is built from two compressed pieces, not from gigabytes of input.
QByteArray unendedZeros(int mebibytes) {
    // Zero-initialising leaves zalloc, zfree and opaque null, which makes zlib use its default
    // allocator.
    z_stream zs{};
    deflateInit(&zs, 9);
    const QByteArray zeros(1 << 20, '\0');
    const auto piece = [&] {
        // deflateBound covers one MiB of input, and the extra 64 bytes leave room for what the
        // full flush adds.
        QByteArray out(qsizetype(deflateBound(&zs, uLong(zeros.size()))) + 64, Qt::Uninitialized);
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
        zs.avail_in = uInt(zeros.size());
        zs.next_out = reinterpret_cast<Bytef*>(out.data());
        zs.avail_out = uInt(out.size());
        deflate(&zs, Z_FULL_FLUSH);
        // Trims the buffer to the bytes deflate actually produced.
        out.resize(out.size() - qsizetype(zs.avail_out));
        return out;
    };
    QByteArray stream = piece(); // with the zlib header
    const QByteArray repeated = piece();
    deflateEnd(&zs);
    // The first MiB is already in the stream, so the loop adds mebibytes − 1 copies. No Z_FINISH
    // is ever passed, so the stream has no trailer.
    for (int i = 1; i < mebibytes; ++i)
        stream += repeated;
    return stream;
}

QByteArray nested(int depth) {
    // Writes depth opening tags and then depth closing ones; for example, depth 3 gives
    // <a><a><a></a></a></a>.
    return QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth);
}

} // namespace

class TestProjectDocument : public QObject {
    Q_OBJECT
  private slots:
    // QTest calls init before each test function, so each one gets a fresh temporary directory,
    // and the previous one is deleted by the reset.
    void init() { m_dir.reset(new QTemporaryDir); }
    void serialisedLayout();
    void saveLoadRoundTrip();
    void largeProjectLoadsWhole();
    void indexAndPlaylistAreRebuilt();
    void otherCompressionAndLineEndsLoadIdentically();
    void badFilesAreReportedAndChangeNothing_data();
    void badFilesAreReportedAndChangeNothing();
    void unreadableDayIsNoDayNotAnError();
    void failedWriteReportsAndKeepsOldFile();
    void backupCopyGoesToBlackbox();
    void fullDiskKeepsProjectAndBackup_data();
    void fullDiskKeepsProjectAndBackup();
    void recordIndexFollowsEveryChange();
    void base64Elements();
    void strictValues_data();
    void strictValues();
    void dayDates_data();
    void dayDates();
    void projectTotals();
    void totalsFollowEveryChangeOfARecord();
    void deepNestingIsRefusedNotACrash();
    void deepTreesNeedNoStack();
    void textInManyPieces();
    void parsedTextAndAttributes_data();
    void parsedTextAndAttributes();
    void malformedXmlNamesItsPlace_data();
    void malformedXmlNamesItsPlace();
    void inflatedSizeIsLimited_data();
    void inflatedSizeIsLimited();
    void hugeInflationIsRefusedBeforeTheEnd();

  private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestProjectDocument::serialisedLayout() {
    auto root = ElementFromXml(
        "<TamselDUZU><Tree><Settings Count=\"1\"/><Tree0 Text=\"A &amp; &quot;B&quot; &lt;C&gt; é\"/>"
        "</Tree><Notes>QUJD</Notes><Empty/></TamselDUZU>");
    // The output starts with an XML declaration, ends every line with CR LF and indents two spaces
    // per level. It writes é as raw UTF-8, keeps &, quotes and angle brackets escaped in
    // attributes, and self-closes childless elements.
    QCOMPARE(SerializeXml(*root),
             QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                        "<TamselDUZU>\r\n"
                        "  <Tree>\r\n"
                        "    <Settings Count=\"1\"/>\r\n"
                        "    <Tree0 Text=\"A &amp; &quot;B&quot; &lt;C&gt; \xC3\xA9\"/>\r\n"
                        "  </Tree>\r\n"
                        "  <Notes>QUJD</Notes>\r\n"
                        "  <Empty/>\r\n"
                        "</TamselDUZU>\r\n"));
}

void TestProjectDocument::saveLoadRoundTrip() {
    ProjectDocument doc = sampleProject();
    // The save options, as read back below, are: day-count date, day-count words, goal words,
    // playlist lines and a backup folder, which is left empty here.
    doc.save(path("Novel.taDOC"), {QDate(2026, 3, 4), 1000, 50000, {"/music/a.mp3", "/music/b é.mp3"}, {}});
    // A successful save also makes the target the document's file name.
    QCOMPARE(doc.ProjectFileName, path("Novel.taDOC"));

    ProjectDocument loaded;
    loaded.load(path("Novel.taDOC"));
    // Equality holds although save rebuilt Index and added Playlist, because saving changed doc's
    // own tree in the same way.
    QVERIFY(loaded.ProjectRoot().equals(doc.ProjectRoot()));
    QCOMPARE(loaded.HighPart, 3);
    QCOMPARE(loaded.HighCharacter, 2);
    QCOMPARE(loaded.ProjectFileName, path("Novel.taDOC"));
    QCOMPARE(loaded.dayCountDate, QDate(2026, 3, 4));
    QCOMPARE(loaded.dayCountWords, 1000);
    QCOMPARE(loaded.goalWords.value_or(-1), 50000);
    const XmlElement* scene = loaded.record(u"Scene3");
    QVERIFY(scene);
    QCOMPARE(TextAttr(*scene, u"Title"), QStringLiteral("L'été & \"Ångström\" <b>"));
    QByteArray content;
    Base64ElementToStream(*scene->firstChild(u"Content"), content);
    QCOMPARE(content, QByteArray("{\\rtf1 caf\\'e9 \xF0\x9F\x98\x80}"));
    QByteArray playlist;
    Base64ElementToStream(*loaded.record(u"Playlist"), playlist);
    QCOMPARE(BytesToLines(playlist), (QStringList{"/music/a.mp3", "/music/b é.mp3"}));

    // The file is one zlib stream at the highest level: header 0x78 0xDA.
    const QByteArray raw = readFile(path("Novel.taDOC"));
    QCOMPARE(raw.left(2), QByteArray("\x78\xDA"));
}

void TestProjectDocument::largeProjectLoadsWhole() {
    // Megabytes of text and many records: the loader gives the XML back to the system while it
    // parses, and nothing it still needs may go with it.
    ProjectDocument doc = sampleProject();
    // Three MiB of random bytes barely compress, so both the file and its XML run to megabytes.
    QByteArray rtf(3 << 20, Qt::Uninitialized);
    for (char& c : rtf)
        c = char(QRandomGenerator::global()->bounded(256));
    for (int i = 0; i < 2000; ++i) {
        auto scene = std::make_unique<XmlElement>(QStringLiteral("Scene%1").arg(100 + i));
        SetTextAttr(*scene, QStringLiteral("Title"), QStringLiteral("Scène %1").arg(i));
        // Scene1100 gets the whole 3 MiB, and every other scene gets a 100-byte slice starting at
        // its loop index.
        SetBase64Text(*scene->appendChild(QStringLiteral("Content")), i == 1000 ? rtf : rtf.mid(i, 100));
        doc.putRecord(std::move(scene));
    }
    doc.save(path("Large.taDOC"), {});

    ProjectDocument loaded;
    loaded.load(path("Large.taDOC"));
    QVERIFY(loaded.ProjectRoot().equals(doc.ProjectRoot()));
    QByteArray content;
    Base64ElementToStream(*loaded.record(u"Scene1100")->firstChild(u"Content"), content);
    // Checks the decoded bytes of the largest record directly, beyond the tree comparison.
    QCOMPARE(content, rtf);
}

void TestProjectDocument::indexAndPlaylistAreRebuilt() {
    ProjectDocument doc = DocumentFromXml(
        "<TamselDUZU><Index Legacy=\"x\" HighItem=\"1\" HighPart=\"1\" HighChapter=\"0\" HighScene=\"0\" "
        "HighCharacter=\"0\" "
        "HighLocation=\"0\"><Old/></Index><Playlist>AAAA</Playlist><Char0/></TamselDUZU>");
    // A counter set on the document, and not the one in the file, must be what save writes.
    doc.HighPart = 7;
    // Day-count words 5 and goal words 9, with an empty playlist.
    doc.save(path("p.taDOC"), {QDate(2026, 1, 2), 5, 9, {}, {}});
    const XmlElement& root = doc.ProjectRoot();
    QCOMPARE(root.childAt(0)->name(), QString("Index")); // replaced in place, not appended
    const XmlElement* index = doc.record(u"Index");
    QStringList names;
    for (const XmlAttribute& a : index->attributes())
        names << a.name;
    // The Legacy attribute is dropped, and the counters are rewritten in this fixed order.
    QCOMPARE(names, (QStringList{"HighPart", "HighChapter", "HighScene", "HighCharacter", "HighLocation",
                                 "HighItem"}));
    QCOMPARE(index->attribute(u"HighPart"), QString("7"));
    QCOMPARE(index->childCount(), 2); // only DayCount and Goals survive
    QCOMPARE(index->childAt(0)->name(), QString("DayCount"));
    QCOMPARE(index->childAt(0)->attribute(u"Count"), QString("5"));
    QCOMPARE(ParseDayDate(index->childAt(0)->attribute(u"Day")), QDate(2026, 1, 2));
    // The second child holds the goal words, 9.
    QCOMPARE(index->childAt(1)->attribute(u"Count"), QString("9"));
    const XmlElement* playlist = doc.record(u"Playlist");
    QCOMPARE(root.indexOf(playlist), 1);
    QVERIFY(playlist->text().isEmpty()); // empty list, empty element
    QByteArray lines("untouched");
    Base64ElementToStream(*playlist, lines);
    // Base64ElementToStream on empty text leaves the target as it was instead of clearing it.
    QCOMPARE(lines, QByteArray("untouched"));
}

void TestProjectDocument::otherCompressionAndLineEndsLoadIdentically() {
    ProjectDocument reference = sampleProject();
    reference.save(path("ref.taDOC"), {});
    const QByteArray xml = reference.toXml();
    QByteArray lf = xml;
    lf.replace("\r\n", "\n");
    QByteArray flat = xml;
    flat.replace("\r\n", "");
    // Removing double spaces strips the indentation. The sample has no value containing two spaces
    // in a row, so only layout changes.
    flat.replace("  ", "");
    // Pairs of XML text and compression level: the saved CR LF text, LF only, no line ends or
    // indentation, and LF again at another level.
    const QList<QPair<QByteArray, int>> variants{{xml, 1}, {lf, 6}, {flat, 0}, {lf, 9}};
    for (const auto& [text, level] : variants) {
        ProjectDocument loaded;
        loaded.load(WriteProjectFile(path("v.taDOC"), text, level));
        // Layout whitespace must vanish on parsing, or the flat variant would not equal the
        // reference.
        QVERIFY(loaded.ProjectRoot().equals(reference.ProjectRoot()));
    }
}

void TestProjectDocument::badFilesAreReportedAndChangeNothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("compress");
    QTest::addColumn<QString>("problem");
    // A null array writes no file at all. The empty-file row uses a non-null empty array, so a
    // zero-byte file exists.
    QTest::newRow("missing file") << QByteArray() << false << "does not exist";
    QTest::newRow("empty file") << QByteArray("") << false << "empty";
    QTest::newRow("not zlib") << QByteArray("PK\x03\x04 this is a zip") << false << "not a zlib stream";
    QTest::newRow("plain xml") << QByteArray("<TamselDUZU/>") << false << "not a zlib stream";
    // Compressed rows get past inflation, so the failure comes from the XML or the Index checks.
    QTest::newRow("malformed xml") << QByteArray("<TamselDUZU><Index></TamselDUZU>") << true << "malformed";
    QTest::newRow("no document element") << QByteArray("<?xml version=\"1.0\"?>") << true << "malformed";
    QTest::newRow("missing Index") << QByteArray("<TamselDUZU><Tree/></TamselDUZU>") << true << "\"Index\"";
    QTest::newRow("non-numeric counter")
        << QByteArray(
               "<TamselDUZU><Index HighPart=\"x1\" HighChapter=\"0\" HighScene=\"0\" HighCharacter=\"0\" "
               "HighLocation=\"0\" HighItem=\"0\"/></TamselDUZU>")
        << true << "\"x1\"";
    // An absent counter is named in the message by its attribute.
    QTest::newRow("missing counter") << QByteArray("<TamselDUZU><Index HighPart=\"1\"/></TamselDUZU>") << true
                                     << "HighChapter";
}

void TestProjectDocument::badFilesAreReportedAndChangeNothing() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, compress);
    QFETCH(QString, problem);
    const QString file = path("Bad.taDOC");
    if (compress)
        WriteProjectFile(file, bytes);
    else if (!bytes.isNull())
        writeFile(file, bytes);
    // Snapshot of the file's bytes, compared at the end to show that load does not write the file.
    const QByteArray onDisk = readFile(file);

    ProjectDocument doc = sampleProject();
    doc.ProjectFileName = QStringLiteral("/elsewhere/Good.taDOC");
    // Deep copy of the tree, compared after the failed load.
    const auto before = doc.ProjectRoot().clone();
    try {
        doc.load(file);
        QFAIL("the load should have failed");
    } catch (const ProjectError& e) {
        QVERIFY2(e.message().contains(problem), qPrintable(e.message()));
        QVERIFY2(e.message().contains(file), qPrintable(e.message())); // names the file
    }
    // A failed load leaves the tree, the file name and the counters as they were.
    QVERIFY(doc.ProjectRoot().equals(*before));
    QCOMPARE(doc.ProjectFileName, QString("/elsewhere/Good.taDOC"));
    QCOMPARE(doc.HighPart, 3);
    QCOMPARE(readFile(file), onDisk);
}

void TestProjectDocument::unreadableDayIsNoDayNotAnError() {
    const QString file = WriteProjectFile(
        path("d.taDOC"),
        "<TamselDUZU><Index HighPart=\"2\" HighChapter=\"0\" HighScene=\"0\" HighCharacter=\"0\" "
        "HighLocation=\"0\" HighItem=\"0\"><DayCount Day=\"Donnerstag\" Count=\"12\"/></Index></TamselDUZU>");
    ProjectDocument doc;
    doc.load(file);
    // A DayCount element exists, so hasDayCount is set. Its day text is not a date, so the date is
    // invalid, yet the count still reads 12.
    QVERIFY(doc.hasDayCount);
    QVERIFY(!doc.dayCountDate.isValid());
    QCOMPARE(doc.dayCountWords, 12);
    // There is no Goals child, so goalWords stays empty.
    QVERIFY(!doc.goalWords.has_value());
}

void TestProjectDocument::failedWriteReportsAndKeepsOldFile() {
    ProjectDocument doc = sampleProject();
    FailingDevice full(100);
    // writeTo reports a device failure as a ProjectError.
    QVERIFY_THROWS_EXCEPTION(ProjectError, doc.writeTo(full));

    const QString file = path("Keep.taDOC");
    doc.save(file, {});
    const QByteArray good = readFile(file);
    // A save that cannot complete (here: the target is not writable as a file) leaves the old one.
    QVERIFY(QDir(m_dir->path()).mkdir("Folder.taDOC"));
    // Saving onto a directory fails, and the document keeps its earlier file name.
    QVERIFY_THROWS_EXCEPTION(ProjectError, doc.save(path("Folder.taDOC"), {}));
    QCOMPARE(doc.ProjectFileName, file);
    QVERIFY_THROWS_EXCEPTION(ProjectError, doc.save(path("no/such/folder/x.taDOC"), {}));
    QCOMPARE(readFile(file), good);
    // QDir::Files lists only files, so the directory Folder.taDOC is left out.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"Keep.taDOC"}); // no temporary left over
}

void TestProjectDocument::backupCopyGoesToBlackbox() {
    QDir root(m_dir->path());
    QVERIFY(root.mkpath("BlackBox") && root.mkpath("a") && root.mkpath("b"));
    const QString blackBox = path("BlackBox") + '/';
    ProjectDocument first = sampleProject();
    // The backup path is the folder string followed by the project's file name, so the folder is
    // passed with its trailing '/'.
    auto outcome = first.save(path("a/Novel.taDOC"), {QDate(2026, 2, 3), 0, 0, {}, blackBox});
    QCOMPARE(outcome.backupPath, blackBox + "Novel.taDOC");
    QCOMPARE(readFile(outcome.backupPath), readFile(path("a/Novel.taDOC")));

    ProjectDocument second; // same file name in another folder: the later save wins
    // The same file name saved from folder b overwrites the backup of folder a's project.
    second.save(path("b/Novel.taDOC"), {QDate(2026, 2, 3), 0, 0, {}, blackBox});
    QCOMPARE(readFile(blackBox + "Novel.taDOC"), readFile(path("b/Novel.taDOC")));

    // A backup folder that does not exist.
    outcome = second.save(path("c.taDOC"), {QDate(2026, 2, 3), 0, 0, {}, path("missing") + '/'});
    QVERIFY(!outcome.backupError.isEmpty()); // reported, while the project itself is saved
    QVERIFY(QFile::exists(path("c.taDOC")));
}

void TestProjectDocument::fullDiskKeepsProjectAndBackup_data() {
    QTest::addColumn<QString>("fullFolder"); // under the test folder
    QTest::addColumn<int>("noteBytes");      // random bytes in the project: about its compressed size
    QTest::addColumn<bool>("projectSaved");
    // Qt buffers 16 KB of a file: smaller outputs fail only in the final flush.
    QTest::newRow("small project, its disk full") << "a" << 0 << false;
    // 8000 random bytes compress to about 8 KB, still under the 16 KB buffer, so this save also
    // fails only at the final flush.
    QTest::newRow("8 KB project, its disk full") << "a" << 8000 << false;
    // 40000 bytes pass the buffer, so the write fails before the final flush.
    QTest::newRow("large project, its disk full") << "a" << 40000 << false;
    // Only the backup folder is full, so the project saves and the backup fails.
    QTest::newRow("Blackbox disk full") << "BlackBox" << 8000 << true;
}

void TestProjectDocument::fullDiskKeepsProjectAndBackup() {
    QFETCH(QString, fullFolder);
    QFETCH(int, noteBytes);
    QFETCH(bool, projectSaved);
    QDir root(m_dir->path());
    QVERIFY(root.mkpath("BlackBox") && root.mkpath("a"));
    const QString file = path("a/Novel.taDOC");
    const QString blackBox = path("BlackBox") + '/';
    ProjectDocument doc = sampleProject();
    // A first, undisturbed save gives an old project and backup to compare against.
    QVERIFY(doc.save(file, {QDate(2026, 1, 1), 0, 0, {}, blackBox}).backupError.isEmpty());
    const QByteArray oldProject = readFile(file);
    const QByteArray oldBackup = readFile(blackBox + "Novel.taDOC");
    QCOMPARE(oldBackup, oldProject);

    QByteArray noise(noteBytes, Qt::Uninitialized);
    for (char& c : noise)
        c = char(QRandomGenerator::global()->generate());
    auto notesRecord = std::make_unique<XmlElement>(QStringLiteral("Notes"));
    SetBase64Text(*notesRecord, noise);
    // Notes is a new record and is appended. Its random bytes make the compressed file about
    // noteBytes larger.
    doc.putRecord(std::move(notesRecord));
    ProjectDocument::SaveOutcome outcome;
    {
        // FullDisk lives only in this block, so the reads and the reload below run after it is
        // destroyed.
        FullDisk full(path(fullFolder));
        try {
            outcome = doc.save(file, {QDate(2026, 1, 2), 0, 0, {}, blackBox});
            // Reached only if save returned, so a row that expects failure fails here.
            QVERIFY(projectSaved);
        } catch (const ProjectError& e) {
            QVERIFY2(!projectSaved, qPrintable(e.message()));
            QVERIFY2(e.message().contains("File too large") && e.message().contains(file),
                     qPrintable(e.message()));
        }
    }
    // The backup keeps its old bytes whether the project write or the backup write failed.
    QCOMPARE(readFile(blackBox + "Novel.taDOC"), oldBackup); // the previous copy is whole
    if (projectSaved) {
        QVERIFY2(outcome.backupError.contains("File too large"), qPrintable(outcome.backupError));
        ProjectDocument reread;
        reread.load(file);
        QByteArray notes;
        Base64ElementToStream(*reread.record(u"Notes"), notes);
        QCOMPARE(notes, noise);
    } else {
        QCOMPARE(readFile(file), oldProject);
    }
    // No temporary file is left behind.
    QCOMPARE(QDir(path("a")).entryList(QDir::Files), QStringList{"Novel.taDOC"});
    QCOMPARE(QDir(blackBox).entryList(QDir::Files), QStringList{"Novel.taDOC"});
}

void TestProjectDocument::recordIndexFollowsEveryChange() {
    ProjectDocument doc =
        DocumentFromXml("<TamselDUZU><Char1 n=\"first\"/><Scene2/><Char1 n=\"second\"/></TamselDUZU>");
    // With two Char1 records, record() returns the first in document order.
    QCOMPARE(doc.record(u"Char1")->attribute(u"n"), QString("first"));
    auto replacement = std::make_unique<XmlElement>(QStringLiteral("Scene2"));
    replacement->setAttribute(QStringLiteral("v"), 2);
    doc.putRecord(std::move(replacement));
    QCOMPARE(doc.ProjectRoot().indexOf(doc.record(u"Scene2")), 1); // replaced in place
    QCOMPARE(doc.record(u"Scene2")->attribute(u"v"), QString("2"));
    QVERIFY(doc.removeRecord(u"Char1"));
    QCOMPARE(doc.record(u"Char1")->attribute(u"n"), QString("second")); // the next of that name shows
    QVERIFY(doc.removeRecord(u"Char1"));
    QVERIFY(!doc.record(u"Char1"));
    // Removing a name with no record left returns false.
    QVERIFY(!doc.removeRecord(u"Char1"));
    doc.putRecord(std::make_unique<XmlElement>(QStringLiteral("Part9")));
    QCOMPARE(doc.ProjectRoot().children().back()->name(), QString("Part9")); // new records are appended
    QVERIFY(doc.record(u"Part9"));
    // NextNodeID gives 1, then 2, for Part and keeps a separate count for Item. The Part9 record
    // does not move the Part counter.
    QCOMPARE(doc.NextNodeID(ProjectDocument::Counter::Part), 1);
    QCOMPARE(doc.NextNodeID(ProjectDocument::Counter::Part), 2);
    QCOMPARE(doc.NextNodeID(ProjectDocument::Counter::Item), 1);
}

void TestProjectDocument::base64Elements() {
    XmlElement e(QStringLiteral("Notes"));
    QByteArray all;
    // All 256 byte values, including NUL and bytes above 0x7F.
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    SetBase64Text(e, all);
    // SetBase64Text writes one unbroken line.
    QVERIFY(!e.text().contains('\n'));
    QByteArray back;
    Base64ElementToStream(e, back);
    QCOMPARE(back, all);

    // Line breaks and stray characters are skipped.
    e.setText(QStringLiteral("SGVs\r\nbG8s\n IHdv*cmxk!IQ==\r\n"));
    Base64ElementToStream(e, back);
    // Reading replaces back's earlier content rather than appending to it.
    QCOMPARE(back, QByteArray("Hello, world!"));

    XmlElement empty(QStringLiteral("Notes"));
    QByteArray kept("previous");
    Base64ElementToStream(empty, kept);
    QCOMPARE(kept, QByteArray("previous"));
    QCOMPARE(BytesToLines(LinesToBytes({"a", "", "b é"})), (QStringList{"a", "", "b é"}));
    // Every line end reads: CR LF, a lone CR, a lone LF; the last line needs none.
    QCOMPARE(BytesToLines("Ann\r\nBob\rCy\nDee"), (QStringList{"Ann", "Bob", "Cy", "Dee"}));
    // CR LF then LF gives two empty lines; no third, empty line follows the final line end.
    QCOMPARE(BytesToLines("\r\n\n"), (QStringList{"", ""}));
}

void TestProjectDocument::strictValues_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("number");
    QTest::newRow("plain") << "42" << true << 42;
    QTest::newRow("negative") << "-1" << true << -1;
    // A leading blank is refused, not trimmed.
    QTest::newRow("blank around") << " 4" << false << 0;
    QTest::newRow("trailing text") << "4x" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("hex") << "0x10" << false << 0;
    // A value past the int range is refused rather than wrapped.
    QTest::newRow("too large") << "4294967296" << false << 0;
}

void TestProjectDocument::strictValues() {
    QFETCH(QString, value);
    QFETCH(bool, ok);
    QFETCH(int, number);
    XmlElement e(QStringLiteral("E"));
    e.setAttribute(QStringLiteral("N"), value);
    if (ok)
        QCOMPARE(IntAttr(e, u"N"), number);
    else
        QVERIFY_THROWS_EXCEPTION(ProjectError, IntAttr(e, u"N"));
    // IntAttr throws on a missing attribute, while IntAttrOr returns the fallback instead.
    QVERIFY_THROWS_EXCEPTION(ProjectError, IntAttr(e, u"Missing"));
    QCOMPARE(IntAttrOr(e, u"Missing", 5), 5);

    // Booleans are true only when spelled exactly "True".
    for (const char* v : {"True", "true", "TRUE", "1", "", "False"}) {
        e.setAttribute(QStringLiteral("B"), QString::fromLatin1(v));
        QCOMPARE(BoolAttr(e, u"B"), qstrcmp(v, "True") == 0);
    }
    // A missing boolean reads false without throwing, unlike IntAttr.
    QVERIFY(!BoolAttr(e, u"Missing"));
}

void TestProjectDocument::dayDates_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("own format") << FormatDayDate(QDate(2031, 7, 9)) << QDate(2031, 7, 9);
    QTest::newRow("year-month-day") << "2026-12-25" << QDate(2026, 12, 25);
    QTest::newRow("day.month.year") << "25.12.2026" << QDate(2026, 12, 25);
    QTest::newRow("day/month/year") << "25/12/2026" << QDate(2026, 12, 25);
    // Month-first dates are also read when the day, here 25, comes second.
    QTest::newRow("month/day/year") << "12/25/2026" << QDate(2026, 12, 25);
    // The two-digit year 26 reads as 2026.
    QTest::newRow("two-digit year is this century") << "25/12/26" << QDate(2026, 12, 25);
    // Unreadable text gives a null QDate, not an error.
    QTest::newRow("no date") << "yesterday" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void TestProjectDocument::dayDates() {
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(ParseDayDate(text), date);
    QVERIFY(FormatDayDate(QDate(2026, 1, 2)).contains("2026"));
}

void TestProjectDocument::projectTotals() {
    ProjectDocument doc =
        DocumentFromXml("<TamselDUZU>"
                        "<Scene1><Stats WordCount=\"100\" WPM=\"1\" KPM=\"300\" Time=\"60\"/></Scene1>"
                        "<Scene2/>"                                              // no Stats
                        "<Scene3><Stats WordCount=\"50\"/></Scene3>"             // only WordCount
                        "<Scene4><Stats WordCount=\"abc\" Time=\"7\"/></Scene4>" // damaged value counts 0
                        "<Chapter5><Stats WordCount=\"999\" Time=\"999\"/></Chapter5>"
                        "</TamselDUZU>");
    // Scene1 gives 100 words and 60 s, Scene2 nothing, Scene3 50 words and no time, and Scene4 0
    // words (abc) and 7 s. Chapter5 is not a scene and id 6 has no record, so the totals are 150
    // words and 67 s.
    const ProjectTotals t = GetProjectTotals(doc, {1, 2, 3, 4, 6 /* no record */});
    QCOMPARE(t.words, 150);
    QCOMPARE(t.seconds, 67);
    // An empty id list totals 0.
    QCOMPARE(GetProjectTotals(doc, {}).words, 0);
}

namespace {
// A scene record with the given figures in its "Stats", after the large children they follow.
std::unique_ptr<XmlElement> sceneWithStats(qint32 id, const char* words, const char* seconds) {
    return ElementFromXml(
        QStringLiteral("<Scene%1><Content>QUJD</Content><Notes>REVG</Notes>"
                       "<Stats WordCount=\"%2\" WPM=\"1\" KPM=\"300\" Time=\"%3\"/></Scene%1>")
            .arg(id)
            .arg(QLatin1StringView(words), QLatin1StringView(seconds))
            .toUtf8());
}
} // namespace

void TestProjectDocument::totalsFollowEveryChangeOfARecord() {
    // Two records named Scene1 in a file: the first one counts, as record() finds it.
    ProjectDocument doc = DocumentFromXml("<TamselDUZU>"
                                          "<Scene1><Stats WordCount=\"10\" Time=\"1\"/></Scene1>"
                                          "<Scene01><Stats WordCount=\"500\" Time=\"500\"/></Scene01>"
                                          "<Scene1><Stats WordCount=\"20\" Time=\"2\"/></Scene1>"
                                          "<Scene-3><Stats WordCount=\"30\" Time=\"3\"/></Scene-3>"
                                          "</TamselDUZU>");
    const QList<qint32> ids = {1, 2, -3};
    using Figures = std::pair<qint64, qint64>; // words, seconds
    const auto totals = [&] {
        const ProjectTotals t = GetProjectTotals(doc, ids);
        return Figures{t.words, t.seconds};
    };
    // Scene01 is not Scene1. Ids 1, 2 and -3 give the first Scene1 (10 words, 1 s) and Scene-3 (30
    // words, 3 s): 40 words and 4 s.
    QCOMPARE(totals(), Figures(40, 4));

    doc.putRecord(sceneWithStats(2, "200", "60")); // a new scene
    QCOMPARE(totals(), Figures(240, 64));
    doc.putRecord(sceneWithStats(2, "250", "90")); // its record replaced
    QCOMPARE(totals(), Figures(290, 94));
    doc.putRecord(std::make_unique<XmlElement>(QStringLiteral("Scene2"))); // replaced by one without Stats
    QCOMPARE(totals(), Figures(40, 4));
    doc.putRecord(sceneWithStats(2, "damaged", "7"));
    // "damaged" reads 0 words while its 7 s still count: 40 words and 4 + 7 = 11 s.
    QCOMPARE(totals(), Figures(40, 11));

    QVERIFY(doc.removeRecord(u"Scene1")); // the second Scene1 takes its place
    // The second Scene1 (20 words, 2 s) now counts: 20 + 30 + 0 = 50 words and 2 + 3 + 7 = 12 s.
    QCOMPARE(totals(), Figures(50, 12));
    QVERIFY(doc.removeRecord(u"Scene1"));
    QVERIFY(doc.removeRecord(u"Scene-3"));
    // Only Scene2's 7 s remain.
    QCOMPARE(totals(), Figures(0, 7));
    QVERIFY(doc.removeRecord(u"Scene01")); // no scene's record: nothing changes
    QCOMPARE(totals(), Figures(0, 7));

    // Another document takes the place of this one with its own table; a load replaces the
    // table with the file's.
    doc = DocumentFromXml("<TamselDUZU><Scene-3><Stats WordCount=\"3\" Time=\"4\"/></Scene-3></TamselDUZU>");
    QCOMPARE(totals(), Figures(3, 4));
    // The document moved into keeps the totals for its records.
    ProjectDocument moved = std::move(doc);
    QCOMPARE(GetProjectTotals(moved, ids).words, 3);
    const QString file = path("Totals.taDOC");
    moved.save(file, {});
    // Changes made after the save; the load below discards them and restores the file's single
    // Scene-3.
    moved.putRecord(sceneWithStats(-3, "1", "1"));
    moved.putRecord(sceneWithStats(1, "1", "1"));
    moved.load(file);
    QCOMPARE(GetProjectTotals(moved, ids).words, 3);
    // The largest id is counted too, and forgotten with its record.
    moved.putRecord(sceneWithStats(2147483647, "5", "6"));
    QCOMPARE(GetProjectTotals(moved, {2147483647}).seconds, 6);
    QVERIFY(moved.removeRecord(u"Scene2147483647"));
    QCOMPARE(GetProjectTotals(moved, {2147483647}).seconds, 0);
}

void TestProjectDocument::deepNestingIsRefusedNotACrash() {
    // A 3 KB file of nested elements must give an error naming the file, not a stack overflow.
    ProjectDocument doc = sampleProject();
    try {
        // nested(300000) is about 2 MB of XML, and the message starts with the name given here.
        doc.loadFromBytes(CompressProject(nested(300000)), QStringLiteral("Deep.taDOC"));
        QFAIL("the load should have failed");
    } catch (const ProjectError& e) {
        QVERIFY2(e.message().startsWith("Deep.taDOC: ") && e.message().contains("deeper than"),
                 qPrintable(e.message()));
    }
    // The failed load changed nothing.
    QCOMPARE(doc.HighPart, 3);
    // The limit itself is still read.
    QCOMPARE(ParseXml(nested(kMaxXmlDepth))->childCount(), 1);
    QVERIFY_THROWS_EXCEPTION(ProjectError, ParseXml(nested(kMaxXmlDepth + 1)));
}

void TestProjectDocument::deepTreesNeedNoStack() {
    // Trees built in memory have no parser to refuse them: copying, comparing and freeing
    // must cope with any depth. (Serialising is iterative too, but its indentation makes the
    // output grow with the square of the depth, so it is not tried here.)
    auto root = std::make_unique<XmlElement>(QStringLiteral("a"));
    XmlElement* leaf = root.get();
    // Builds a chain 300,001 elements deep, each element with one child.
    for (int i = 0; i < 300000; ++i)
        leaf = leaf->appendChild(QStringLiteral("a"));
    leaf->setText(QStringLiteral("bottom"));
    const auto copy = root->clone();
    QVERIFY(copy->equals(*root));
    leaf->setText(QStringLiteral("changed"));
    // Changing the deepest text must make equals fail, which shows the copy is separate and the
    // comparison reaches the bottom.
    QVERIFY(!copy->equals(*root));
    root.reset();
}

void TestProjectDocument::textInManyPieces() {
    // Comments, CDATA sections and entities split text into pieces; all of them join up, in
    // order (speed: bench_document's BM_LoadTextInPieces).
    QByteArray xml = "<TamselDUZU><Notes>";
    QString expected;
    for (int i = 0; i < 200000; ++i) {
        // The pieces cycle through 'a' followed by a comment, 'b' in CDATA, and an entity for '&'.
        xml += i % 3 == 0 ? "a<!--c-->" : i % 3 == 1 ? "<![CDATA[b]]>" : "&amp;";
        expected += i % 3 == 0 ? u'a' : i % 3 == 1 ? u'b' : u'&';
    }
    xml += "</Notes></TamselDUZU>";
    // All 200,000 pieces are joined in order into one text.
    QCOMPARE(ParseXml(xml)->firstChild(u"Notes")->text(), expected);
}

void TestProjectDocument::parsedTextAndAttributes_data() {
    // Text runs between pieces of markup that hold only literal blanks are layout, not text;
    // a blank written as a reference or in a CDATA section is text.
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("attributes");
    // A run that holds an entity is text, so its blanks stay: "  &  ".
    QTest::newRow("entity among blanks") << QByteArray("<a>  &amp;  </a>") << "  &  "
                                         << "";
    QTest::newRow("character reference blank") << QByteArray("<a> &#32; </a>") << "   "
                                               << "";
    QTest::newRow("blank CDATA") << QByteArray("<a> <![CDATA[ ]]> </a>") << " "
                                 << "";
    // CR LF and lone CR in text both become LF.
    QTest::newRow("line ends") << QByteArray("<a>x\r\ny\rz</a>") << "x\ny\nz"
                               << "";
    // The two blanks before the processing instruction, and the CR LF with two spaces before <b/>,
    // are blank-only runs and are dropped. "  b" and " c" are kept, giving "  b c".
    QTest::newRow("runs split by markup") << QByteArray("<a>  <?pi x?>  b<!--c-->\r\n  <b/> c</a>") << "  b c"
                                          << "";
    // With only blank runs, the text is empty.
    QTest::newRow("indentation only") << QByteArray("<a>\r\n\t<b/>\r\n</a>") << ""
                                      << "";
    QTest::newRow("declared entity") << QByteArray("<!DOCTYPE a [<!ENTITY e 'ent'>]><a> &e; </a>") << " ent "
                                     << "";
    // With ISO-8859-1 declared, byte E9 becomes é in both the text and the attribute.
    QTest::newRow("declared encoding")
        << QByteArray("<?xml version='1.0' encoding='ISO-8859-1'?><a t='\xE9'>\xE9</a>") << "\u00e9"
        << "t=\u00e9";
    // Encodings expat does not know itself: the single-byte ones come through the platform's
    // converters, as any XML reader reads them.
    QTest::newRow("windows-1252")
        << QByteArray("<?xml version='1.0' encoding='windows-1252'?><a t='\x80'>caf\xE9 \x93q\x94</a>")
        << "caf\u00e9 \u201cq\u201d"
        << "t=\u20ac";
    QTest::newRow("ISO-8859-15") << QByteArray("<?xml version='1.0' encoding='ISO-8859-15'?><a>\xA4</a>")
                                 << "\u20ac"
                                 << "";
    // Attribute order is kept. A literal line end in a value becomes a space, while the &#10;
    // reference stays a newline.
    QTest::newRow("attributes in order, normalised")
        << QByteArray("<a z='1' c='x\r\ny&#10;&quot;' b=''/>") << ""
        << "z=1|c=x y\n\"|b=";
    // Namespace declarations are not listed, and prefixed names keep their prefix.
    QTest::newRow("namespaces") << QByteArray("<p:a xmlns='u' xmlns:p='v' p:b='1' c='2'/>") << ""
                                << "p:b=1|c=2";
}

void TestProjectDocument::parsedTextAndAttributes() {
    QFETCH(QByteArray, xml);
    QFETCH(QString, text);
    QFETCH(QString, attributes);
    const auto root = ParseXml(xml);
    QCOMPARE(root->text(), text);
    // textBytes must equal the text's UTF-8.
    QCOMPARE(root->textBytes(), text.toUtf8());
    QStringList pairs;
    for (const XmlAttribute& a : root->attributes())
        pairs << a.name + u'=' + a.value;
    QCOMPARE(pairs.join(u'|'), attributes);
}

void TestProjectDocument::malformedXmlNamesItsPlace_data() {
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("place");
    QTest::newRow("mismatched tag") << QByteArray("<a>\n<b>\n</a>") << "line 3";
    QTest::newRow("undeclared prefix") << QByteArray("<a>\n<p:b/></a>") << "line 2";
    QTest::newRow("undeclared entity") << QByteArray("<a>&e;</a>") << "line 1";
    QTest::newRow("repeated attribute") << QByteArray("<a b='1' b='2'/>") << "line 1";
    QTest::newRow("bad UTF-8") << QByteArray("<a>\xC3</a>") << "line 1";
    QTest::newRow("second root") << QByteArray("<a/>\r\n<b/>") << "line 2";
    QTest::newRow("CDATA end in text") << QByteArray("<a>]]></a>") << "line 1";
    QTest::newRow("NUL reference") << QByteArray("<a>&#0;</a>") << "line 1";
    QTest::newRow("empty") << QByteArray() << "line 1";
}

void TestProjectDocument::malformedXmlNamesItsPlace() {
    QFETCH(QByteArray, xml);
    QFETCH(QString, place);
    try {
        ParseXml(xml);
        QFAIL("the XML should have been refused");
    } catch (const ProjectError& e) {
        QVERIFY2(e.message().contains("malformed") && e.message().contains(place), qPrintable(e.message()));
    }
}

void TestProjectDocument::inflatedSizeIsLimited_data() {
    QTest::addColumn<qint64>("size");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("below") << 1000LL << 4096LL << true;
    QTest::newRow("exactly the limit") << 4096LL << 4096LL << true;
    // One byte over the limit is refused, so the limit is inclusive.
    QTest::newRow("one byte over") << 4097LL << 4096LL << false;
    QTest::newRow("far over") << qint64(3 << 20) << 4096LL << false;
    QTest::newRow("limit beyond the first buffer") << qint64(1 << 20) << qint64(1 << 20) << true;
}

void TestProjectDocument::inflatedSizeIsLimited() {
    QFETCH(qint64, size);
    QFETCH(qint64, limit);
    QFETCH(bool, accepted);
    const QByteArray xml(size, 'x');
    if (accepted) {
        // Within the limit, the round trip through CompressProject returns the same bytes.
        QCOMPARE(DecompressProject(CompressProject(xml), limit), xml);
    } else {
        try {
            DecompressProject(CompressProject(xml), limit);
            QFAIL("the stream should have been refused");
        } catch (const ProjectError& e) {
            QVERIFY2(e.message().contains("too large"), qPrintable(e.message()));
        }
    }
}

void TestProjectDocument::hugeInflationIsRefusedBeforeTheEnd() {
    // One MiB beyond the limit of a project and no end: refused for its size as soon as the
    // output passes the limit (inflating it all first would end in "truncated", or abort).
    const QByteArray bomb = unendedZeros(int(kMaxProjectXmlBytes >> 20) + 1);
    // The compressed input stays under 4 MiB.
    QVERIFY(bomb.size() < 4 << 20);
    ProjectDocument doc = sampleProject();
    try {
        doc.loadFromBytes(bomb, QStringLiteral("Bomb.taDOC"));
        QFAIL("the load should have failed");
    } catch (const ProjectError& e) {
        QVERIFY2(e.message().startsWith("Bomb.taDOC: ") && e.message().contains("too large"),
                 qPrintable(e.message()));
    }
    // HighPart is still 3, so the document is untouched.
    QCOMPARE(doc.HighPart, 3);
}

QTEST_GUILESS_MAIN(TestProjectDocument)
#include "tst_project_document.moc"
