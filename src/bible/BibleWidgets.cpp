/*
 * Helpers shared by the bible pages: memo text as lines, report-style lists with a hidden record
 * number per row, the selected row, and tools registered as commands and placed on a tool bar.
 */
#include "bible/BibleWidgets.h"

#include "manuscript/ManuscriptIcons.h"
#include "platform/CommandRegistry.h"

#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QTreeWidget>

namespace tamsel::bible {

QStringList MemoLines(const QPlainTextEdit* memo) {
    const QString text = memo->toPlainText();
    // An empty memo gives no lines, where splitting would give one empty string. Text with one
    // line break gives two lines, and a trailing break adds an empty last line.
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

void SetMemoLines(QPlainTextEdit* memo, const QStringList& lines) {
    memo->setPlainText(lines.join(u'\n'));
}

QTreeWidget* ReportList(const QStringList& columns, QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAlternatingRowColors(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHeaderLabels(columns);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(QHeaderView::Interactive);
    return list;
}

qint32 RowNumber(const QTreeWidgetItem* row) {
    // The number lives in column 0's UserRole; a row that was never given one reads 0.
    return row->data(0, Qt::UserRole).toInt();
}

void SetRowNumber(QTreeWidgetItem* row, qint32 number) {
    row->setData(0, Qt::UserRole, number);
}

QTreeWidgetItem* SelectedRow(const QTreeWidget* list) {
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void AddTools(QToolBar* bar, CommandRegistry& commands, const QList<Tool>& tools) {
    for (const Tool& tool : tools) {
        // Caption and hint are translated in the tamsel::bible context when the command is
        // registered, and a tool without an icon name gets an empty icon.
        const auto text = [](const char* t) { return QCoreApplication::translate("tamsel::bible", t); };
        QAction* action = commands.add({QString::fromLatin1(tool.id), text(tool.caption), text(tool.hint),
                                        tool.icon ? ToolIcon(QString::fromLatin1(tool.icon)) : QIcon()},
                                       tool.run);
        bar->addAction(action);
    }
}

} // namespace tamsel::bible
