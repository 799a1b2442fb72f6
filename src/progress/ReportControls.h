#pragma once

// The report controls that the Part and Chapter pages do not build themselves: the bar charts
// inside their chart notebooks and the header bar under each report list. The pages place them
// (ReportHost).

#include "progress/Reports.h"

#include <QStringList>

class QTreeWidget;
class QWidget;

namespace tamsel {

class ReportHost;

// Once per page: sets up the report list's columns, puts the header bar (hcPart, hcPart1)
// under the list on the "Report" tab and the bar charts into the chart notebook's pages
// (Part: page 0 sysPartCLen, page 1 empty; Chapter: pages 0–3 sysChapLength, sysChapWPM,
// sysChapTime, sysChapRatings, page 4 empty). Returns the controls to build the reports into.
PartReportControls InstallPartReport(ReportHost& page);
ChapterReportControls InstallChapterReport(ReportHost& page);

// Sizes a report list's columns to the room it has: the centred figure columns fit their
// contents, the text columns share the rest (each no wider than its contents), and text that
// does not fit is elided. The lists refit themselves when resized; a report calls this once
// its rows are in.
void FitReportColumns(QTreeWidget* list);
// The grid look of the report lists (cell lines, padding) with the selection still visible.
void StyleGridList(QTreeWidget* list);

} // namespace tamsel
