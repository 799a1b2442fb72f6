/*
 * Moves the widgets a report supplies onto a node page. placeUnderReport wraps the list and a
 * footer in a new holder that takes over the list's tab, keeping its index and caption; placeChart
 * grows the chart stack as needed and adds a chart to one page.
 */
#include "manuscript/ReportHost.h"

#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tamsel {

void ReportHost::placeUnderReport(QWidget* footer) {
    const int index = m_tabs->indexOf(m_list);
    const QString caption = m_tabs->tabText(index);
    const bool wasCurrent = m_tabs->currentIndex() == index;
    auto* holder = new QWidget;
    // The caption and current state are read before removal, and the holder is inserted at the
    // same index.
    m_tabs->removeTab(index);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_list, 1);
    layout->addWidget(footer);
    m_list->show(); // leaving the tab widget's stack hid it
    m_tabs->insertTab(index, holder, caption);
    if (wasCurrent) m_tabs->setCurrentIndex(index);
}

void ReportHost::placeChart(int index, QWidget* chart) {
    // For example, index 3 on a two-page stack adds pages 2 and 3.
    while (m_charts->count() <= index)
        m_charts->addWidget(new QWidget(m_charts));
    QWidget* page = m_charts->widget(index);
    // An existing layout is reused, so a second chart placed on the same page goes below the
    // first.
    auto* layout = page->layout() ? page->layout() : new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chart);
}

} // namespace tamsel
