#pragma once

// The "Reports" page of the main window's tool area: the named project reports, each with an
// icon for its kind, a title and a details memo, and the Execute button. No report is run yet:
// choosing one changes nothing and Execute does nothing.

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace tamsel {

class ReportsToolPage : public QWidget {
    Q_OBJECT
  public:
    enum class ReportKind { TableOrList, Chart };
    struct ReportEntry {
        const char* name;
        ReportKind kind;
        const char* description;
    };
    // The 28 reports, in list order.
    static const QList<ReportEntry>& reports();
    static QIcon kindIcon(ReportKind kind);

    explicit ReportsToolPage(QWidget* parent = nullptr);

    QTreeWidget* lvReports; // columns "Report Name" and a hidden "Description"
    QLabel* lblReportTitle;
    QPlainTextEdit* memReportDetails;
    QPushButton* btnExecute;
};

} // namespace tamsel
