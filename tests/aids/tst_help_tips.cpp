// Help viewer, welcome page, tip of the day and About: pages found or reported missing, links
// followed, tips chosen from the tip files, the countdown, and the shipped pages' links.

#include "AidsTestFiles.h"
#include "aids/uAbout.h"
#include "aids/uHelp.h"
#include "aids/uTipOfTheDay.h"
#include "platform/IniFile.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace tamsel;
using namespace tamsel::test;

namespace {
// Adds the trailing '/' that the folder arguments take here.
QString folderOf(const QTemporaryDir& dir) {
    return dir.path() + QLatin1Char('/');
}
// Always the highest number allowed: shows where a choice's upper bound lies.
int highest(int bound) {
    return bound - 1;
}
// Gives the first item with exactly this caption at any depth, or nullptr.
QTreeWidgetItem* topic(QTreeWidget* tree, const QString& caption) {
    const QList<QTreeWidgetItem*> found = tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}
} // namespace

class TestHelpTips : public QObject {
    Q_OBJECT
  private slots:
    void helpOpensTopicsAndReportsMissingOnes();
    void helpFollowsLinks();
    void blankPage();
    void shippedHelpLinksResolve();
    void pickTipPosition_data();
    void pickTipPosition();
    void readTip();
    void shippedTipsAreAllShown();
    void tipWindowChoosesTheFirstOfTwoFiles();
    void countdown();
    void startupHonoursShowTips();
    void aboutPages();
};

void TestHelpTips::helpOpensTopicsAndReportsMissingOnes() {
    QTemporaryDir dir;
    writeFile(dir.filePath("Index.html"), "<h1>Contents</h1>");
    writeFile(dir.filePath("To RTF.html"), "<p>Rich text</p>");
    ScriptedDialogs dialogs;
    TfrmHelp help(folderOf(dir), {});
    // The Index topic is opened at construction.
    QCOMPARE(help.TreeView1->currentItem()->text(0), QStringLiteral("Index"));
    QVERIFY(help.IpHtmlPanel1->toPlainText().contains(QStringLiteral("Contents")));

    help.TreeView1->setCurrentItem(topic(help.TreeView1, "To RTF"));
    help.TreeView1Click();
    QVERIFY(help.IpHtmlPanel1->toPlainText().contains(QStringLiteral("Rich text")));

    // "Item3" is a topic with no page in the folder. The message joins the full path and "File
    // Missing" with "\n\r", and the view keeps the previous page.
    help.TreeView1->setCurrentItem(topic(help.TreeView1, "Item3"));
    help.TreeView1Click();
    QCOMPARE(dialogs.asked, QStringList{"message: " + dir.filePath("Item3.html") + "\n\rFile Missing"});
    QVERIFY(help.IpHtmlPanel1->toPlainText().contains(QStringLiteral("Rich text"))); // stays as it was
}

void TestHelpTips::helpFollowsLinks() {
    QTemporaryDir dir;
    writeFile(dir.filePath("Index.html"), "<a href=\"Notes%20Master.html\">notes</a>");
    writeFile(dir.filePath("Notes Master.html"), "<p>Free notes</p>");
    ScriptedDialogs dialogs;
    QList<QUrl> opened;
    // Links with a scheme reach this callback instead of the viewer.
    TfrmHelp help(folderOf(dir), [&](const QUrl& url) { opened << url; });

    // A real click on the link, as the viewer reports it.
    help.show();
    QTextCursor link = help.IpHtmlPanel1->document()->find(QStringLiteral("notes"));
    link.setPosition(link.selectionStart() + 2);
    QTest::mouseClick(help.IpHtmlPanel1->viewport(), Qt::LeftButton, {},
                      help.IpHtmlPanel1->cursorRect(link).center());
    QVERIFY(help.IpHtmlPanel1->toPlainText().contains(QStringLiteral("Free notes")));
    QCOMPARE(help.TreeView1->currentItem()->text(0), QStringLiteral("Notes Master")); // the tree follows

    help.IpHtmlPanel1HotClick(QUrl(QStringLiteral("https://www.qt.io/")));
    QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://www.qt.io/"))});

    // A relative link to a file that is absent gives a single error naming the full path, and the
    // page stays as it was.
    help.IpHtmlPanel1HotClick(QUrl(QStringLiteral("Gone.html")));
    QCOMPARE(dialogs.asked.size(), 1);
    QVERIFY(dialogs.asked.first().startsWith(QStringLiteral("error: Unable to open HTML file")));
    QVERIFY(dialogs.asked.first().contains(QStringLiteral("HTML File: ") + dir.filePath("Gone.html")));
    QVERIFY(help.IpHtmlPanel1->toPlainText().contains(QStringLiteral("Free notes")));
}

void TestHelpTips::blankPage() {
    QTemporaryDir dir;
    QTextBrowser view;
    // Without Blank.html the view shows a fallback text and the call returns false.
    QVERIFY(!LoadBlankPage(&view, folderOf(dir)));
    QCOMPARE(view.toPlainText(), QStringLiteral("Missing blank.html from installation directory!"));
    writeFile(dir.filePath("Blank.html"), "<h1>Welcome</h1>");
    QVERIFY(LoadBlankPage(&view, folderOf(dir)));
    QCOMPARE(view.toPlainText(), QStringLiteral("Welcome"));
}

// Collects every href and src value of the shipped pages. Links with a scheme must be http or
// https, and fragment-only links are skipped. Every other link must name a file in the help
// folder. Requiring more than ten followed links shows that the pattern really matched.
void TestHelpTips::shippedHelpLinksResolve() {
    const QDir help(QStringLiteral(TAMSEL_TEST_DATA "/help"));
    const QStringList pages = help.entryList({QStringLiteral("*.html")}, QDir::Files);
    QVERIFY(pages.contains(QStringLiteral("Blank.html")));
    QVERIFY(pages.contains(QStringLiteral("Index.html")));
    static const QRegularExpression reference(QStringLiteral("(?:href|src)\\s*=\\s*\"([^\"]*)\""));
    int followed = 0;
    for (const QString& page : pages) {
        QFile file(help.filePath(page));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        for (auto it = reference.globalMatch(html); it.hasNext();) {
            const QUrl target(it.next().captured(1));
            if (!target.scheme().isEmpty()) {
                QVERIFY2(target.scheme().startsWith(QLatin1String("http")),
                         qPrintable(page + ": " + target.toString()));
                continue;
            }
            if (target.path().isEmpty()) continue; // a place in the same page
            QVERIFY2(help.exists(target.path()), qPrintable(page + " refers to a missing " + target.path()));
            ++followed;
        }
    }
    QVERIFY(followed > 10);

    // Every named topic of the tree has its page; only the numbered placeholders report a
    // missing file.
    for (const HelpTopic& topic : HelpTopics())
        for (const QString& caption : QStringList{topic.caption} + topic.children)
            QVERIFY2(caption.startsWith(QLatin1String("Item")) || pages.contains(caption + ".html"),
                     qPrintable(caption));
}

// highest returns bound - 1, so the rows show the bound that PickTipPosition passes. For example,
// 3 tips give highest(2) = 1, and 20 give highest(19) = 18. With 0 or 1 tip the result is 0.
void TestHelpTips::pickTipPosition_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("highest");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("one") << 1 << 0;
    QTest::newRow("two: the first") << 2 << 0;
    QTest::newRow("three") << 3 << 1;
    QTest::newRow("twenty") << 20 << 18;
}

void TestHelpTips::pickTipPosition() {
    QFETCH(int, count);
    QTEST(PickTipPosition(count, highest), "highest");
    // A chooser that always answers 0 gives position 0 for every count.
    QCOMPARE(PickTipPosition(count, [](int) { return 0; }), 0);
}

void TestHelpTips::readTip() {
    QTemporaryDir dir;
    const QString one = dir.filePath("one.tip");
    writeFile(one, "[Header]\r\nCount=1\r\n[Entry0]\r\nCount=3\r\n1=First line\r\n3=Third line\r\n"
                   "[Entry1]\r\nCount=1\r\n1=Never chosen\r\n");
    QCOMPARE(ReadTip(one, "https://home.example/", highest), (QStringList{"First line", "", "Third line"}));

    const QString three = dir.filePath("three.tip");
    // The header Count of 3 makes highest choose position 1, so Entry1 gives "one".
    writeFile(three,
              "[Header]\r\nCount=3\r\n[Entry0]\r\nCount=1\r\n1=zero\r\n[Entry1]\r\nCount=1\r\n1=one\r\n");
    QCOMPARE(ReadTip(three, "", highest), QStringList{"one"});

    const QStringList problem{"Problem with Tips File " + dir.filePath("broken.tip"),
                              "Check website at https://home.example/ for updates or use Internet Assets "
                              "Dialog in application itself"};
    // A Count that is not a number, or one of 0, gives the two-line problem text with the file's
    // path and the home address.
    writeFile(dir.filePath("broken.tip"), "[Header]\r\nCount=lots\r\n");
    QCOMPARE(ReadTip(dir.filePath("broken.tip"), "https://home.example/", highest), problem);
    writeFile(dir.filePath("broken.tip"), "[Header]\r\nCount=0\r\n");
    QCOMPARE(ReadTip(dir.filePath("broken.tip"), "https://home.example/", highest), problem);
}

void TestHelpTips::shippedTipsAreAllShown() {
    const QString file = QStringLiteral(TAMSEL_TEST_DATA "/TamselDUZU.tip");
    QFile text(file);
    QVERIFY(text.open(QIODevice::ReadOnly));
    const qsizetype entries = text.readAll().count("\n[Entry");
    QVERIFY(entries > 10);
    int bound = 0;
    // The first read only records the bound the chooser receives.
    ReadTip(file, {}, [&bound](int b) {
        bound = b;
        return 0;
    });
    QSet<QString> shown;
    // Each position below that bound is forced in turn. Each tip must be non-blank, and the
    // distinct tips must number as many as the "[Entry" sections in the file.
    for (int k = 0; k < bound; ++k) {
        const QString tip = ReadTip(file, {}, [k](int) { return k; }).join(u'\n');
        QVERIFY2(!tip.trimmed().isEmpty(), qPrintable(QString::number(k)));
        shown << tip;
    }
    // The random pick stays below Count - 1: the last entry must still be reachable.
    QCOMPARE(shown.size(), entries);
}

void TestHelpTips::tipWindowChoosesTheFirstOfTwoFiles() {
    QTemporaryDir dir;
    writeFile(dir.filePath("a.tip"), "[Header]\r\nCount=1\r\n[Entry0]\r\nCount=1\r\n1=Tip from a\r\n");
    writeFile(dir.filePath("b.TIP"), "[Header]\r\nCount=1\r\n[Entry0]\r\nCount=1\r\n1=Tip from b\r\n");
    writeFile(dir.filePath("notes.txt"), "not a tip");
    // Both .tip and .TIP files are found, and notes.txt is not. Whichever file tipFiles lists
    // first is the one whose tip is shown.
    TfrmTipOfTheDay tip(folderOf(dir), {}, highest);
    QCOMPARE(tip.tipFiles().size(), 2);
    const QString first = QFileInfo(tip.tipFiles().first()).baseName();
    QCOMPARE(tip.memTip->toPlainText(), "Tip from " + first);
    QTest::mouseClick(tip.BitBtn2, Qt::LeftButton); // "&Another": the same rule again
    QCOMPARE(tip.memTip->toPlainText(), "Tip from " + first);

    QTemporaryDir empty;
    // An empty folder keeps the placeholder text.
    TfrmTipOfTheDay none(folderOf(empty), {}, highest);
    QCOMPARE(none.memTip->toPlainText(), QStringLiteral("Tip Appears Here"));
    QVERIFY(none.Timer1->isActive()); // and it still closes itself
}

void TestHelpTips::countdown() {
    QTemporaryDir dir;
    TfrmTipOfTheDay tip(folderOf(dir), {}, highest);
    tip.show();
    // The starting text ends with a period; the texts set by ticks do not.
    QCOMPARE(tip.Label1->text(), QStringLiteral("30 Seconds until close."));
    tip.Timer1Timer();
    tip.Timer1Timer();
    QCOMPARE(tip.Label1->text(), QStringLiteral("28 Seconds until close"));

    // The first click stops the timer and resets the count to 30. The tick between the clicks is
    // undone, because the second click restarts the timer from 30.
    QTest::mouseClick(tip.Label1, Qt::LeftButton);
    QVERIFY(!tip.Timer1->isActive());
    QCOMPARE(tip.secondsLeft(), 30);
    tip.Timer1Timer();
    QTest::mouseClick(tip.Label1, Qt::LeftButton);
    QVERIFY(tip.Timer1->isActive());
    QCOMPARE(tip.secondsLeft(), 30);

    // Twenty-nine ticks leave 1 second, so the window is still visible. The thirtieth tick reaches
    // 0 and closes it.
    for (int i = 0; i < 29; ++i)
        tip.Timer1Timer();
    QVERIFY(tip.isVisible());
    tip.Timer1Timer();
    QVERIFY(!tip.isVisible());
    QCOMPARE(tip.Label1->text(), QStringLiteral("0 Seconds until close"));
}

void TestHelpTips::startupHonoursShowTips() {
    TempProfile profile;
    const QString settings = profile.file("TamselDUZU.settings");
    // ShowTips=0 stops the window from being created at all.
    writeFile(settings, "[General]\r\nShowTips=0\r\n");
    QWidget window;
    ShowTipOfTheDayAtStartup(&window, profile.path(), settings, {});
    QVERIFY(!window.findChild<TfrmTipOfTheDay*>());

    // Without a General section the tip is shown. Unchecking the box and pressing OK then writes
    // ShowTips as false.
    writeFile(settings, "[Header]\r\n");
    ShowTipOfTheDayAtStartup(&window, profile.path(), settings, {});
    auto* tip = window.findChild<TfrmTipOfTheDay*>();
    QVERIFY(tip && tip->isVisible());
    tip->chkShowTips->setChecked(false);
    tip->BitBtn1->click();
    QCOMPARE(IniFile(settings).readBool("General", "ShowTips", true), false);

    // A choice that cannot be written is reported, and the file stays as it was.
    ScriptedDialogs dialogs;
    writeFile(settings, "[General]\r\nShowTips=1\r\n");
    ShowTipOfTheDayAtStartup(&window, profile.path(), settings, {});
    // Waits until the window closed earlier is gone, so that findChild finds the new one.
    QTRY_COMPARE(window.findChildren<TfrmTipOfTheDay*>().size(), 1); // the closed one is gone
    tip = window.findChild<TfrmTipOfTheDay*>();
    tip->chkShowTips->setChecked(false);
    {
        // The failed write happens only while the FullDisk object exists.
        FullDisk full(profile.path());
        tip->BitBtn1->click();
    }
    QCOMPARE(dialogs.asked.size(), 1);
    QVERIFY2(dialogs.asked[0].startsWith("error: Could not save the settings to " + settings),
             qPrintable(dialogs.asked[0]));
    // The default of false shows that true really comes from the unchanged file.
    QCOMPARE(IniFile(settings).readBool("General", "ShowTips", false), true);
}

void TestHelpTips::aboutPages() {
    ScriptedDialogs dialogs;
    QList<QUrl> opened;
    const QUrl home(QStringLiteral("https://home.example/"));
    TfrmAbout about(home, [&](const QUrl& url) { opened << url; });
    QStringList captions;
    for (int i = 0; i < about.tvPages->topLevelItemCount(); ++i)
        captions << about.tvPages->topLevelItem(i)->text(0);
    // The fifth page, Updates, starts as a note.
    QCOMPARE(captions, (QStringList{"General About", "With Thanks", "Links", "Donations", "Updates"}));

    about.tvPages->setCurrentItem(about.tvPages->topLevelItem(4));
    auto* note = qobject_cast<QLabel*>(about.nbPages->currentWidget());
    QVERIFY(note && note->text() == QStringLiteral("No update server is configured."));
    auto* updates = new QLabel(QStringLiteral("the updates page"));
    // setUpdatesPage replaces that page in place. The count stays at five, and the new widget is
    // shown because its page is current.
    about.setUpdatesPage(updates);
    QCOMPARE(about.nbPages->currentWidget(), updates);
    QCOMPARE(about.nbPages->count(), 5);

    about.tvPages->setCurrentItem(about.tvPages->topLevelItem(3));
    // The donate image first shows its message and then opens the home address given to the
    // dialog.
    about.imgDonate->click();
    QCOMPARE(dialogs.asked,
             QStringList{"message: This will take you to my Software Homepage, where there is a link"});
    QCOMPARE(opened, QList<QUrl>{home});
}

QTEST_MAIN(TestHelpTips)
#include "tst_help_tips.moc"
