#pragma once

// Where a node page shows its report: the list on a tab of the page, a bar under the list and
// the chart notebook's pages. The report code fills these; the page decides where they go.

class QStackedWidget;
class QTabWidget;
class QTreeWidget;
class QWidget;

namespace tamsel {

class ReportHost {
  public:
    ReportHost(QTabWidget* tabs, QTreeWidget* list, QStackedWidget* charts)
        : m_tabs(tabs), m_list(list), m_charts(charts) {}

    QTreeWidget* reportList() const { return m_list; }
    // Puts the widget under the report list, on the list's tab.
    void placeUnderReport(QWidget* footer);
    // Puts the chart on the chart notebook's page index, adding empty pages up to it.
    void placeChart(int index, QWidget* chart);

  private:
    QTabWidget* m_tabs;
    QTreeWidget* m_list;
    QStackedWidget* m_charts;
};

} // namespace tamsel
