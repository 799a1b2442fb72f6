// The project session without a window: the tree and the views are hooks.

#include "document/Logs.h"
#include "document/ProjectError.h"
#include "session/ProjectSession.h"
#include "support/TestSupport.h"

#include <QMutex>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace tamsel;
using namespace tamsel::test;

namespace {
const QByteArray kNovel = R"(<TamselDUZU>
<Index HighPart="1" HighChapter="2" HighScene="3" HighCharacter="0" HighLocation="0" HighItem="0">
<DayCount Day="02/01/2024" Count="500"/><Goals Count="1000"/></Index>
<Tree><Settings Count="2"/>
<Tree0 Text="Part One" Level="0" StateIndex="1" IconIndex="0"/>
<Tree1 Text="Chapter" Level="1" StateIndex="2" IconIndex="1" Owner="1"/>
<Tree2 Text="Scene" Level="2" StateIndex="3" IconIndex="3" Owner="2"/>
</Tree>
<Scene3><Stats WordCount="1200" Time="60"/></Scene3>
</TamselDUZU>)";

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList treeTexts(const QString& path) {
    ProjectDocument doc;
    doc.load(path);
    QStringList texts;
    for (const TreeNodeRecord& node : ReadTreeElement(*doc.record(u"Tree"), QStringLiteral("Tree")))
        texts << node.text;
    return texts;
}

// A session whose tree is one Part with the given title.
struct TitledSession {
    TestClock clock;
    ProjectSession session{QStringLiteral("writer"), clock};
    QString title = QStringLiteral("First");
    TitledSession() {
        session.setTreeSource([this] { return QList<TreeNodeRecord>{{title, 0, 1, 0, 0, -1}}; });
    }
};
} // namespace

class TestProjectSession : public QObject {
    Q_OBJECT
  private slots:
    void loadsAndSavesThroughItsHooks();
    void savesRunInOrderOnTheSaveThread();
    void failedWriteKeepsFileAndName();
    void loadWaitsForARunningSave();
    void untitledWork_data();
    void untitledWork();
};

void TestProjectSession::loadsAndSavesThroughItsHooks() {
    QTemporaryDir dir;
    const QString path = WriteProjectFile(dir.filePath("Novel.taDOC"), kNovel);
    TestClock clock(QDateTime(QDate(2030, 3, 4), QTime(5, 6, 7)));
    ProjectSession session(QStringLiteral("writer"), clock);
    QList<TreeNodeRecord> tree; // what the window's tree holds
    session.setTreeSource([&tree] { return tree; });
    QSignalSpy closed(&session, &ProjectSession::projectClosed);
    QSignalSpy loaded(&session, &ProjectSession::projectLoaded);
    // The window builds its tree from the new document when it is told to.
    connect(&session, &ProjectSession::documentReplaced, this, [&] {
        QCOMPARE(closed.size(), 1);
        tree = ReadTreeElement(*session.document().record(u"Tree"), QStringLiteral("Tree"));
    });

    session.load(path);
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(session.fileName(), path);
    // The stored day is long past: it is logged and today starts from the current total.
    QCOMPARE(session.sessionStartWords(), 1200);
    QVERIFY(session.goalReached());
    QCOMPARE(ReadLogLines(session.document()),
             (QStringList{"writer|" + FormatLogDateTime(clock.now()) + "|500|1200|Daily Word Count",
                          "writer|" + FormatLogDateTime(clock.now()) + "|1200|1200|File Opened"}));
    QCOMPARE(session.dayCountDate(), clock.today());
    QCOMPARE(session.dayStartWords(), 1200);

    // A damaged file changes nothing.
    QFile damaged(dir.filePath("Damaged.taDOC"));
    QVERIFY(damaged.open(QIODevice::WriteOnly) && damaged.write("no project") > 0);
    damaged.close();
    QVERIFY_THROWS_EXCEPTION(ProjectError, session.load(damaged.fileName()));
    QCOMPARE(session.fileName(), path);
    QCOMPARE(closed.size(), 1);

    // A save writes the views back first (one that fails is reported, the others still run),
    // then the tree as the window has it, with today's day record.
    int flushed = 0;
    session.addViewFlusher([] { throw ProjectError("view broke"); });
    session.addViewFlusher([&flushed] { ++flushed; });
    QSignalSpy failed(&session, &ProjectSession::viewFlushFailed);
    QSignalSpy saved(&session, &ProjectSession::projectSaved);
    tree.removeLast();
    clock.advance(86400);
    QVERIFY(session.save(path));
    session.waitForSaves();
    QCOMPARE(failed.size(), 1);
    QCOMPARE(flushed, 1);
    QCOMPARE(saved.size(), 1);
    ProjectDocument back;
    back.load(path);
    QCOMPARE(ReadTreeElement(*back.record(u"Tree"), QStringLiteral("Tree")).size(), 2);
    QCOMPARE(back.dayCountDate, QDate(2030, 3, 5));
    QCOMPARE(back.goalWords.value_or(-1), 1000);
}

void TestProjectSession::savesRunInOrderOnTheSaveThread() {
    QTemporaryDir dir;
    const QString path = dir.filePath("Novel.taDOC"), blackBox = dir.filePath("BlackBox");
    QVERIFY(QDir().mkpath(blackBox));
    TitledSession f;
    f.session.setBlackBoxFolder(blackBox);
    // Each write waits at the gate. A save that waited for it on this thread would never be let
    // through: it fails after a while instead of hanging the test.
    QSemaphore gate;
    QMutex mutex;
    QStringList written;
    QList<QThread*> writers;
    f.session.setStore([&](const QString& to, const QByteArray& xml, const QString& copyFolder) {
        if (!gate.tryAcquire(1, 10000)) throw ProjectError("the save thread was never let through");
        {
            const QMutexLocker lock(&mutex);
            written << (xml.contains("Text=\"First\"") ? "First" : "Second");
            writers << QThread::currentThread();
        }
        return StoreProject(to, xml, copyFolder);
    });
    QSignalSpy saved(&f.session, &ProjectSession::projectSaved);
    QStringList done;
    QVERIFY(f.session.save(path, [&](bool ok) { done << QString("first %1").arg(ok); }));
    f.title = "Second"; // the writer goes on while the first save is held
    QVERIFY(f.session.save(path, [&](bool ok) { done << QString("second %1").arg(ok); }));

    // Both returned while nothing was written: no file, no report, no file name yet.
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(saved.size(), 0);
    QCOMPARE(f.session.fileName(), QString());

    gate.release(2);
    f.session.waitForSaves();
    QCOMPARE(written, (QStringList{"First", "Second"}));
    QCOMPARE(writers.size(), 2);
    QVERIFY(!writers.contains(QThread::currentThread()));
    QCOMPARE(done, (QStringList{"first 1", "second 1"}));
    QCOMPARE(saved.size(), 2);
    QCOMPARE(saved[1][0].toString(), path);
    QCOMPARE(f.session.fileName(), path);
    QCOMPARE(treeTexts(path), QStringList{"Second"});
    QCOMPARE(readFile(QDir(blackBox).filePath("Novel.taDOC")), readFile(path));
}

void TestProjectSession::failedWriteKeepsFileAndName() {
    QTemporaryDir dir;
    const QString path = dir.filePath("Novel.taDOC"), other = dir.filePath("Other.taDOC");
    TitledSession f;
    QVERIFY(f.session.save(path));
    f.session.waitForSaves();
    const QByteArray before = readFile(path);
    f.title = "Lost";

    QSignalSpy saved(&f.session, &ProjectSession::projectSaved);
    QSignalSpy failed(&f.session, &ProjectSession::saveFailed);
    QList<bool> done;
    {
        FullDisk full(dir.path());
        QVERIFY(f.session.save(path, [&](bool ok) { done << ok; }));  // over the previous file
        QVERIFY(f.session.save(other, [&](bool ok) { done << ok; })); // "save as" a new name
        f.session.waitForSaves();
    }
    QCOMPARE(done, (QList<bool>{false, false}));
    QCOMPARE(saved.size(), 0);
    QCOMPARE(failed.size(), 2);
    QCOMPARE(failed[0][0].toString(), path);
    const QString message = failed[0][1].toString();
    QVERIFY2(message.startsWith("Could not save " + path + ": ") && message.contains("File too large"),
             qPrintable(message));
    QVERIFY2(failed[1][1].toString().startsWith("Could not save " + other),
             qPrintable(failed[1][1].toString()));
    QCOMPARE(readFile(path), before);
    QVERIFY(!QFileInfo::exists(other));
    QCOMPARE(f.session.fileName(), path);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Novel.taDOC"}); // no temporary left
}

void TestProjectSession::loadWaitsForARunningSave() {
    QTemporaryDir dir;
    const QString other = WriteProjectFile(dir.filePath("Other.taDOC"), kNovel);
    const QString path = dir.filePath("Novel.taDOC");
    TitledSession f;
    QStringList events;
    connect(&f.session, &ProjectSession::projectSaved, this, [&] { events << "saved"; });
    connect(&f.session, &ProjectSession::projectClosed, this, [&] { events << "closed"; });
    QVERIFY(f.session.save(path));
    f.session.load(other);
    // The save ended, and was reported, before the project it belonged to went away.
    QCOMPARE(events, (QStringList{"saved", "closed"}));
    QCOMPARE(treeTexts(path), QStringList{"First"});
    f.session.waitForSaves();
    QCOMPARE(f.session.fileName(), other); // not the name of the earlier save
}

void TestProjectSession::untitledWork_data() {
    QTest::addColumn<QByteArray>("records");
    QTest::addColumn<bool>("treeNode");
    QTest::addColumn<bool>("work");
    QTest::newRow("nothing") << QByteArray() << false << false;
    QTest::newRow("a tree node") << QByteArray() << true << true;
    QTest::newRow("bookkeeping only") << QByteArray("<Logs/><Tree/><Playlist/>") << false << false;
    QTest::newRow("a record") << QByteArray("<Char1/>") << false << true;
}

void TestProjectSession::untitledWork() {
    QFETCH(QByteArray, records);
    QFETCH(bool, treeNode);
    QFETCH(bool, work);
    ProjectSession session(QStringLiteral("writer"));
    session.document() = DocumentFromXml("<TamselDUZU>" + records + "</TamselDUZU>");
    session.setTreeSource([treeNode] {
        return treeNode ? QList<TreeNodeRecord>{{QStringLiteral("Part"), 0, 1, 0, 0, -1}}
                        : QList<TreeNodeRecord>{};
    });
    QCOMPARE(session.untitledHoldsWork(), work);
    session.document().ProjectFileName = QStringLiteral("/tmp/Named.taDOC"); // a named project: never
    QVERIFY(!session.untitledHoldsWork());
}

QTEST_GUILESS_MAIN(TestProjectSession)
#include "tst_project_session.moc"
