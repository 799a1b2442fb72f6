// The progress header: the day roll-over, the goal, the session count and the time text, driven
// by a test clock over a one-scene project.

#include "document/BudgetRecord.h"
#include "document/Logs.h"
#include "document/Values.h"
#include "document/XmlElement.h"
#include "platform/BarChart.h"
#include "platform/HeaderBar.h"
#include "progress/DailyProgress.h"
#include "progress/uBudget.h"
#include "progress/uCalculator.h"
#include "progress/uGoal.h"
#include "progress/uLogReader.h"
#include "session/ProjectSession.h"
#include "support/FakeWindow.h"
#include "support/TestSupport.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QQueue>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace tamsel;
using namespace tamsel::test;

namespace {
// One Part, one Chapter, one Scene holding `words` words and `seconds` of writing time; day
// and goal records only when given.
QByteArray novel(qint64 words, qint64 seconds, const QString& dayRecord, const QString& goalRecord) {
    // %1 and %2 fill the scene's Stats. The single two-argument arg() puts the day and goal
    // records into %3 and %4 inside Index, so an empty string leaves that record out entirely.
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

// The date is written in the default locale's short format, which initTestCase fixes, so the
// loader reads it back under the same locale it was written in.
QString dayRecord(QDate day, qint64 count) {
    return QStringLiteral(R"(<DayCount Day="%1" Count="%2"/>)")
        .arg(QLocale().toString(day, QLocale::ShortFormat))
        .arg(count);
}

// Wires a FakeWindow, its ProjectSession and a DailyProgress over one header bar, with scripted
// dialogs and a clock the tests move by hand.
struct Fixture {
    QTemporaryDir dir;
    // Starts mid-afternoon so a few seconds of advance stay within the day;
    // goalNotReachedAtMidnight moves it to just before midnight instead.
    TestClock clock{QDateTime(QDate(2026, 3, 10), QTime(14, 0))};
    FakeWindow window{clock};
    ProjectSession& session = window.session();
    QList<TreeNodeRecord> tree;
    // Five sections, addressed by index below: 0 total and goal, 1 daily, 2 session, 3 writing
    // time, 4 the log reader. Their starting texts are replaced once a project loads.
    std::unique_ptr<QHeaderView> header{
        NewHeaderBar("hcGen", {"Total WC", "Daily WC", "Sesson WC", "00-00:00:00", "Editor"},
                     HeaderSizing::Equal, nullptr)};
    QStringList& messages = window.messages;
    // Counts calls of the callback handed to DailyProgress; loading must make at least one.
    int statusCleared = 0;
    // What the writer does in each dialog shown, in order; each returns the dialog's result.
    QQueue<std::function<int(QDialog&)>> inDialogs;
    // Declared after header, statusCleared and inDialogs, because members are built in declaration
    // order and progress uses header.get() and a lambda over statusCleared.
    DailyProgress progress{window, header.get(), [this] { ++statusCleared; }};

    Fixture() {
        // Each dialog DailyProgress runs takes the next queued action, and dequeue on an empty
        // queue is an error. A test must therefore queue one action per dialog it opens, in the
        // order they open, nested ones included.
        progress.runDialog = [this](QDialog& d) { return inDialogs.dequeue()(d); };
        // The session reads the tree from `tree`, which the documentReplaced handler refills from
        // the Tree record, so after each load it matches the loaded XML.
        session.setTreeSource([this] { return tree; });
        QObject::connect(&session, &ProjectSession::documentReplaced, [this] {
            tree = ReadTreeElement(*session.document().record(u"Tree"), QStringLiteral("Tree"));
        });
    }
    void load(const QByteArray& xml) { session.load(WriteProjectFile(dir.filePath("Novel.taDOC"), xml)); }
    // Replacing the Scene3 record stands in for the writer typing: only the word count changes,
    // and time is fixed at 60.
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
    // Fixes the locale so grouped numbers such as "1,200" and the short dates in day records match
    // the expected strings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void timeText_data();
    void timeText();
    void loadRollsTheStoredDayOver_data();
    void loadRollsTheStoredDayOver();
    void goalIsMetOnce();
    void goalNotReachedAtMidnight();
    void sessionClickRestartsTheCount();
    void calculator_data();
    void calculator();
    void goalButtons_data();
    void goalButtons();
    void goalDialogSetsOrDismissesTheGoal();
    void logEntry();
    void logReader();
    void rates_data();
    void rates();
    void budgetFiguresAndCancel();
    void budgetKeepsTheLastValidRates();
};

// Days - hours:minutes:seconds. For example, 100000 s is 1 day (86400) plus 13600 s, that is 3 h
// 46 min 40 s.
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

// With a stored record from yesterday, the roll-over line starts from its 500. Without one, it
// starts from the current total of 1200. In both rows, File Opened then logs today's start of
// 1200.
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
    // The 100000 seconds of writing time give the 01 - 03:46:40 text in section 3.
    f.load(novel(1200, 100000, stored ? dayRecord(f.clock.today().addDays(-1), 500) : QString(), {}));
    QCOMPARE(f.log(), log);
    QCOMPARE(f.session.dayCountDate(), f.clock.today());
    // With no Goals record, the header reads Goal Complete.
    QCOMPARE(f.section(0), "Total Words (1,200) - Goal Complete");
    QCOMPARE(f.section(1), "Daily WC (0)");
    QCOMPARE(f.section(2), "Session WC (0)");
    QCOMPARE(f.section(3), "01 - 03:46:40");
    QVERIFY(f.statusCleared > 0);
    QVERIFY(f.progress.timer()->isActive());
    QCOMPARE(f.progress.timer()->interval(), 2500);

    // The day's start now is today's total, and that is what a save stores with today's date.
    f.setWords(1250);
    // The slot is called directly instead of waiting the 2500 ms for the timer.
    f.progress.tmrREallySlowUpdateTimer();
    // 1250 now minus the day's start of 1200 gives 50.
    QCOMPARE(f.section(1), "Daily WC (50)");
    const QString saved = f.dir.filePath("Saved.taDOC");
    QVERIFY(f.session.save(saved));
    f.session.waitForSaves();
    ProjectDocument reread;
    reread.load(saved);
    QVERIFY(reread.hasDayCount);
    QCOMPARE(reread.dayCountDate, f.clock.today());
    // The save stores the day's start (1200), not the current 1250, and neither the refresh nor
    // the save adds a log line.
    QCOMPARE(reread.dayCountWords, 1200);
    QCOMPARE(f.log().size(), 2);
}

void TestDailyProgress::goalIsMetOnce() {
    Fixture f;
    // The day starts at 49000 and the total is 49990, so daily is 990, and the 50000 goal is still
    // waiting.
    f.load(novel(49990, 60, dayRecord(f.clock.today(), 49000), R"(<Goals Count="50000"/>)"));
    QCOMPARE(f.log(), QStringList{"49000|49990|File Opened"});
    QCOMPARE(f.section(0), "Total Words (49,990) - Goal Waiting");
    QCOMPARE(f.section(1), "Daily WC (990)");

    f.setWords(50010);
    f.clock.advance(3);
    f.progress.tmrREallySlowUpdateTimer();
    // The message compares the total with the goal, both grouped. The log line keeps the day's
    // start of 49000.
    QCOMPARE(f.messages, QStringList{"Goal Met - 50,010>=50,000"});
    QCOMPARE(f.log().last(), "49000|50010|Goal Reached - 50,000");
    QCOMPARE(f.section(0), "Total Words (50,010) - Goal Complete");

    // Once met, the goal adds no further message or log line on later refreshes.
    f.progress.tmrREallySlowUpdateTimer();
    QCOMPARE(f.messages.size(), 1);
    QCOMPARE(f.log().size(), 2);
}

void TestDailyProgress::goalNotReachedAtMidnight() {
    Fixture f;
    // One second before midnight, so the next two-second advance crosses into the next day.
    f.clock.set(QDateTime(QDate(2026, 3, 10), QTime(23, 59, 59)));
    f.load(novel(900, 60, dayRecord(f.clock.today(), 800), R"(<Goals Count="5000"/>)"));
    f.setWords(950);
    // 950 minus the day's start of 800 gives 150; the day has not rolled yet, so no message
    // appears.
    f.progress.tmrREallySlowUpdateTimer();
    QCOMPARE(f.section(1), "Daily WC (150)");
    QVERIFY(f.messages.isEmpty());

    f.clock.advance(2); // past midnight
    // The roll-over logs 800 to 950, resets daily to 0 and moves the stored day. Because 950 is
    // below the 5000 goal, it warns.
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
    // Clicking section 2 makes 1040 the new session start; daily is still measured from the day's
    // start of 1000.
    f.progress.hcGenSectionClick(2);
    QCOMPARE(f.section(2), "Session WC (0)");
    QCOMPARE(f.section(1), "Daily WC (40)");
}

void TestDailyProgress::calculator_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value"); // NaN: does not read
    // NaN in the value column marks rows where EvaluateExpression returns no value.
    const double none = std::nan("");
    QTest::newRow("product") << "1500 * 30" << 45000.0;
    // (80000 - 12500) / 2 = 33750, plus 1 * 2 gives 33752, so * and / bind tighter than +.
    QTest::newRow("brackets and order") << "(80000 - 12500) / 2 + 1 * 2" << 33752.0;
    QTest::newRow("leading minus") << "-3 + 4" << 1.0;
    QTest::newRow("decimal") << "2.5*2" << 5.0;
    QTest::newRow("unfinished") << "2 +" << none;
    QTest::newRow("division by zero") << "1 / (2 - 2)" << none;
    QTest::newRow("open bracket") << "(1 + 2" << none;
    QTest::newRow("empty") << "" << none;
    QTest::newRow("words") << "twelve" << none;
    // 100000 open brackets must yield no value, like any other unreadable text.
    QTest::newRow("deep brackets") << QString(100000, QLatin1Char('(')) << none;
}

void TestDailyProgress::calculator() {
    QFETCH(QString, text);
    QFETCH(double, value);
    const std::optional<double> result = EvaluateExpression(text);
    // Presence is compared against NaN-ness, because a NaN row cannot be compared by value.
    QCOMPARE(result.has_value(), !std::isnan(value));
    if (result) QCOMPARE(*result, value);
}

void TestDailyProgress::goalButtons_data() {
    QTest::addColumn<int>("goal");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("shown");
    // The current count is 1,000 throughout.
    QTest::newRow("no goal starts at the total") << 0 << QStringList{} << 1000;
    // Button1 to Button3 together add 1110 to the goal (5000 to 6110), and Button4 to Button6
    // together take the same 1110 away.
    QTest::newRow("adding") << 5000 << QStringList{"Button1", "Button2", "Button3"} << 6110;
    QTest::newRow("subtracting") << 5000 << QStringList{"Button4", "Button5", "Button6"} << 3890;
    // 1500 less Button4 would fall under the current 1000, so the goal stays at the count.
    QTest::newRow("never below the count") << 1500 << QStringList{"Button4"} << 1000;
    QTest::newRow("equals") << 5000 << QStringList{"Button8"} << 1000;
}

void TestDailyProgress::goalButtons() {
    QFETCH(int, goal);
    QFETCH(QStringList, clicks);
    QFETCH(int, shown);
    TfrmGoal dialog(1000, goal, {});
    QCOMPARE(dialog.seCurrent->value(), 1000);
    // Buttons are found by object name, so these names must match the dialog's children.
    for (const QString& name : clicks)
        dialog.findChild<QPushButton*>(name)->click();
    QCOMPARE(dialog.seGoal->value(), shown);
}

void TestDailyProgress::goalDialogSetsOrDismissesTheGoal() {
    Fixture f;
    f.load(novel(1000, 60, dayRecord(f.clock.today(), 1000), {}));
    QCOMPARE(f.section(0), "Total Words (1,000) - Goal Complete");

    // The calculator's result is rounded, halves to the even neighbour; a cancelled one changes
    // nothing; a goal of 0 confirmed against a non-zero total is waiting.
    QList<int> seen;
    // Queued before the calculator actions and dequeued when the goal dialog opens, so its three
    // Button7 clicks consume the next three entries. 1001.5 rounds to 1002, 1000.5 rounds to 1000,
    // and the rejected 5000 leaves 1000.
    f.inDialogs << [&](QDialog& d) {
        auto& goal = dynamic_cast<TfrmGoal&>(d);
        for (int i = 0; i < 3; ++i) {
            goal.Button7->click();
            seen << goal.seGoal->value();
        }
        goal.seGoal->setValue(0);
        return int(QDialog::Accepted);
    };
    for (const char* sum : {"2003 * 0.5", "2001 * 0.5"})
        f.inDialogs << [sum](QDialog& d) {
            dynamic_cast<TfrmCalculator&>(d).edtExpression->setText(QString::fromLatin1(sum));
            return int(QDialog::Accepted);
        };
    f.inDialogs << [](QDialog& d) {
        dynamic_cast<TfrmCalculator&>(d).edtExpression->setText("5000");
        return int(QDialog::Rejected);
    };
    f.progress.hcGenSectionClick(0);
    QCOMPARE(seen, (QList<int>{1002, 1000, 1000}));
    // An explicit goal of 0 against 1000 words reads as waiting, whereas no Goals record at all
    // read as complete.
    QCOMPARE(f.session.wordGoal(), 0);
    QCOMPARE(f.section(0), "Total Words (1,000) - Goal Waiting");

    // A goal below the total is met at once by the refresh that follows the click.
    f.inDialogs << [](QDialog& d) {
        dynamic_cast<TfrmGoal&>(d).seGoal->setValue(900);
        return int(QDialog::Accepted);
    };
    // 900 is below the total of 1000, so the refresh after the dialog logs Goal Reached with the
    // day's start and total of 1000.
    f.progress.hcGenSectionClick(0);
    QCOMPARE(f.messages, QStringList{"Goal Met - 1,000>=900"});
    QCOMPARE(f.log().last(), "1000|1000|Goal Reached - 900");
    QCOMPARE(f.section(0), "Total Words (1,000) - Goal Complete");

    // A new goal waits; Cancel keeps it but dismisses it, so reaching it says nothing.
    f.inDialogs << [](QDialog& d) {
        dynamic_cast<TfrmGoal&>(d).seGoal->setValue(1200);
        return int(QDialog::Accepted);
    };
    f.progress.hcGenSectionClick(0);
    QCOMPARE(f.section(0), "Total Words (1,000) - Goal Waiting");
    f.inDialogs << [](QDialog& d) {
        dynamic_cast<TfrmGoal&>(d).seGoal->setValue(5);
        return int(QDialog::Rejected);
    };
    // The rejected dialog discards its 5 and keeps 1200. The goal is marked dismissed, which is
    // why the header reads Complete while the total is still 1000.
    f.progress.hcGenSectionClick(0);
    QCOMPARE(f.session.wordGoal(), 1200);
    QCOMPARE(f.section(0), "Total Words (1,000) - Goal Complete");
    f.setWords(1300);
    f.progress.tmrREallySlowUpdateTimer();
    // Passing 1200 after dismissal leaves only the earlier 900 message.
    QCOMPARE(f.messages.size(), 1);
    // Every scripted dialog action was consumed, so no dialog opened more or fewer times than
    // queued.
    QVERIFY(f.inDialogs.isEmpty());
}

void TestDailyProgress::logEntry() {
    ScriptedDialogs dialogs;
    Fixture f;
    f.load(novel(1000, 60, dayRecord(f.clock.today(), 900), {}));
    // Three clicks add only two lines, so one of the two blank answers (empty string or null) adds
    // nothing. A bar inside an answer is kept in the comment.
    dialogs.answers << QString("Chapter two|done") << QString("") << QVariant(QString());
    for (int i = 0; i < 3; ++i)
        f.progress.btnLogEntryClick();
    QCOMPARE(f.log(), (QStringList{"900|1000|File Opened", "900|1000|Chapter two|done", "900|1000|"}));
    // Every click asks with the same Log Entry prompt.
    QCOMPARE(dialogs.asked, QStringList(3, "lineOfText: Log Entry | "));
}

void TestDailyProgress::logReader() {
    Fixture f;
    f.load(novel(1000, 60, dayRecord(f.clock.today(), 1000), {}));
    // CRLF lines with a blank line, a time-stamped entry with an empty comment, a comment holding
    // '|', and a short malformed line. The reader shows seven rows, newest first, with a
    // difference column of end minus start; the blank and malformed lines get no row.
    const QByteArray log = "ann|01/03/2026 09:00|100|100|File Opened\r\n"
                           "ann|02/03/2026|100|350|Daily Word Count\r\n"
                           "\r\n"
                           "ann|03/03/2026|350|350|Daily Word Count\r\n"
                           "ann|04/03/2026|350|300|Daily Word Count\r\n"
                           "ann|04/03/2026 10:00|300|300|\r\n"
                           "ann|05/03/2026|300|900|Daily Word Count\r\n"
                           "ann|05/03/2026 11:00|900|950|Note|with a bar\r\n"
                           "ann|x\r\n";
    // The Logs record holds the raw bytes as base64.
    f.session.document().putRecord(ElementFromXml("<Logs>" + log.toBase64() + "</Logs>"));

    QStringList rows;
    QList<BarChart::Bar> bars;
    QString title;
    f.inDialogs << [&](QDialog& d) {
        auto& reader = dynamic_cast<TfrmLogReader&>(d);
        title = reader.windowTitle();
        for (int i = 0; i < reader.lvLog->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = reader.lvLog->topLevelItem(i);
            QStringList cells;
            for (int c = 0; c < item->columnCount(); ++c)
                cells << item->text(c);
            rows << cells.join(',');
        }
        bars = reader.bcDaily->bars();
        return int(QDialog::Accepted);
    };
    // Section 4 opens the log reader.
    f.progress.hcGenSectionClick(4);
    QCOMPARE(title, "Log Reader");
    QCOMPARE(rows,
             (QStringList{"ann,05/03/2026 11:00,900,950,50,Note|with a bar",
                          "ann,05/03/2026,300,900,600,Daily Word Count", "ann,04/03/2026 10:00,300,300,0,",
                          "ann,04/03/2026,350,300,-50,Daily Word Count",
                          "ann,03/03/2026,350,350,0,Daily Word Count",
                          "ann,02/03/2026,100,350,250,Daily Word Count",
                          "ann,01/03/2026 09:00,100,100,0,File Opened"}));
    // Only positive roll-overs, red at even and blue at odd places of the log.
    QCOMPARE(bars.size(), 2);
    // Bars run newest first, like the rows; the roll-overs with 0 and -50 get no bar.
    QCOMPARE(bars[0].label, "05/03/2026");
    QCOMPARE(bars[0].value, 600);
    QCOMPARE(bars[0].colour, QColor(Qt::red));
    QCOMPARE(bars[1].label, "02/03/2026");
    QCOMPARE(bars[1].value, 250);
    QCOMPARE(bars[1].colour, QColor(Qt::blue));
}

void TestDailyProgress::rates_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("rate"); // NaN: does not read
    // NaN in the rate column marks text ReadRate rejects.
    const float none = std::nanf("");
    QTest::newRow("point") << "7.25" << 7.25f;
    QTest::newRow("comma") << "7,25" << 7.25f;
    QTest::newRow("whole") << " 12 " << 12.0f;
    // Mixing both separators is rejected rather than read as a grouped number.
    QTest::newRow("two separators") << "1.234,5" << none;
    QTest::newRow("letters") << "six" << none;
    QTest::newRow("empty") << "" << none;
}

void TestDailyProgress::rates() {
    QFETCH(QString, text);
    QFETCH(float, rate);
    const std::optional<float> read = ReadRate(text);
    QCOMPARE(read.has_value(), !std::isnan(rate));
    if (read) QCOMPARE(*read, rate);
}

void TestDailyProgress::budgetFiguresAndCancel() {
    Fixture f;
    // 45000 words and 7200 s (2.00 hours). With no Budget or WBudget record, both rates show 6.5,
    // so 2 × 6.5 = 13.00 and 45000 × 6.5 / 1000 = 292.50.
    f.load(novel(45000, 7200, dayRecord(f.clock.today(), 45000), {}));
    QStringList hourPage, wordPage;
    int pageAfterClick = -1;
    f.inDialogs << [&](QDialog& d) {
        auto& budget = dynamic_cast<TfrmBudget&>(d);
        hourPage = {budget.txtTotal->text(), budget.txtHourlyRate->text(), budget.txtTotalCost->text()};
        wordPage = {budget.txtTotalWC->text(), budget.txtWRate->text(), budget.txtTotalWCost->text()};
        // The page is recorded only if SpeedButton2 is checked and SpeedButton1 released;
        // otherwise it stays -1.
        budget.SpeedButton2->click();
        pageAfterClick = budget.SpeedButton2->isChecked() && !budget.SpeedButton1->isChecked()
                             ? budget.Notebook1->currentIndex()
                             : -1;
        // This edit is rejected, so neither Budget nor WBudget is written.
        budget.txtHourlyRate->setText("20");
        return int(QDialog::Rejected);
    };
    f.progress.hcGenSectionClick(3);
    QCOMPARE(hourPage, (QStringList{"2.00", "6.5", "13.00"}));
    QCOMPARE(wordPage, (QStringList{"45,000", "6.5", "292.50"}));
    QCOMPARE(pageAfterClick, 1);
    QVERIFY(!f.session.document().record(u"Budget"));
    QVERIFY(!f.session.document().record(u"WBudget"));
}

void TestDailyProgress::budgetKeepsTheLastValidRates() {
    Fixture f;
    f.load(novel(45000, 7200, dayRecord(f.clock.today(), 45000), {}));
    // Written under a locale with a decimal comma; the hourly rate does not read at all.
    f.session.document().putRecord(ElementFromXml(R"(<Budget HourRate="zz"/>)"));
    // "8,5" reads as 8.5, giving 45000 × 8.5 / 1000 = 382.50. The unreadable "zz" shows 6.5
    // instead and marks its field red.
    f.session.document().putRecord(ElementFromXml(R"(<WBudget WRate="8,5"/>)"));
    const auto red = [](QLineEdit* field) {
        return field->palette().color(QPalette::Base) == QColor(Qt::red);
    };
    QList<bool> marks;
    QStringList costs;
    f.inDialogs << [&](QDialog& d) {
        auto& budget = dynamic_cast<TfrmBudget&>(d);
        marks << red(budget.txtHourlyRate);
        costs << budget.txtHourlyRate->text() << budget.txtWRate->text() << budget.txtTotalWCost->text();
        // A readable rate clears the red mark; the hourly cost becomes 2 × 10.25 = 20.50.
        budget.txtHourlyRate->setText("10.25");
        marks << red(budget.txtHourlyRate);
        budget.txtWRate->setText("x"); // marks the hourly field, not its own
        marks << red(budget.txtHourlyRate) << red(budget.txtWRate);
        // The unreadable "x" keeps the last valid 8.5, so the word cost stays 382.50.
        costs << budget.txtTotalWCost->text() << budget.txtTotalCost->text();
        return int(QDialog::Accepted);
    };
    f.progress.hcGenSectionClick(3);
    QCOMPARE(marks, (QList<bool>{true, false, true, false}));
    QCOMPARE(costs, (QStringList{"6.5", "8.5", "382.50", "382.50", "20.50"}));
    // Accepting writes the last valid rates, each with the point decimal of the current English
    // locale.
    QCOMPARE(f.session.document().record(u"Budget")->attribute(u"HourRate"), "10.25");
    QCOMPARE(f.session.document().record(u"WBudget")->attribute(u"WRate"), "8.5");

    // Written with the user's decimal separator.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    BudgetRates rates;
    rates.hourRate = 0.1f;
    rates.writeTo(f.session.document());
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Written under the German locale as "0,1", and read back as 0.1 under English, since reading
    // accepts a comma whatever the locale.
    QCOMPARE(f.session.document().record(u"Budget")->attribute(u"HourRate"), "0,1");
    QCOMPARE(BudgetRates::fromDocument(f.session.document()).hourRate, 0.1f);
}

QTEST_MAIN(TestDailyProgress)
#include "tst_daily_progress.moc"
