#include "progress/ReportsToolPage.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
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
};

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

void TestReportsPage::listIsSortedWithIconsByKind() {
    ReportsToolPage page;
    const QTreeWidget* list = page.lvReports;
    QCOMPARE(list->headerItem()->text(0), QStringLiteral("Report Name"));
    QCOMPARE(list->headerItem()->text(1), QStringLiteral("Description"));
    QVERIFY(list->isColumnHidden(1));
    QCOMPARE(list->columnWidth(0), 550);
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
    QVERIFY(!ReportsToolPage::kindIcon(ReportsToolPage::ReportKind::Chart).pixmap(16).toImage().isNull());
}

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

QTEST_MAIN(TestReportsPage)
#include "tst_reports_page.moc"
