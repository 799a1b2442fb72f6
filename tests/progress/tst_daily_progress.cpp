// The progress header: the day roll-over, the goal, the session count and the time text, driven
// by a test clock over a one-scene project.

#include "document/Logs.h"
#include "platform/HeaderBar.h"
#include "progress/DailyProgress.h"
#include "session/ProjectSession.h"
#include "support/TestSupport.h"

#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tamsel;
using namespace tamsel::test;

namespace {
// One Part, one Chapter, one Scene holding `words` words and `seconds` of writing time; day
// and goal records only when given.
QByteArray novel(qint64 words, qint64 seconds, const QString& dayRecord, const QString& goalRecord) {
    return QStringLiteral(R"(<TamselDUZU>
<Index HighPart="1" HighChapter="2" HighScene="3" HighCharacter="0" HighLocation="0" HighItem="0">%3%4</Index>
<Tree><Settings Count="3"/>
<Tree0 Text="Part One" Level="0" StateIndex="1" IconIndex="0"/>
<Tree1 Text="Chapter" Level="1" StateIndex="2" IconIndex="1" Owner="1"/>
<Tree2 Text="Scene" Level="2" StateIndex="3" IconIndex="3" Owner="2"/>
</Tree>
<Scene3><Stats WordCount="%1" Time="%2"/></Scene3>
</TamselDUZU>)")
        .arg(words)
        .arg(seconds)
        .arg(dayRecord, goalRecord)
        .toUtf8();
}

QString dayRecord(QDate day, qint64 count) {
    return QStringLiteral(R"(<DayCount Day="%1" Count="%2"/>)")
        .arg(QLocale().toString(day, QLocale::ShortFormat))
        .arg(count);
}

struct Fixture {
    QTemporaryDir dir;
    TestClock clock{QDateTime(QDate(2026, 3, 10), QTime(14, 0))};
    ProjectSession session{QStringLiteral("writer"), clock};
    QList<TreeNodeRecord> tree;
    std::unique_ptr<QHeaderView> header{
        NewHeaderBar("hcGen", {"Total WC", "Daily WC", "Sesson WC", "00-00:00:00", "Editor"},
                     HeaderSizing::Equal, nullptr)};
    QStringList messages;
    int statusCleared = 0;
    DailyProgress progress{session, header.get(),
                           DailyProgress::Hooks{[this](const QString& m) { messages << m; },
                                                [this] { ++statusCleared; }, [] { return nullptr; }}};

    Fixture() {
        session.setTreeSource([this] { return tree; });
        QObject::connect(&session, &ProjectSession::documentReplaced, [this] {
            tree = ReadTreeElement(*session.document().record(u"Tree"), QStringLiteral("Tree"));
        });
    }
    void load(const QByteArray& xml) { session.load(WriteProjectFile(dir.filePath("Novel.taDOC"), xml)); }
    void setWords(qint64 words) {
        session.document().putRecord(ElementFromXml(
            QStringLiteral(R"(<Scene3><Stats WordCount="%1" Time="60"/></Scene3>)").arg(words).toUtf8()));
    }
    QString section(int i) const { return HeaderText(header.get(), i); }
    // The log lines without the user and the date: "start|words|comment".
    QStringList log() const {
        QStringList lines;
        for (const QString& line : ReadLogLines(session.document()))
            lines << line.section(QLatin1Char('|'), 2);
        return lines;
    }
};
} // namespace

class TestDailyProgress : public QObject {
    Q_OBJECT
  private slots:
    void timeText_data();
    void timeText();
    void loadRollsTheStoredDayOver_data();
    void loadRollsTheStoredDayOver();
    void goalIsMetOnce();
    void goalNotReachedAtMidnight();
    void sessionClickRestartsTheCount();
};

void TestDailyProgress::timeText_data() {
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("more than a day") << qint64(100000) << "01 - 03:46:40";
    QTest::newRow("exactly a day") << qint64(86400) << "01 - 00:00:00";
    QTest::newRow("just under an hour") << qint64(3599) << "00 - 00:59:59";
    QTest::newRow("nothing") << qint64(0) << "00 - 00:00:00";
}

void TestDailyProgress::timeText() {
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(FormatWritingTime(seconds), text);
}

void TestDailyProgress::loadRollsTheStoredDayOver_data() {
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QStringList>("log");
    QTest::newRow("yesterday") << true << QStringList{"500|1200|Daily Word Count", "1200|1200|File Opened"};
    QTest::newRow("no day record") << false
                                   << QStringList{"1200|1200|Daily Word Count", "1200|1200|File Opened"};
}

void TestDailyProgress::loadRollsTheStoredDayOver() {
    QFETCH(bool, stored);
    QFETCH(QStringList, log);
    Fixture f;
    QVERIFY(!f.progress.timer()->isActive());
    f.load(novel(1200, 100000, stored ? dayRecord(f.clock.today().addDays(-1), 500) : QString(), {}));
    QCOMPARE(f.log(), log);
    QCOMPARE(f.session.dayCountDate(), f.clock.today());
    QCOMPARE(f.section(0), "Total Words (1,200) - Goal Complete");
    QCOMPARE(f.section(1), "Daily WC (0)");
    QCOMPARE(f.section(2), "Session WC (0)");
    QCOMPARE(f.section(3), "01 - 03:46:40");
    QVERIFY(f.statusCleared > 0);
    QVERIFY(f.progress.timer()->isActive());
    QCOMPARE(f.progress.timer()->interval(), 2500);

    // The day's start now is today's total, and that is what a save stores with today's date.
    f.setWords(1250);
    f.progress.tmrREallySlowUpdateTimer();
    QCOMPARE(f.section(1), "Daily WC (50)");
    const QString saved = f.dir.filePath("Saved.taDOC");
    QVERIFY(f.session.save(saved));
    f.session.waitForSaves();
    ProjectDocument reread;
    reread.load(saved);
    QVERIFY(reread.hasDayCount);
    QCOMPARE(reread.dayCountDate, f.clock.today());
    QCOMPARE(reread.dayCountWords, 1200);
    QCOMPARE(f.log().size(), 2);
}

void TestDailyProgress::goalIsMetOnce() {
    Fixture f;
    f.load(novel(49990, 60, dayRecord(f.clock.today(), 49000), R"(<Goals Count="50000"/>)"));
    QCOMPARE(f.log(), QStringList{"49000|49990|File Opened"});
    QCOMPARE(f.section(0), "Total Words (49,990) - Goal Waiting");
    QCOMPARE(f.section(1), "Daily WC (990)");

    f.setWords(50010);
    f.clock.advance(3);
    f.progress.tmrREallySlowUpdateTimer();
    QCOMPARE(f.messages, QStringList{"Goal Met - 50,010>=50,000"});
    QCOMPARE(f.log().last(), "49000|50010|Goal Reached - 50,000");
    QCOMPARE(f.section(0), "Total Words (50,010) - Goal Complete");

    f.progress.tmrREallySlowUpdateTimer();
    QCOMPARE(f.messages.size(), 1);
    QCOMPARE(f.log().size(), 2);
}

void TestDailyProgress::goalNotReachedAtMidnight() {
    Fixture f;
    f.clock.set(QDateTime(QDate(2026, 3, 10), QTime(23, 59, 59)));
    f.load(novel(900, 60, dayRecord(f.clock.today(), 800), R"(<Goals Count="5000"/>)"));
    f.setWords(950);
    f.progress.tmrREallySlowUpdateTimer();
    QCOMPARE(f.section(1), "Daily WC (150)");
    QVERIFY(f.messages.isEmpty());

    f.clock.advance(2); // past midnight
    f.progress.tmrREallySlowUpdateTimer();
    QCOMPARE(f.log(), (QStringList{"800|900|File Opened", "800|950|Daily Word Count"}));
    QCOMPARE(f.session.dayCountDate(), QDate(2026, 3, 11));
    QCOMPARE(f.section(1), "Daily WC (0)");
    QCOMPARE(f.messages, QStringList{"Goal not reached today!"});
}

void TestDailyProgress::sessionClickRestartsTheCount() {
    Fixture f;
    f.load(novel(1000, 60, dayRecord(f.clock.today(), 1000), {}));
    f.setWords(1040);
    f.progress.tmrREallySlowUpdateTimer();
    QCOMPARE(f.section(2), "Session WC (40)");
    f.progress.hcGenSectionClick(2);
    QCOMPARE(f.section(2), "Session WC (0)");
    QCOMPARE(f.section(1), "Daily WC (40)");
}

QTEST_MAIN(TestDailyProgress)
#include "tst_daily_progress.moc"
