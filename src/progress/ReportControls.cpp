#include "progress/ReportControls.h"

#include "platform/HeaderBar.h"

#include "manuscript/ChapterPage.h"
#include "manuscript/PartPage.h"
#include "platform/BarChart.h"

#include <QEvent>
#include <QHeaderView>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace tamsel {

namespace {

bool isFigureColumn(const QTreeWidget* list, int column) {
    return list->headerItem()->textAlignment(column) & Qt::AlignHCenter;
}

// Refits the list's columns whenever its viewport changes size.
class ColumnFitter : public QObject {
  public:
    explicit ColumnFitter(QTreeWidget* list) : QObject(list), m_list(list) {
        list->viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) FitReportColumns(m_list);
        return false;
    }

  private:
    QTreeWidget* m_list;
};

// centred: the figure columns.
void setUpList(QTreeWidget* list, std::initializer_list<bool> centred) {
    int i = 0;
    for (bool c : centred)
        list->headerItem()->setTextAlignment(i++, c ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    list->setTextElideMode(Qt::ElideRight);
    list->header()->setTextElideMode(Qt::ElideRight);
    list->header()->setStretchLastSection(true);
    new ColumnFitter(list);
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

void FitReportColumns(QTreeWidget* list) {
    QHeaderView* header = list->header();
    const int columns = list->columnCount();
    const auto* view = static_cast<const QAbstractItemView*>(list);
    const bool rows = list->topLevelItemCount() > 0;
    // A text column narrower than this shows too little to be read.
    const int minText = list->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 4;
    const int room = list->viewport()->width();
    QList<int> full(columns), contents(columns);
    int fullTotal = 0;
    for (int i = 0; i < columns; ++i) {
        contents[i] = rows ? view->sizeHintForColumn(i) : header->sectionSizeHint(i);
        full[i] = std::max(header->sectionSizeHint(i), contents[i]);
        fullTotal += full[i];
    }
    if (fullTotal <= room) { // everything shows whole; the last column takes what is left
        for (int i = 0; i < columns; ++i)
            header->resizeSection(i, full[i]);
        return;
    }
    // Short of room: the figures keep their values and column titles whole; the text columns
    // have the rest.
    const int margin = list->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    int left = room;
    QList<int> text;
    for (int i = 0; i < columns; ++i) {
        if (isFigureColumn(list, i)) {
            const int title =
                header->fontMetrics().horizontalAdvance(list->headerItem()->text(i)) + 2 * margin + 4;
            const int width = std::max(contents[i], title);
            header->resizeSection(i, width);
            left -= width;
        } else {
            text << i;
        }
    }
    // The row titles come first, with up to three fifths of the room (more when the other text
    // columns need less) and a few letters left for each other column; those share what is
    // left, the narrowest taking only what it needs.
    if (text.removeOne(0)) {
        int othersNeed = 0;
        for (int i : text)
            othersNeed += full[i];
        const int cap =
            std::min(std::max(left * 3 / 5, left - othersNeed), left - minText * int(text.size()));
        const int title = std::max(minText, std::min(full[0], cap));
        header->resizeSection(0, title);
        left -= title;
    }
    std::sort(text.begin(), text.end(), [&](int a, int b) { return full[a] < full[b]; });
    for (int k = 0; k < text.size(); ++k) {
        const int width = std::max(minText, std::min(full[text[k]], left / int(text.size() - k)));
        header->resizeSection(text[k], width);
        left -= width;
    }
}

PartReportControls InstallPartReport(TPartPage& page) {
    PartReportControls c;
    c.lvChapters = page.lvChapters;
    setUpList(c.lvChapters, {false, true, false});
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
    setUpList(c.lvScene, {false, true, true, true, false, false});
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
