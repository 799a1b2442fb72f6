/*
 * Checks scene timing and statistics. It covers the header texts built from a word count and
 * elapsed seconds, and the hh:mm:ss clock. It also runs SceneTimer's tick and setRunning against a
 * fixture of callbacks. Finally, it checks project word and time totals gathered from the tree's
 * nodes and their records, and which tree selection counts as a scene.
 */
#include "manuscript/ProjectTree.h"
#include "progress/ProjectStatistics.h"
#include "progress/SceneStatistics.h"
#include "progress/SceneTimer.h"
#include "support/TestSupport.h"

#include <QMap>
#include <QTest>
#include <QTimer>

using namespace tamsel;
using namespace tamsel::test;

namespace {

// The scene timer against a header of eight sections and a scene text the test sets.
struct TimerFixture {
    QTimer tmrScene;
    qint32 SceneSeconds = 0;
    bool sceneSelected = true;
    QString text;
    int textReads = 0;
    QMap<int, QString> header;
    // The four callbacks, in order: whether a scene is selected; the scene text, counting reads;
    // the next second, which advances SceneSeconds and returns it; and a header writer that
    // records text by section. tmrScene is declared first, so it exists when the timer is built
    // with its address.
    SceneTimer timer{&tmrScene,
                     SceneTimer::Inputs{[this] { return sceneSelected; },
                                        [this] {
                                            ++textReads;
                                            return text;
                                        },
                                        [this] { return ++SceneSeconds; },
                                        [this](int section, const QString& t) { header[section] = t; }}};
    // The timer is started at once, so tests can see whether a tick stops it.
    TimerFixture() { tmrScene.start(1000); }
};

} // namespace

class TestSceneStatistics : public QObject {
    Q_OBJECT
  private slots:
    void headerTexts_data();
    void headerTexts();
    void elapsedText_data();
    void elapsedText();
    void tickCountsTextAndSecond();
    void tickWithoutSceneStopsTimer();
    void timerTimeoutRunsTick();
    void setRunningKeepsTheCurrentSecond();
    void projectTotalsFollowTree();
    void sceneSelection();
};

void TestSceneStatistics::headerTexts_data() {
    QTest::addColumn<qint64>("words");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("wpm");
    QTest::addColumn<QString>("kpm");
    QTest::addColumn<QString>("wordsText");
    QTest::addColumn<QString>("clock");
    // WPM is words divided by whole minutes, and when that is 0 the word count stands in: 250
    // words in 35 s gives 250, and 30 words in 90 minutes gives 30. KPM is WPM times 300, so 120
    // gives 36,000. Words and KPM are grouped with commas; WPM is not.
    QTest::newRow("250 words in the first minute") << 250LL << 35LL << "WPM: 250"
                                                   << "KPM: 75,000"
                                                   << "Words: 250"
                                                   << "00:00:35";
    QTest::newRow("250 words at one minute") << 250LL << 60LL << "WPM: 250"
                                             << "KPM: 75,000"
                                             << "Words: 250"
                                             << "00:01:00";
    QTest::newRow("30 words in 90 minutes") << 30LL << 5400LL << "WPM: 30"
                                            << "KPM: 9,000"
                                            << "Words: 30"
                                            << "01:30:00";
    QTest::newRow("1,200 words in 10 minutes") << 1200LL << 600LL << "WPM: 120"
                                               << "KPM: 36,000"
                                               << "Words: 1,200"
                                               << "00:10:00";
    QTest::newRow("empty scene") << 0LL << 0LL << "WPM: 0"
                                 << "KPM: 0"
                                 << "Words: 0"
                                 << "00:00:00";
    QTest::newRow("empty scene after an hour") << 0LL << 3600LL << "WPM: 0"
                                               << "KPM: 0"
                                               << "Words: 0"
                                               << "01:00:00";
    QTest::newRow("WPM is never grouped") << 12000LL << 60LL << "WPM: 12000"
                                          << "KPM: 3,600,000"
                                          << "Words: 12,000"
                                          << "00:01:00";
}

void TestSceneStatistics::headerTexts() {
    QFETCH(qint64, words);
    QFETCH(qint64, seconds);
    const SceneHeaderTexts t = SceneStatisticsTexts(words, seconds);
    QTEST(t.wpm, "wpm");
    QTEST(t.kpm, "kpm");
    QTEST(t.words, "wordsText");
    QTEST(t.clock, "clock");
}

// Hours, minutes and seconds have two digits each. Hours widen past 99 rather than rolling into
// days.
void TestSceneStatistics::elapsedText_data() {
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("3,725 s") << 3725LL << "01:02:05";
    QTest::newRow("59 s") << 59LL << "00:00:59";
    QTest::newRow("360,000 s: 100 hours, no days") << 360000LL << "100:00:00";
    QTest::newRow("zero") << 0LL << "00:00:00";
    QTest::newRow("one minute") << 60LL << "00:01:00";
    QTest::newRow("just under an hour") << 3599LL << "00:59:59";
    QTest::newRow("ten hours") << 36000LL << "10:00:00";
}

void TestSceneStatistics::elapsedText() {
    QFETCH(qint64, seconds);
    QTEST(ElapsedText(seconds), "text");
}

// Five words across a line break and punctuation, over 60 s, give 5 words per minute and 5 × 300 =
// 1,500 keystrokes per minute. Only header sections 0, 1, 2 and 6 are written.
void TestSceneStatistics::tickCountsTextAndSecond() {
    TimerFixture f;
    f.text = QStringLiteral("One two three.\nFour, five");
    f.SceneSeconds = 59; // the tick adds its second before the rates are taken
    f.timer.tmrSceneTimer();
    QCOMPARE(f.SceneSeconds, 60);
    const QMap<int, QString> expected{{0, "WPM: 5"}, {1, "KPM: 1,500"}, {2, "Words: 5"}, {6, "00:01:00"}};
    QCOMPARE(f.header, expected);
    QVERIFY(f.tmrScene.isActive());

    // Time stored in an earlier session continues; the count follows the text as it changes.
    f.SceneSeconds = 3724;
    f.text += QStringLiteral(" six");
    f.timer.tmrSceneTimer();
    QCOMPARE(f.header.value(6), QStringLiteral("01:02:05"));
    QCOMPARE(f.header.value(2), QStringLiteral("Words: 6"));
    QCOMPARE(f.header.value(0), QStringLiteral("WPM: 6")); // 6 div 62 is 0: the word count stands in
}

// With no scene selected, the tick must stop the timer before touching anything. The second is not
// advanced, the header is not written and the text is never read.
void TestSceneStatistics::tickWithoutSceneStopsTimer() {
    TimerFixture f;
    f.sceneSelected = false;
    f.SceneSeconds = 42;
    f.timer.tmrSceneTimer();
    QVERIFY(!f.tmrScene.isActive());
    QCOMPARE(f.SceneSeconds, 42);
    QVERIFY(f.header.isEmpty());
    QCOMPARE(f.textReads, 0);
}

// setRunning(true) on an active timer must leave it running undisturbed: after 100 ms its
// remaining time may not jump back toward the full minute. Stopping and starting again must keep
// the 60 s interval.
void TestSceneStatistics::setRunningKeepsTheCurrentSecond() {
    TimerFixture f;
    // A long precise interval, so neither a tick nor a coarse timer's slack blurs a restart.
    f.tmrScene.setTimerType(Qt::PreciseTimer);
    f.tmrScene.start(60000);
    QTest::qWait(100);
    const int left = f.tmrScene.remainingTime();
    QVERIFY(left < 60000);
    // Shown again while it runs (a Scene reopened): the second under way is not started over.
    f.timer.setRunning(true);
    QVERIFY(f.tmrScene.isActive());
    QVERIFY2(f.tmrScene.remainingTime() <= left, "the running timer was restarted");

    f.timer.setRunning(false);
    QVERIFY(!f.tmrScene.isActive());
    f.timer.setRunning(true);
    QVERIFY(f.tmrScene.isActive());
    QCOMPARE(f.tmrScene.interval(), 60000);
}

// The timer's timeout must drive the tick, and a tick with no scene selected must then stop that
// same timer.
void TestSceneStatistics::timerTimeoutRunsTick() {
    TimerFixture f;
    f.text = QStringLiteral("word");
    f.tmrScene.start(1); // not a real second: only the connection is under test
    QTRY_VERIFY(f.SceneSeconds >= 1);
    QCOMPARE(f.header.value(2), QStringLiteral("Words: 1"));
    f.sceneSelected = false;
    QTRY_VERIFY(!f.tmrScene.isActive());
}

void TestSceneStatistics::projectTotalsFollowTree() {
    // Scenes 3 and 8 have full statistics, 4 has no record, 5 a record without Stats, 6 only a
    // word count; 9 is a record of a scene that is no longer in the tree.
    ProjectDocument doc = DocumentFromXml(R"(<TamselDUZU>
        <Scene3><Stats WordCount="100" WPM="100" KPM="30000" Time="60"/></Scene3>
        <Scene5><Edit/></Scene5>
        <Scene6><Stats WordCount="50"/></Scene6>
        <Scene8><Stats WordCount="1000" WPM="16" KPM="4800" Time="3600"/></Scene8>
        <Scene9><Stats WordCount="777" WPM="7" KPM="2100" Time="7000"/></Scene9>
      </TamselDUZU>)");
    ImageTreeWidget tree;
    auto node = [&](QTreeWidgetItem* parent, qint32 id) {
        auto* n = new TMyTreeNode(QStringLiteral("Node %1").arg(id));
        n->NodeID = id;
        if (parent)
            parent->addChild(n);
        else
            tree.addTopLevelItem(n);
        return n;
    };
    auto* part = node(nullptr, 1);
    auto* chapterA = node(part, 2);
    for (qint32 id : {3, 4, 5, 6})
        node(chapterA, id);
    // Chapter 7 under the Part holds scene 8. The Part and Chapter ids have no records.
    node(node(part, 7), 8);

    // Only scenes present in the tree count: 100 + 50 + 1000 = 1,150 words and 60 + 3600 = 3,660
    // s. Scene 6 adds words but no time, and scene 9's record is ignored.
    ProjectTotals totals = GetProjectTotals(doc, CollectTreeNodes(tree));
    QCOMPARE(totals.words, 1150);
    QCOMPARE(totals.seconds, 3660);

    // A document whose only record lacks Stats gives zeros for every node.
    const ProjectDocument noStats = DocumentFromXml("<TamselDUZU><Scene3><Edit/></Scene3></TamselDUZU>");
    totals = GetProjectTotals(noStats, CollectTreeNodes(tree));
    QCOMPARE(totals.words, 0);
    QCOMPARE(totals.seconds, 0);
}

// Only a node two levels below a top-level node counts as a scene. An empty tree with no current
// item does not count.
void TestSceneStatistics::sceneSelection() {
    ImageTreeWidget tree;
    QVERIFY(!IsSceneSelected(tree));
    auto* part = new TMyTreeNode(QStringLiteral("Part"));
    tree.addTopLevelItem(part);
    auto* chapter = new TMyTreeNode(QStringLiteral("Chapter"));
    part->addChild(chapter);
    auto* scene = new TMyTreeNode(QStringLiteral("Scene"));
    chapter->addChild(scene);
    for (auto [node, expected] : {std::pair{part, false}, {chapter, false}, {scene, true}}) {
        tree.setCurrentItem(node);
        QCOMPARE(IsSceneSelected(tree), expected);
    }
}

QTEST_MAIN(TestSceneStatistics)
#include "tst_scene_statistics.moc"
