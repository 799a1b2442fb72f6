/*
 * Builds the Reports tool page as a horizontal layout. On the left is a sortable list of fixed
 * report entries, each with a painted icon for its kind. In the middle, taking two parts of
 * stretch to the list's three, are a title label and a read-only details memo. On the right is the
 * Execute button. The entry table and the two kind icons are function-local statics, built on
 * first use and shared by every page. Entry names and descriptions are stored as plain char
 * pointers and pass through tr when the list items are made.
 */
#include "progress/ReportsToolPage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tamsel {

namespace {

using Kind = ReportsToolPage::ReportKind;

// Draws on a 16-unit grid scaled by u = size / 16, so at 32 pixels each unit is 2 pixels. A chart
// shows three bars on a baseline; a table shows a framed grid with a coloured header band.
QPixmap drawKind(Kind kind, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal u = size / 16.0;
    if (kind == Kind::Chart) {
        const struct {
            qreal x, height;
            QColor colour;
        } bars[] = {{2, 7, QColor(0x3b, 0x6e, 0xc9)},
                    {6.5, 12, QColor(0xd9, 0x4a, 0x3d)},
                    {11, 9, QColor(0x3a, 0x9a, 0x4b)}};
        for (const auto& b : bars)
            p.fillRect(QRectF(b.x * u, (14 - b.height) * u, 3.5 * u, b.height * u), b.colour);
        p.setPen(QPen(QColor(0x55, 0x5b, 0x6b), u));
        p.drawLine(QPointF(1 * u, 14.5 * u), QPointF(15 * u, 14.5 * u));
    } else {
        const QRectF frame(1.5 * u, 2.5 * u, 13 * u, 11 * u);
        p.fillRect(frame, Qt::white);
        // The header band is the frame's top 3 units.
        p.fillRect(QRectF(frame.left(), frame.top(), frame.width(), 3 * u), QColor(0x8f, 0xa8, 0xd6));
        p.setPen(QPen(QColor(0x55, 0x5b, 0x6b), u));
        p.drawRect(frame);
        // Three row lines and, below, one column divider at x 6.
        for (qreal y : {5.5, 8.2, 10.9})
            p.drawLine(QPointF(frame.left(), y * u), QPointF(frame.right(), y * u));
        p.drawLine(QPointF(6 * u, frame.top()), QPointF(6 * u, frame.bottom()));
    }
    return pixmap;
}

} // namespace

const QList<ReportsToolPage::ReportEntry>& ReportsToolPage::reports() {
    // Stored already in ascending order of the English names, so sorting by name keeps this order
    // unless translations reorder it.
    static const QList<ReportEntry> list{
        {"Chapters By Tag", Kind::TableOrList, "Collates the chapters by Tags used, and reports findings"},
        {"Chapters By Thread", Kind::TableOrList, "Lists Chapters by Threads, collated by Thread Name"},
        {"Character Table", Kind::TableOrList, "Creates a table of all Character Data"},
        {"Character Usage", Kind::Chart, "Chart of How Often Characters As Used"},
        {"Characters Per Scene", Kind::TableOrList, "Per Scene Listing of Characters Used"},
        {"Full WPM", Kind::Chart, "Chart of ALL WPM's"},
        {"Generate Cast List", Kind::TableOrList, "Generates A Tabular Cast List"},
        {"Generate Quillary Scoring (Scenes)", Kind::Chart,
         "Creates a chart of a scoring system implemented for this application, the higher the figure the "
         "more "
         "difficult it is to read."},
        {"Item Table", Kind::TableOrList, "Creates A Items Table"},
        {"Items By Tag", Kind::TableOrList, "List Items By Tags"},
        {"Location Table", Kind::TableOrList, "Creates a Locations Table"},
        {"Locations By Tag", Kind::TableOrList, "Lists Locations By Tags"},
        {"One Day Writing Chart", Kind::TableOrList, "Generate a writing chart by word count to target"},
        {"Outline", Kind::TableOrList, "Generates a HTML Outline of the Project Tree"},
        {"Project Timings", Kind::Chart, "Scene Times for Entire Project"},
        {"Project Words", Kind::Chart, "Chart of All Word Counts, by Scene"},
        {"Scene By Character VP", Kind::TableOrList, "Lists Scenes By Character Grouping"},
        {"Scenes By Item", Kind::TableOrList, "Lists Scenes By Items"},
        {"Scenes By Location", Kind::TableOrList, "Lists Scenes By Location"},
        {"Synaposis - Brief", Kind::TableOrList, "Gives a Brief Synopsis"},
        {"Synaposis - Full", Kind::TableOrList, "Gives a details Synopsis"},
        {"Synaposis - Summary", Kind::TableOrList, "Gives a more details Synopsis"},
        {"Thread Usage", Kind::Chart, "Chart of How Often Threads are used"},
        {"Word Usage Count", Kind::TableOrList, "Creates a table of Word Usage (Counted)"},
        {"Work Schedule - 1st Edit", Kind::TableOrList,
         "Reports Scenes/Chapters/Parts that need to be set to 1st Edit by Deadline"},
        {"Work Schedule - 2nd Edit", Kind::TableOrList,
         "Reports Scenes/Chapters/Parts that need to be set to 2nd Edit by Deadline"},
        {"Work Schedule - Complete", Kind::TableOrList,
         "Reports Scenes/Chapters/Parts that need to be set to Complete by Deadline"},
        {"Work Schedule - Draft", Kind::TableOrList,
         "Reports Scenes/Chapters/Parts that need to be set to Draft by Deadline"},
    };
    return list;
}

QIcon ReportsToolPage::kindIcon(ReportKind kind) {
    // One icon object per kind, so every entry of a kind shares it.
    static const QIcon chart = [] {
        QIcon icon;
        for (int size : {16, 32})
            icon.addPixmap(drawKind(Kind::Chart, size));
        return icon;
    }();
    static const QIcon table = [] {
        QIcon icon;
        for (int size : {16, 32})
            icon.addPixmap(drawKind(Kind::TableOrList, size));
        return icon;
    }();
    // Any kind other than Chart gets the table icon.
    return kind == Kind::Chart ? chart : table;
}

ReportsToolPage::ReportsToolPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pgReports"));
    auto* layout = new QHBoxLayout(this);
    // The ribbon is low: every pixel of height goes to the list's rows.
    layout->setContentsMargins(8, 0, 8, 0);

    lvReports = new QTreeWidget(this);
    lvReports->setObjectName(QStringLiteral("lvReports"));
    lvReports->setHeaderLabels({tr("Report Name"), tr("Description")});
    // The description is kept in column 1 of each item but never shown in the list.
    lvReports->setColumnHidden(1, true);
    // The names fill the list's width: no sideways scrolling inside the low ribbon.
    lvReports->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lvReports->header()->setStretchLastSection(false);
    lvReports->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lvReports->setTextElideMode(Qt::ElideRight);
    lvReports->setIconSize(QSize(16, 16));
    lvReports->setRootIsDecorated(false);
    lvReports->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvReports->setSelectionBehavior(QAbstractItemView::SelectRows);
    int widestName = 0;
    for (const ReportEntry& r : reports()) {
        auto* item = new QTreeWidgetItem(lvReports, {tr(r.name), tr(r.description)});
        item->setIcon(0, kindIcon(r.kind));
        // Measured on the translated name, so the minimum width follows the language in use.
        widestName = std::max(widestName, lvReports->fontMetrics().horizontalAdvance(item->text(0)));
    }
    // Wide enough for the longest name beside its icon, with the scroll bar showing.
    lvReports->setMinimumWidth(widestName + lvReports->iconSize().width() + 2 * lvReports->frameWidth() +
                               lvReports->verticalScrollBar()->sizeHint().width() + 24);
    // Sorting is switched on after all items are in, so they are ordered once, ascending by the
    // shown name.
    lvReports->setSortingEnabled(true);
    lvReports->sortByColumn(0, Qt::AscendingOrder);
    // The list gets three parts of the extra width, the details two and the button none.
    layout->addWidget(lvReports, 3);

    auto* details = new QVBoxLayout;
    lblReportTitle = new QLabel(tr("Title:"), this);
    lblReportTitle->setObjectName(QStringLiteral("lblReportTitle"));
    memReportDetails = new QPlainTextEdit(this);
    memReportDetails->setObjectName(QStringLiteral("memReportDetails"));
    memReportDetails->setReadOnly(true);
    memReportDetails->setMinimumWidth(260);
    // Placeholder text until a report is chosen; nothing here replaces it.
    memReportDetails->setPlainText(tr("Details will appear here.\n\nSelect a report to view on the left."));
    details->addWidget(lblReportTitle);
    details->addWidget(memReportDetails, 1);
    layout->addLayout(details, 2);

    btnExecute = new QPushButton(tr("&Execute"), this);
    btnExecute->setObjectName(QStringLiteral("btnExecute"));
    // Kept at the top with no stretch, so the button stays at its own size.
    layout->addWidget(btnExecute, 0, Qt::AlignTop);
}

} // namespace tamsel
