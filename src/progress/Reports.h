#pragma once

// The Part and Chapter reports: a list of the node's Chapters or Scenes with their stored
// figures, bar charts of them and a header bar summing them. Built from the records each time
// the node is shown; nothing of it is stored.

#include "document/ProjectDocument.h"

class QHeaderView;
class QTreeWidget;

namespace tamsel {

class BarChart;
class TMyTreeNode;

// The Part page's report controls. Charts and header may be null (then not filled).
struct PartReportControls {
    QTreeWidget* lvChapters = nullptr;
    BarChart* sysPartCLen = nullptr;
    QHeaderView* hcPart = nullptr;
};

// The Chapter page's report controls. Charts and header may be null (then not filled).
struct ChapterReportControls {
    QTreeWidget* lvScene = nullptr;
    BarChart* sysChapLength = nullptr;
    BarChart* sysChapWPM = nullptr;
    BarChart* sysChapTime = nullptr;
    BarChart* sysChapRatings = nullptr;
    QHeaderView* hcPart1 = nullptr;
};

// One row per Chapter of the Part: "n) title", its scenes' words, its notes as plain text; a
// bar per Chapter (red at odd positions, blue at even ones); total and average in the header.
// The list and chart are emptied first.
void BuildPartReport(const ProjectDocument& doc, const TMyTreeNode& part, const PartReportControls& c);
// Empties the list and charts and puts the header's first texts back (a page being reset).
void ResetPartReport(const PartReportControls& c);
void ResetChapterReport(const ChapterReportControls& c);

// One row per Scene of the Chapter: "n) title", words, stored WPM, time, notes as plain text
// and tags; bars of words (blue), WPM (green) and whole minutes (red); total words, total
// time and average words in the header. The list and charts are emptied first.
void BuildChapterReport(const ProjectDocument& doc, const TMyTreeNode& chapter,
                        const ChapterReportControls& c);

} // namespace tamsel
