#pragma once

#include "document/ProjectDocument.h"

namespace tamsel {

// What a project holds, read from the document alone (no tree view): the figures the
// command-line "info" reports.
struct ProjectSummary {
    QString title;
    int parts = 0, chapters = 0, scenes = 0;
    int characters = 0, locations = 0, items = 0;
    ProjectTotals totals;
};

// Throws ProjectError when the tree element holds unreadable attributes.
ProjectSummary SummarizeProject(const ProjectDocument& doc);
// "DD - HH:MM:SS", each part at least two digits.
QString FormatDuration(qint64 seconds);

} // namespace tamsel
