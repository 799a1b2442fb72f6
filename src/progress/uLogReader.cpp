/*
 * Turns the project's log lines into LogRow values and shows them in a two-tab dialog: a table of
 * every row and a bar chart of the day roll-overs. ReadLogRows walks the lines from last to first
 * and works out the words written; the constructor adds one table item per row and one bar per row
 * flagged as a day bar.
 */
#include "progress/uLogReader.h"

#include "document/Logs.h"
#include "platform/BarChart.h"
#include "platform/DialogButtons.h"
#include "progress/ReportControls.h"

#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace tamsel {

QList<LogRow> ReadLogRows(const QStringList& lines) {
    QList<LogRow> rows;
    // Read backwards so the log's last line comes first; position keeps the line's index in the
    // input, not in the result.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        QStringList fields = lines[i].split(QLatin1Char('|'));
        // Nothing after the last "|" is no field.
        if (fields.size() > 1 && fields.last().isEmpty()) fields.removeLast();
        // A line such as "a|b|c|" has three fields once its empty tail is dropped, so it is
        // skipped.
        if (fields.size() < 4) continue;
        LogRow row;
        row.editor = fields[0];
        row.when = fields[1];
        row.startCount = fields[2];
        row.words = fields[3];
        // The writer's own text may hold "|": the comment is the whole rest of the line.
        row.comment = fields.mid(4).join(QLatin1Char('|'));
        row.position = i;
        bool startOk = false, wordsOk = false;
        const qint64 start = fields[2].toLongLong(&startOk);
        const qint64 words = fields[3].toLongLong(&wordsOk);
        // The system writes only whole numbers there; a hand-edited line shows no difference.
        if (startOk && wordsOk) {
            // Written is the word count minus the starting count: "ed|t|1000|1250|Daily Word
            // Count" gives 250 and a bar; 0 or less gives no bar, and any other comment never
            // does.
            row.written = words - start;
            row.difference = QString::number(row.written);
            row.dayBar = row.comment == QLatin1String("Daily Word Count") && row.written >= 1;
        }
        rows.append(row);
    }
    return rows;
}

TfrmLogReader::TfrmLogReader(const ProjectDocument& doc, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLogReader"));
    setWindowTitle(tr("Log Reader"));
    resize(760, 480);
    auto* layout = new QVBoxLayout(this);
    pcLog = new QTabWidget(this);
    pcLog->setObjectName(QStringLiteral("pcLog"));
    layout->addWidget(pcLog, 1);

    lvLog = new QTreeWidget;
    lvLog->setObjectName(QStringLiteral("lvLog"));
    lvLog->setHeaderLabels({tr("Editor"), tr("Date & Time"), tr("Original WC"), tr("Word Count"),
                            tr("Difference"), tr("Comment")});
    int column = 0;
    for (int width : {100, 125, 75, 75, 75, 250})
        lvLog->setColumnWidth(column++, width);
    lvLog->setRootIsDecorated(false);
    lvLog->setUniformRowHeights(true);
    lvLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvLog->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvLog->setAllColumnsShowFocus(true);
    StyleGridList(lvLog);
    pcLog->addTab(lvLog, tr("Log Viewer"));

    auto* chartPage = new QWidget;
    auto* chartLayout = new QVBoxLayout(chartPage);
    auto* caption = new QLabel(tr("Daily Word Counts"), chartPage);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    caption->setAlignment(Qt::AlignCenter);
    chartLayout->addWidget(caption);
    bcDaily = new BarChart(chartPage);
    bcDaily->setObjectName(QStringLiteral("bcDaily"));
    bcDaily->setAxisTitles(tr("Day"), tr("Words written"));
    chartLayout->addWidget(bcDaily, 1);
    pcLog->addTab(chartPage, tr("Daily Chart"));

    AddOkCancelButtons(this, layout, BitBtn1, BitBtn2);

    // Rows arrive newest first, so table rows and bars share that order; each bar's colour comes
    // from the parity of its line's position in the log.
    for (const LogRow& row : ReadLogRows(ReadLogLines(doc))) {
        auto* item = new QTreeWidgetItem(
            lvLog, {row.editor, row.when, row.startCount, row.words, row.difference, row.comment});
        for (int figure : {2, 3, 4})
            item->setTextAlignment(figure, Qt::AlignRight | Qt::AlignVCenter);
        // Alternating colours tell neighbouring days apart.
        if (row.dayBar) bcDaily->addBar(row.when, row.written, row.position % 2 == 0 ? Qt::red : Qt::blue);
    }
    // A date with its time is wider than its column in most locales.
    lvLog->resizeColumnToContents(1);
    // Never narrower than the 125 the column started with, even when its contents are shorter.
    lvLog->setColumnWidth(1, std::max(lvLog->columnWidth(1), 125));
}

} // namespace tamsel
