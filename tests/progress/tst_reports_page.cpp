/*
 * Checks ReportsToolPage's report list: 28 entries sorted by name, each with a hidden description
 * and an icon by kind. It also checks the initial detail text and that Execute leaves everything
 * unchanged. Finally, in a host of ribbon height, the list must keep every name readable without a
 * horizontal scroll bar.
 */
#include "progress/ReportsToolPage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

using namespace tamsel;

class TestReportsPage : public QObject {
    Q_OBJECT
  private slots:
    void entries_data();
    void entries();
    void listIsSortedWithIconsByKind();
    void nothingHappensYet();
    void listKeepsAUsableWidthInTheRibbon_data();
    void listKeepsAUsableWidthInTheRibbon();
};

// Each row gives a position in the sorted list with its name, kind and description. All of these
// are compared verbatim, spelling included.
void TestReportsPage::entries_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("chart");
    QTest::addColumn<QString>("description");
    QTest::newRow("first") << 0 << "Chapters By Tag" << false
                           << "Collates the chapters by Tags used, and reports findings";
    QTest::newRow("a chart") << 3 << "Character Usage" << true << "Chart of How Often Characters As Used";
    QTest::newRow("apostrophe") << 5 << "Full WPM" << true << "Chart of ALL WPM's";
    QTest::newRow("long description") << 7 << "Generate Quillary Scoring (Scenes)" << true
                                      << "Creates a chart of a scoring system implemented for this "
                                         "application, the higher the figure the more "
                                         "difficult it is to read.";
    QTest::newRow("a chart named as a table")
        << 12 << "One Day Writing Chart" << false << "Generate a writing chart by word count to target";
    QTest::newRow("spelt as stored") << 19 << "Synaposis - Brief" << false << "Gives a Brief Synopsis";
    QTest::newRow("last") << 27 << "Work Schedule - Draft" << false
                          << "Reports Scenes/Chapters/Parts that need to be set to Draft by Deadline";
}

// Icons are compared by cache key, so kindIcon must hand back the same icon for a kind on every
// call for the expected kind to match.
void TestReportsPage::entries() {
    QFETCH(int, row);
    QFETCH(bool, chart);
    ReportsToolPage page;
    QCOMPARE(page.lvReports->topLevelItemCount(), 28);
    const QTreeWidgetItem* item = page.lvReports->topLevelItem(row);
    QTEST(item->text(0), "name");
    QTEST(item->text(1), "description");
    using Kind = ReportsToolPage::ReportKind;
    QCOMPARE(item->icon(0).cacheKey(),
             ReportsToolPage::kindIcon(chart ? Kind::Chart : Kind::TableOrList).cacheKey());
}

// The strict less-than means names ascend by QString comparison, with no duplicates. Every icon
// must be one of the two kind icons, and six of them are the chart icon.
void TestReportsPage::listIsSortedWithIconsByKind() {
    ReportsToolPage page;
    const QTreeWidget* list = page.lvReports;
    QCOMPARE(list->headerItem()->text(0), QStringLiteral("Report Name"));
    QCOMPARE(list->headerItem()->text(1), QStringLiteral("Description"));
    QVERIFY(list->isColumnHidden(1));
    int charts = 0;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (i > 0) QVERIFY(list->topLevelItem(i - 1)->text(0) < list->topLevelItem(i)->text(0));
        const qint64 key = list->topLevelItem(i)->icon(0).cacheKey();
        if (key == ReportsToolPage::kindIcon(ReportsToolPage::ReportKind::Chart).cacheKey())
            ++charts;
        else
            QCOMPARE(key, ReportsToolPage::kindIcon(ReportsToolPage::ReportKind::TableOrList).cacheKey());
    }
    QCOMPARE(charts, 6);
    // A 16-pixel pixmap is rendered to check that the chart icon is not empty.
    QVERIFY(!ReportsToolPage::kindIcon(ReportsToolPage::ReportKind::Chart).pixmap(16).toImage().isNull());
}

// Selects row 4 with a real mouse click at its centre, then presses Execute. The details, title
// and list must stay as they were.
void TestReportsPage::nothingHappensYet() {
    ReportsToolPage page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const QString initial =
        QStringLiteral("Details will appear here.\n\nSelect a report to view on the left.");
    QCOMPARE(page.memReportDetails->toPlainText(), initial);
    QVERIFY(page.memReportDetails->isReadOnly());
    QCOMPARE(page.lblReportTitle->text(), QStringLiteral("Title:"));
    QCOMPARE(page.btnExecute->text(), QStringLiteral("&Execute"));

    QTreeWidgetItem* item = page.lvReports->topLevelItem(4);
    QTest::mouseClick(page.lvReports->viewport(), Qt::LeftButton, {},
                      page.lvReports->visualItemRect(item).center());
    QCOMPARE(page.lvReports->currentItem(), item);
    QTest::mouseClick(page.btnExecute, Qt::LeftButton);
    QCOMPARE(page.memReportDetails->toPlainText(), initial);
    QCOMPARE(page.lblReportTitle->text(), QStringLiteral("Title:"));
    QCOMPARE(page.lvReports->topLevelItemCount(), 28);
}

void TestReportsPage::listKeepsAUsableWidthInTheRibbon_data() {
    QTest::addColumn<int>("windowWidth");
    QTest::newRow("default window") << 1058;
    QTest::newRow("full HD") << 1920;
}

// Uses two widths of a ribbon 86 pixels high with 2-pixel top and bottom margins, so the page gets
// at most 82 pixels of height. The list must show no horizontal scroll bar and give column 0 room
// for each name plus its icon without exceeding the viewport. It must also show at least two rows
// and leave the details box at least 200 pixels wide.
void TestReportsPage::listKeepsAUsableWidthInTheRibbon() {
    QFETCH(int, windowWidth);
    // The window's ribbon: 86 pixels high, the page at the left with room to spare after it.
    QWidget ribbon;
    auto* layout = new QHBoxLayout(&ribbon);
    layout->setContentsMargins(8, 2, 8, 2);
    auto* page = new ReportsToolPage(&ribbon);
    layout->addWidget(page);
    // The stretch takes the spare width after the page.
    layout->addStretch();
    ribbon.setFixedSize(windowWidth, 86);
    ribbon.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ribbon));
    QTreeWidget* list = page->lvReports;
    QVERIFY(!list->horizontalScrollBar()->isVisible());
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        // The width a name needs is its text advance plus the icon width.
        const int needed = list->fontMetrics().horizontalAdvance(item->text(0)) + list->iconSize().width();
        QVERIFY2(list->header()->sectionSize(0) >= needed, qPrintable(item->text(0))); // no name is cut
        QVERIFY(list->header()->sectionSize(0) <= list->viewport()->width());
    }
    const int rowHeight = list->visualItemRect(list->topLevelItem(0)).height();
    QVERIFY(list->viewport()->height() >= 2 * rowHeight);
    QVERIFY(page->memReportDetails->width() >= 200);
}

QTEST_MAIN(TestReportsPage)
#include "tst_reports_page.moc"
