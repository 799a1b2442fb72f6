/*
 * Checks the chapter and part progress reports end to end. A Fixture builds a manuscript tree of
 * Part, Chapter and Scene nodes with ids and icons, and writes a matching XML record per node into
 * a ProjectDocument. BuildChapterReport and BuildPartReport then fill the controls installed on
 * the two pages, and each test reads back list rows, bar charts and header texts.
 * ComputeChapterReport and ComputePartReport are also run on a flat TreeNodeRecord list with no
 * tree behind it. The layout tests show a page at a fixed list width and compare the column sizes
 * with the viewport's room.
 */
#include "document/Values.h"
#include "manuscript/ChapterPage.h"
#include "manuscript/ManuscriptIcons.h"
#include "manuscript/PartPage.h"
#include "manuscript/TMyTreeNode.h"
#include "platform/BarChart.h"
#include "platform/HeaderBar.h"
#include "progress/ReportControls.h"
#include "progress/Reports.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QHeaderView>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace tamsel;
using namespace tamsel::test;

namespace {

using Bars = QList<std::pair<QString, qint64>>;

// Pairs each bar's label with its value, in chart order. If any bar has a colour other than the
// one given, a single sentinel pair is returned instead, so a comparison against the expected bars
// fails and the colour is checked along with the figures.
Bars barsOf(const BarChart* chart, const QColor& colour) {
    Bars out;
    for (const BarChart::Bar& b : chart->bars()) {
        if (b.colour != colour) return {{QStringLiteral("wrong colour"), -1}};
        out.append({b.label, b.value});
    }
    return out;
}

// These are the bar colours the tests expect: blue for word counts, red for time and green for
// WPM. The part chart also uses red for a chapter with no words.
const QColor kRed(255, 0, 0), kBlue(0, 0, 255), kGreen(0, 128, 0);

QStringList rowTexts(const QTreeWidget* list, int row) {
    QStringList out;
    for (int c = 0; c < list->columnCount(); ++c)
        out << list->topLevelItem(row)->text(c);
    return out;
}

// A manuscript tree (with the tree's icons) and the project's records, plus both pages with
// their report controls installed.
struct Fixture {
    ProjectDocument doc;
    ImageTreeWidget tree;
    TPartPage partPage;
    TChapterPage chapterPage;
    // Default initialisers run in declaration order, so both pages are already constructed when
    // their report hosts are asked for. Moving these two members above the pages would break that.
    PartReportControls part = InstallPartReport(partPage.reportHost());
    ChapterReportControls chapter = InstallChapterReport(chapterPage.reportHost());
    // This is pre-incremented in node(), so the first node gets id 1 and ids follow the order in
    // which nodes are made.
    qint32 nextId = 0;

    // The tree gets its icon list, so each node's image index resolves to an icon that the report
    // rows are expected to reuse; the tests compare cache keys.
    Fixture() { tree.setImageList(TreeIcons()); }

    // Adds a node under parent, or at top level when parent is null, and gives it the next id. The
    // image index follows depth: 0 for a top-level Part, 1 for a Chapter under it, and 3 for
    // anything deeper, such as a Scene.
    TMyTreeNode* node(TMyTreeNode* parent, const QString& title) {
        auto* n = new TMyTreeNode(title);
        if (parent)
            parent->addChild(n);
        else
            tree.addTopLevelItem(n);
        n->NodeID = ++nextId;
        n->setImageIndex(parent ? (parent->parent() ? 3 : 1) : 0);
        return n;
    }
    // A record with the given Stats attributes (none: no Stats), notes and tags.
    void record(const QString& kind, const TMyTreeNode* n, const QString& stats, const QByteArray& notes = {},
                const QByteArray& tags = {}) {
        // The element is named by kind and id, e.g. "Scene3" for the third node, the same form the
        // hand-written documents in these tests use. Notes and tags go in as Base64 of the raw
        // bytes.
        QString xml = QStringLiteral("<%1%2>").arg(kind).arg(n->NodeID);
        // Only a null string leaves out Stats. QString() gives a record with no Stats element,
        // while an empty but non-null string would still write an empty one.
        if (!stats.isNull()) xml += QStringLiteral("<Stats %1/>").arg(stats);
        if (!notes.isNull())
            xml += QStringLiteral("<Notes>%1</Notes>").arg(QString::fromLatin1(notes.toBase64()));
        if (!tags.isNull())
            xml += QStringLiteral("<Tags>%1</Tags>").arg(QString::fromLatin1(tags.toBase64()));
        xml += QStringLiteral("</%1%2>").arg(kind).arg(n->NodeID);
        doc.putRecord(ElementFromXml(xml.toUtf8()));
    }
    // Adds a Scene node under chapterNode with a full Stats record. KPM is written as WPM times
    // 300, so a WPM of 100 stores a KPM of 30000.
    TMyTreeNode* scene(TMyTreeNode* chapterNode, const QString& title, qint64 words, qint64 seconds,
                       qint64 wpm) {
        TMyTreeNode* s = node(chapterNode, title);
        record(QStringLiteral("Scene"), s,
               QStringLiteral(R"(WordCount="%1" WPM="%2" KPM="%3" Time="%4")")
                   .arg(words)
                   .arg(wpm)
                   .arg(wpm * 300)
                   .arg(seconds));
        return s;
    }
};

} // namespace

class TestReports : public QObject {
    Q_OBJECT
  private slots:
    void chapterReportRowsChartsAndHeader();
    void chapterReportPartialRecords();
    void chapterWithoutScenes();
    void partReport();
    void partWithoutChapters();
    void reportsFromRecordsAlone();
    void meanRatingsShowEmptyCharts();
    void columnsFitTheirRoom_data();
    void columnsFitTheirRoom();
};

// The Time column is hh:mm:ss (3725 s is 01:02:05), while the time chart counts whole minutes,
// truncated: 600, 3725 and 59 s give 10, 62 and 0. The header sums 6,500 words and 4384 s, which
// is 01:13:04, and its average is 6500 / 3 = 2,166, truncated.
void TestReports::chapterReportRowsChartsAndHeader() {
    Fixture f;
    TMyTreeNode* ch = f.node(f.node(nullptr, "Part"), "Chapter");
    f.scene(ch, "Arrival", 1000, 600, 100);
    f.scene(ch, "Storm", 2000, 3725, 42);
    TMyTreeNode* last = f.scene(ch, "Home", 3500, 59, 3500);
    // Records the last scene again with the same Stats plus RTF notes and tags. The row is
    // expected to show the notes as plain text, with \par as a line break, and the tags as stored.
    f.record("Scene", last, R"(WordCount="3500" WPM="3500" KPM="1050000" Time="59")",
             "{\\rtf1\\ansi {\\b Fix} the ending\\par Check dates}", "Action,Love");

    BuildChapterReport(f.doc, *ch, f.chapter);

    const QTreeWidget* list = f.chapter.lvScene;
    QCOMPARE(list->topLevelItemCount(), 3);
    QCOMPARE(rowTexts(list, 0), (QStringList{"1) Arrival", "1,000", "100", "00:10:00", "", ""}));
    QCOMPARE(rowTexts(list, 1), (QStringList{"2) Storm", "2,000", "42", "01:02:05", "", ""}));
    QCOMPARE(rowTexts(list, 2), (QStringList{"3) Home", "3,500", "3500", "00:00:59",
                                             "Fix the ending\nCheck dates", "Action,Love"}));
    QVERIFY(!list->topLevelItem(0)->icon(0).isNull());
    QCOMPARE(list->topLevelItem(0)->icon(0).cacheKey(), ch->child(0)->icon(0).cacheKey());
    QCOMPARE(list->topLevelItem(0)->textAlignment(1), int(Qt::AlignCenter));

    QCOMPARE(barsOf(f.chapter.sysChapLength, kBlue), (Bars{{"1", 1000}, {"2", 2000}, {"3", 3500}}));
    QCOMPARE(barsOf(f.chapter.sysChapTime, kRed), (Bars{{"1", 10}, {"2", 62}, {"3", 0}}));
    QCOMPARE(barsOf(f.chapter.sysChapWPM, kGreen), (Bars{{"1", 100}, {"2", 42}, {"3", 3500}}));
    QVERIFY(f.chapter.sysChapRatings->bars().isEmpty());

    QCOMPARE(HeaderText(f.chapter.hcPart1, 0), QStringLiteral(" Total Words: 6,500"));
    QCOMPARE(HeaderText(f.chapter.hcPart1, 1), QStringLiteral(" Time: 01:13:04"));
    QCOMPARE(HeaderText(f.chapter.hcPart1, 2), QStringLiteral("AVG Words: 2,166"));

    // Showing the Chapter again rebuilds rather than adds.
    BuildChapterReport(f.doc, *ch, f.chapter);
    QCOMPARE(list->topLevelItemCount(), 3);
    QCOMPARE(f.chapter.sysChapLength->bars().size(), 3);
}

// Draft has only a word count, so its other cells stay blank. Unwritten has no record and shows
// nothing. Bare has a record without Stats and shows 0 words. Damaged's unparsable count shows as
// 0, while its WPM text is shown as stored.
void TestReports::chapterReportPartialRecords() {
    Fixture f;
    TMyTreeNode* ch = f.node(f.node(nullptr, "Part"), "Chapter");
    f.record("Scene", f.node(ch, "Draft"), R"(WordCount="1200")");
    f.node(ch, "Unwritten");
    f.record("Scene", f.node(ch, "Bare"), QString());
    f.record("Scene", f.node(ch, "Damaged"), R"(WordCount="12x" WPM="abc" Time="60")");
    f.scene(ch, "Timed", 800, 120, 400);

    BuildChapterReport(f.doc, *ch, f.chapter);

    const QTreeWidget* list = f.chapter.lvScene;
    QCOMPARE(rowTexts(list, 0), (QStringList{"1) Draft", "1,200", "", "", "", ""}));
    QCOMPARE(rowTexts(list, 1), (QStringList{"2) Unwritten", "", "", "", "", ""}));
    QCOMPARE(rowTexts(list, 2), (QStringList{"3) Bare", "0", "", "", "", ""}));
    QCOMPARE(rowTexts(list, 3), (QStringList{"4) Damaged", "0", "abc", "00:01:00", "", ""}));
    QCOMPARE(rowTexts(list, 4), (QStringList{"5) Timed", "800", "400", "00:02:00", "", ""}));

    // A chart only gets a bar for rows that have that figure. Row 2 has no length bar, and only
    // rows 4 and 5 have time and WPM bars; Damaged's "abc" charts as 0 and its 60 s as 1 minute.
    QCOMPARE(barsOf(f.chapter.sysChapLength, kBlue), (Bars{{"1", 1200}, {"3", 0}, {"4", 0}, {"5", 800}}));
    QCOMPARE(barsOf(f.chapter.sysChapTime, kRed), (Bars{{"4", 1}, {"5", 2}}));
    QCOMPARE(barsOf(f.chapter.sysChapWPM, kGreen), (Bars{{"4", 0}, {"5", 400}}));

    // Totals add only what is present: 1200 + 800 = 2,000 words and 60 + 120 = 180 s. The average
    // divides by all five rows: 2000 / 5 = 400.
    QCOMPARE(HeaderText(f.chapter.hcPart1, 0), QStringLiteral(" Total Words: 2,000"));
    QCOMPARE(HeaderText(f.chapter.hcPart1, 1), QStringLiteral(" Time: 00:03:00"));
    QCOMPARE(HeaderText(f.chapter.hcPart1, 2), QStringLiteral("AVG Words: 400")); // over all five rows
}

void TestReports::chapterWithoutScenes() {
    Fixture f;
    TMyTreeNode* part = f.node(nullptr, "Part");
    TMyTreeNode* full = f.node(part, "Full");
    f.scene(full, "One", 900, 60, 900);
    TMyTreeNode* empty = f.node(part, "Empty");

    // The full chapter is built first, so the test sees that a chapter with no scenes clears the
    // rows, charts and header rather than keeping the earlier figures.
    BuildChapterReport(f.doc, *full, f.chapter);
    BuildChapterReport(f.doc, *empty, f.chapter);

    QCOMPARE(f.chapter.lvScene->topLevelItemCount(), 0);
    for (const BarChart* chart : {f.chapter.sysChapLength, f.chapter.sysChapWPM, f.chapter.sysChapTime})
        QVERIFY(chart->bars().isEmpty());
    QCOMPARE(HeaderText(f.chapter.hcPart1, 0), QStringLiteral(" Total Words: 0"));
    QCOMPARE(HeaderText(f.chapter.hcPart1, 1), QStringLiteral(" Time: 00:00:00"));
    QCOMPARE(HeaderText(f.chapter.hcPart1, 2), QStringLiteral("AVG Words: 0"));
}

void TestReports::partReport() {
    Fixture f;
    TMyTreeNode* part = f.node(nullptr, "Part");
    TMyTreeNode* first = f.node(part, "Beginnings");
    // Beginnings sums its scenes to 1000 + 2000 = 3,000, and its Chapter record's RTF notes are
    // expected as plain text in the third column.
    f.scene(first, "A", 1000, 60, 1000);
    f.scene(first, "B", 2000, 60, 2000);
    f.record("Chapter", first, QString(), "{\\rtf1\\ansi Open with the letter\\par}");
    f.node(part, "Interlude"); // no scenes, no record
    TMyTreeNode* third = f.node(part, "Endings");
    // Endings counts only C's 500 words. Its Unwritten scene has no record and adds nothing.
    f.record("Scene", f.node(third, "C"), R"(WordCount="500")");
    f.node(third, "Unwritten");

    BuildPartReport(f.doc, *part, f.part);

    const QTreeWidget* list = f.part.lvChapters;
    QCOMPARE(list->topLevelItemCount(), 3);
    QCOMPARE(rowTexts(list, 0), (QStringList{"1) Beginnings", "3,000", "Open with the letter"}));
    QCOMPARE(rowTexts(list, 1), (QStringList{"2) Interlude", "0", ""}));
    QCOMPARE(rowTexts(list, 2), (QStringList{"3) Endings", "500", ""}));
    QVERIFY(!list->topLevelItem(1)->icon(0).isNull());
    QCOMPARE(list->topLevelItem(1)->icon(0).cacheKey(), part->child(1)->icon(0).cacheKey());

    const QList<BarChart::Bar>& bars = f.part.sysPartCLen->bars();
    // The chapter with no words gets a red bar of 0, while the chapters with words are blue.
    QCOMPARE(bars.size(), 3);
    const std::tuple<const char*, qint64, QColor> expected[] = {
        {"1", 3000, kBlue}, {"2", 0, kRed}, {"3", 500, kBlue}};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(bars[i].label, QString::fromLatin1(std::get<0>(expected[i])));
        QCOMPARE(bars[i].value, std::get<1>(expected[i]));
        QCOMPARE(bars[i].colour, std::get<2>(expected[i]));
    }
    // The total is 3000 + 0 + 500 = 3,500. The average divides by all three chapters, Interlude
    // included: 3500 / 3 = 1,166, truncated.
    QCOMPARE(HeaderText(f.part.hcPart, 0), QStringLiteral("Total Words:3,500"));
    QCOMPARE(HeaderText(f.part.hcPart, 1), QStringLiteral(" AVG Words: 1,166"));
}

void TestReports::partWithoutChapters() {
    Fixture f;
    TMyTreeNode* full = f.node(nullptr, "Full");
    f.scene(f.node(full, "Chapter"), "Scene", 4000, 60, 4000);
    TMyTreeNode* empty = f.node(nullptr, "Empty");

    // A Part with no chapters, built after one with chapters, must clear the list, the chart and
    // both header figures.
    BuildPartReport(f.doc, *full, f.part);
    BuildPartReport(f.doc, *empty, f.part);

    QCOMPARE(f.part.lvChapters->topLevelItemCount(), 0);
    QVERIFY(f.part.sysPartCLen->bars().isEmpty());
    QCOMPARE(HeaderText(f.part.hcPart, 0), QStringLiteral("Total Words:0"));
    // Not the average of the Part shown before.
    QCOMPARE(HeaderText(f.part.hcPart, 1), QStringLiteral(" AVG Words: 0"));
}

// The figures come from the codec's node list and the records; no tree view is involved.
void TestReports::reportsFromRecordsAlone() {
    ProjectDocument doc = DocumentFromXml(R"(<TamselDUZU>
        <Scene3><Stats WordCount="100" WPM="10" KPM="3000" Time="600"/></Scene3>
        <Scene4><Stats WordCount="1.5"/></Scene4>
        <Scene7><Stats WordCount="900" WPM="9" KPM="2700" Time="6000"/></Scene7>
      </TamselDUZU>)");
    // Builds one flat node entry: title, tree level, id, image index, owner and a state that
    // defaults to -1.
    auto n = [](const char* text, int level, qint32 id, int image, qint32 owner, int state = -1) {
        return TreeNodeRecord{QString::fromLatin1(text), level, id, image, owner, state};
    };
    // The nodes are in tree order: a Part at level 0, Chapters One and Two at level 1 with their
    // Scenes at level 2, then a second Part. Gone (id 5) has no record, and B's count of "1.5" is
    // not a whole number.
    const QList<TreeNodeRecord> nodes{
        n("Part", 0, 1, 0, 0), n("One", 1, 2, 8, 1),       n("A", 2, 3, 3, 2, 13),
        n("B", 2, 4, 4, 2),    n("Gone", 2, 5, 5, 2),      n("Two", 1, 6, 1, 1),
        n("C", 2, 7, 3, 6),    n("Next Part", 0, 8, 0, 0), n("Elsewhere", 1, 9, 1, 8)};

    // Index 1 is Chapter One. Its rows are the level-2 entries after it, up to Two: A, B and Gone,
    // with positions counted from 0. Only A's 100 words and 600 s count, and 100 / 3 rows gives
    // 33.
    const ChapterReport one = ComputeChapterReport(doc, nodes, 1);
    QCOMPARE(one.rows.size(), 3);
    QCOMPARE(one.rows[0].title, QStringLiteral("A"));
    QCOMPARE(one.rows[0].state, 13);
    QCOMPARE(one.rows[1].image, 4);
    QCOMPARE(one.rows[1].stats.words, 0); // not a whole number: counts 0
    QVERIFY(!one.rows[2].hasRecord);
    QCOMPARE(one.rows[2].position, 2);
    QCOMPARE(one.totalWords, 100);
    QCOMPARE(one.totalSeconds, 600);
    QCOMPARE(one.averageWords, 33);

    // From the Part at index 0, the chapters run until the next level-0 entry. One has 100 words
    // and Two has C's 900, for 1,000 in all and an average of 1000 / 2 = 500.
    const PartReport part = ComputePartReport(doc, nodes, 0);
    QCOMPARE(part.rows.size(), 2); // not the next Part's Chapter
    QCOMPARE(part.rows[0].stats.words, 100);
    QCOMPARE(part.rows[1].stats.words, 900);
    QCOMPARE(part.rows[1].image, 1);
    QCOMPARE(part.totalWords, 1000);
    QCOMPARE(part.averageWords, 500);

    // Index 7 is the second Part, which has one chapter. Index 8 is a Chapter with no entries
    // after it, so it has no rows.
    QCOMPARE(ComputePartReport(doc, nodes, 7).rows.size(), 1);
    QVERIFY(ComputeChapterReport(doc, nodes, 8).rows.isEmpty()); // the last node
}

void TestReports::columnsFitTheirRoom_data() {
    QTest::addColumn<bool>("chapter");
    QTest::addColumn<int>("listWidth");
    // About what the report gets at the window's default size, and far more.
    QTest::newRow("chapter, default size") << true << 330;
    QTest::newRow("chapter, room for everything") << true << 1400;
    QTest::newRow("part, default size") << false << 330;
    QTest::newRow("part, room for everything") << false << 1400;
}

// Lays out a long-titled Chapter with one long-titled Scene on the shown page. The list width is
// fixed, and the test polls until it applies before building, so the column sizes read below are
// the ones set for that width.
void TestReports::columnsFitTheirRoom() {
    QFETCH(bool, chapter);
    QFETCH(int, listWidth);
    Fixture f;
    TMyTreeNode* part = f.node(nullptr, "Part");
    const QString longTitle = QStringLiteral("Arrival at the harbour in the fog of an early morning");
    TMyTreeNode* ch = f.node(part, longTitle);
    f.record("Chapter", ch, QString(), "{\\rtf1 Check the ferry timetable against the almanac}");
    TMyTreeNode* s = f.scene(ch, longTitle, 123456, 3725, 42);
    f.record("Scene", s, R"(WordCount="123456" WPM="42" KPM="12600" Time="3725")",
             "{\\rtf1 Check the ferry timetable against the almanac}", "Action,Love,Weather");
    QWidget* page = chapter ? static_cast<QWidget*>(&f.chapterPage) : &f.partPage;
    QTreeWidget* list = chapter ? f.chapter.lvScene : f.part.lvChapters;
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page));
    list->setFixedWidth(listWidth);
    QTRY_COMPARE(list->width(), listWidth);
    if (chapter)
        BuildChapterReport(f.doc, *ch, f.chapter);
    else
        BuildPartReport(f.doc, *part, f.part);

    const QHeaderView* header = list->header();
    // The room is the viewport, which excludes the frame and any vertical scroll bar. All section
    // widths together must fit inside it.
    const int room = list->viewport()->width();
    int total = 0;
    for (int c = 0; c < list->columnCount(); ++c) {
        const int values = static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(c);
        // A column counts as a figure when its header item is centred horizontally.
        const bool figure = list->headerItem()->textAlignment(c) & Qt::AlignHCenter;
        // Figures are never cut (their column title may be); other columns show a few letters.
        const int aFewLetters = list->fontMetrics().horizontalAdvance(QStringLiteral("xxxx"));
        QVERIFY2(header->sectionSize(c) >= (figure ? values : std::min(values, aFewLetters)),
                 qPrintable(list->headerItem()->text(c)));
        total += header->sectionSize(c);
    }
    QVERIFY2(total <= room, qPrintable(QStringLiteral("%1 > %2").arg(total).arg(room))); // all columns show
    // This is the width the first column needs for the whole numbered title, including the "1) "
    // prefix, plus the row icon.
    const int titleNeeds =
        list->fontMetrics().horizontalAdvance("1) " + longTitle) + list->iconSize().width();
    // At 330 pixels the title column must be narrower than the full title. At 1400 pixels it must
    // hold the whole title.
    if (listWidth < 400) {
        QCOMPARE(list->textElideMode(), Qt::ElideRight); // the long title is cut with an ellipsis
        QVERIFY(header->sectionSize(0) < titleNeeds);
    } else {
        QVERIFY(header->sectionSize(0) >= titleNeeds); // room enough: the whole title
    }
}

// Fills both pages, then steps each chart selector: index i must show the stacked page holding the
// i-th chart. Only the fourth chapter chart, Mean Ratings, is empty. The part selector's second
// page holds no BarChart at all.
void TestReports::meanRatingsShowEmptyCharts() {
    Fixture f;
    TMyTreeNode* part = f.node(nullptr, "Part");
    TMyTreeNode* ch = f.node(part, "Chapter");
    f.scene(ch, "A", 1000, 60, 1000);
    BuildChapterReport(f.doc, *ch, f.chapter);
    BuildPartReport(f.doc, *part, f.part);

    // Each selector item shows its own chart; "Mean Ratings" an empty one.
    const BarChart* chapterCharts[] = {f.chapter.sysChapLength, f.chapter.sysChapWPM, f.chapter.sysChapTime,
                                       f.chapter.sysChapRatings};
    for (int i = 0; i < 4; ++i) {
        f.chapterPage.cboChapChartSelector->setCurrentIndex(i);
        const QWidget* page = f.chapterPage.nbChapterCharts->currentWidget();
        QCOMPARE(page->findChild<BarChart*>(), chapterCharts[i]);
        QCOMPARE(chapterCharts[i]->bars().isEmpty(), i == 3);
    }
    f.partPage.cboPartChartSelector->setCurrentIndex(0);
    QCOMPARE(f.partPage.nbPartCharts->currentWidget()->findChild<BarChart*>(), f.part.sysPartCLen);
    f.partPage.cboPartChartSelector->setCurrentIndex(1);
    QVERIFY(!f.partPage.nbPartCharts->currentWidget()->findChild<BarChart*>());

    // The header bars sit under the report lists.
    QCOMPARE(f.chapter.hcPart1->parentWidget(), f.chapter.lvScene->parentWidget());
    // The part report's header bar lives inside the page's first tab, which is titled Report.
    QCOMPARE(f.partPage.pcPartView->tabText(0), QStringLiteral("Report"));
    QVERIFY(f.partPage.pcPartView->widget(0)->isAncestorOf(f.part.hcPart));
}

QTEST_MAIN(TestReports)
#include "tst_reports.moc"
