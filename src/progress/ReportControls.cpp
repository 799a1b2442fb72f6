#include "progress/ReportControls.h"

#include "platform/HeaderBar.h"

#include "manuscript/ReportHost.h"
#include "platform/BarChart.h"

#include <QEvent>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QStyle>
#include <QTreeWidget>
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
    StyleGridList(list);
}

BarChart* newChart(const char* name, const QString& labels, const QString& values) {
    auto* chart = new BarChart;
    chart->setObjectName(QString::fromLatin1(name));
    chart->setAxisTitles(labels, values);
    return chart;
}

} // namespace

void StyleGridList(QTreeWidget* list) {
    // Styled items lose the style's selection colours: without the second rule a selected row's
    // text is white on white.
    list->setStyleSheet(QStringLiteral("QTreeView::item { border-right: 1px solid #e2e2e2; "
                                       "border-bottom: 1px solid #e2e2e2; padding: 2px 4px; }"
                                       "QTreeView::item:selected { background: palette(highlight); "
                                       "color: palette(highlighted-text); }"));
}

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

PartReportControls InstallPartReport(ReportHost& page) {
    PartReportControls c;
    c.lvChapters = page.reportList();
    setUpList(c.lvChapters, {false, true, false});
    c.hcPart = NewHeaderBar("hcPart", {QObject::tr("Total Words:"), QObject::tr("AVG Word Count"), QString()},
                            HeaderSizing::FitText, nullptr);
    page.placeUnderReport(c.hcPart);
    c.sysPartCLen = newChart("sysPartCLen", QObject::tr("Chapter"), QObject::tr("Words"));
    page.placeChart(0, c.sysPartCLen);
    return c;
}

ChapterReportControls InstallChapterReport(ReportHost& page) {
    ChapterReportControls c;
    c.lvScene = page.reportList();
    setUpList(c.lvScene, {false, true, true, true, false, false});
    c.hcPart1 = NewHeaderBar(
        "hcPart1",
        {QObject::tr("Total Words:"), QObject::tr("Time"), QObject::tr("AVG Word Count"), QString()},
        HeaderSizing::FitText, nullptr);
    page.placeUnderReport(c.hcPart1);
    const QString scene = QObject::tr("Scene");
    c.sysChapLength = newChart("sysChapLength", scene, QObject::tr("Words"));
    c.sysChapWPM = newChart("sysChapWPM", scene, QObject::tr("Words per minute"));
    c.sysChapTime = newChart("sysChapTime", scene, QObject::tr("Minutes"));
    c.sysChapRatings = newChart("sysChapRatings", scene, QObject::tr("Mean rating"));
    int index = 0;
    for (BarChart* chart : {c.sysChapLength, c.sysChapWPM, c.sysChapTime, c.sysChapRatings})
        page.placeChart(index++, chart);
    return c;
}

} // namespace tamsel
