// The project session without a window: the tree and the views are hooks.

#include "document/Logs.h"
#include "document/ProjectError.h"
#include "session/ProjectSession.h"
#include "support/TestSupport.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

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
} // namespace

class TestProjectSession : public QObject {
    Q_OBJECT
  private slots:
    void loadsAndSavesThroughItsHooks();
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
    QCOMPARE(session.dayCountDate(), QDate(2024, 1, 2));
    QCOMPARE(session.dayStartWords(), 500);
    QCOMPARE(session.sessionStartWords(), 1200);
    QVERIFY(session.goalReached());
    QCOMPARE(ReadLogLines(session.document()),
             QStringList{"writer|" + FormatLogDateTime(clock.now()) + "|500|1200|File Opened"});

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
    QCOMPARE(failed.size(), 1);
    QCOMPARE(flushed, 1);
    QCOMPARE(saved.size(), 1);
    ProjectDocument back;
    back.load(path);
    QCOMPARE(ReadTreeElement(*back.record(u"Tree"), QStringLiteral("Tree")).size(), 2);
    QCOMPARE(back.dayCountDate, QDate(2030, 3, 5));
    QCOMPARE(back.goalWords.value_or(-1), 1000);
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
