#pragma once

// Small helpers the story bible's windows share.

#include <QStringList>

class QPlainTextEdit;
class QTreeWidget;
class QWidget;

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

} // namespace tamsel::bible
