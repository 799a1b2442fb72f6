#pragma once

// "Log Reader": the project's writing log as a table, newest line first, and its day
// roll-overs as a bar chart of the words written each day.

#include <QDialog>
#include <QList>
#include <QStringList>

class QTabWidget;
class QTreeWidget;
class QPushButton;

namespace tamsel {

class BarChart;
class ProjectDocument;

// One line of the log as the reader shows it.
struct LogRow {
    QString editor, when, startCount, words, difference, comment;
    // A roll-over with words written that day: a bar of the daily chart.
    bool dayBar = false;
    qint64 written = 0;
    qsizetype position = 0; // the line's place in the log, from 0
};
// Newest first; lines of fewer than four fields are left out (they stay in the log). A comment
// with "|" is cut at the first one: fields are never escaped.
QList<LogRow> ReadLogRows(const QStringList& lines);

class TfrmLogReader : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmLogReader(const ProjectDocument& doc, QWidget* parent = nullptr);

    QTabWidget* pcLog = nullptr;
    QTreeWidget* lvLog = nullptr;
    BarChart* bcDaily = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr;
};

} // namespace tamsel
