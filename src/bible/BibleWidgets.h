#pragma once

// Small helpers the story bible's windows share.

#include <QStringList>
#include <functional>

class QPlainTextEdit;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace tamsel {
class CommandRegistry;
}

namespace tamsel::bible {

template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A memo's lines; an empty memo has none.
QStringList MemoLines(const QPlainTextEdit* memo);
void SetMemoLines(QPlainTextEdit* memo, const QStringList& lines);

// A report list: one row per entry, the given column captions, sorted by nothing.
QTreeWidget* ReportList(const QStringList& columns, QWidget* parent);
// The number of the record a row shows (it draws nothing), and the selected row or nullptr.
qint32 RowNumber(const QTreeWidgetItem* row);
void SetRowNumber(QTreeWidgetItem* row, qint32 number);
QTreeWidgetItem* SelectedRow(const QTreeWidget* list);

// A section's tool: a command registered once and shown on the section's tool bar.
struct Tool {
    const char* id; // the action's object name
    const char* caption;
    const char* hint;
    const char* icon; // a tool icon name, or nullptr
    std::function<void()> run;
};
void AddTools(QToolBar* bar, CommandRegistry& commands, const QList<Tool>& tools);

} // namespace tamsel::bible
