#include "progress/ReportControls.h"

#include "platform/HeaderBar.h"

#include "manuscript/ChapterPage.h"
#include "manuscript/PartPage.h"
#include "platform/BarChart.h"

#include <QHeaderView>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tamsel {

namespace {

struct Column {
    int width;
    bool centred;
};

void setUpList(QTreeWidget* list, std::initializer_list<Column> columns) {
    int i = 0;
    for (const Column& c : columns) {
        list->setColumnWidth(i, c.width);
        list->headerItem()->setTextAlignment(i,
                                             c.centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        ++i;
    }
    // Rows carry the tree's pictures, which keep a slot for the flag beside the node's image.
    list->setIconSize(QSize(34, 16));
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setAllColumnsShowFocus(true);
    list->setStyleSheet(QStringLiteral("QTreeView::item { border-right: 1px solid #e2e2e2; "
                                       "border-bottom: 1px solid #e2e2e2; padding: 2px 4px; }"));
}

// The report tab shows the list with the header bar under it.
void putHeaderUnder(QTabWidget* tabs, QTreeWidget* list, QHeaderView* header) {
    const int index = tabs->indexOf(list);
    const QString caption = tabs->tabText(index);
    const bool wasCurrent = tabs->currentIndex() == index;
    auto* holder = new QWidget;
    tabs->removeTab(index);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(list, 1);
    layout->addWidget(header);
    list->show(); // leaving the tab widget's stack hid it
    tabs->insertTab(index, holder, caption);
    if (wasCurrent) tabs->setCurrentIndex(index);
}

BarChart* chartIn(QStackedWidget* pages, int index, const char* name, const QString& labels,
                  const QString& values) {
    while (pages->count() <= index)
        pages->addWidget(new QWidget(pages));
    QWidget* page = pages->widget(index);
    auto* layout = page->layout() ? page->layout() : new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* chart = new BarChart(page);
    chart->setObjectName(QString::fromLatin1(name));
    chart->setAxisTitles(labels, values);
    layout->addWidget(chart);
    return chart;
}

void ensurePages(QStackedWidget* pages, int count) {
    while (pages->count() < count)
        pages->addWidget(new QWidget(pages));
}

} // namespace

PartReportControls InstallPartReport(TPartPage& page) {
    PartReportControls c;
    c.lvChapters = page.lvChapters;
    setUpList(c.lvChapters, {{350, false}, {80, true}, {250, false}});
    c.hcPart =
        NewHeaderBar("hcPart", {QStringLiteral("Total Words:"), QStringLiteral("AVG Word Count"), QString()},
                     HeaderSizing::FitText, nullptr);
    putHeaderUnder(page.pcPartView, c.lvChapters, c.hcPart);
    c.sysPartCLen =
        chartIn(page.nbPartCharts, 0, "sysPartCLen", QStringLiteral("Chapter"), QStringLiteral("Words"));
    ensurePages(page.nbPartCharts, 2);
    return c;
}

ChapterReportControls InstallChapterReport(TChapterPage& page) {
    ChapterReportControls c;
    c.lvScene = page.lvScene;
    setUpList(c.lvScene, {{255, false}, {80, true}, {80, true}, {80, true}, {250, false}, {255, false}});
    c.hcPart1 = NewHeaderBar(
        "hcPart1",
        {QStringLiteral("Total Words:"), QStringLiteral("Time"), QStringLiteral("AVG Word Count"), QString()},
        HeaderSizing::FitText, nullptr);
    putHeaderUnder(page.pcChapterView, c.lvScene, c.hcPart1);
    QStackedWidget* pages = page.nbChapterCharts;
    const QString scene = QStringLiteral("Scene");
    c.sysChapLength = chartIn(pages, 0, "sysChapLength", scene, QStringLiteral("Words"));
    c.sysChapWPM = chartIn(pages, 1, "sysChapWPM", scene, QStringLiteral("Words per minute"));
    c.sysChapTime = chartIn(pages, 2, "sysChapTime", scene, QStringLiteral("Minutes"));
    c.sysChapRatings = chartIn(pages, 3, "sysChapRatings", scene, QStringLiteral("Mean rating"));
    ensurePages(pages, 5);
    return c;
}

} // namespace tamsel
