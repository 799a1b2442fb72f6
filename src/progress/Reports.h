#pragma once

// The Part and Chapter reports: a list of the node's Chapters or Scenes with their stored
// figures, bar charts of them and a header bar summing them. Computed from the records and the
// tree's node list each time the node is shown, then shown; nothing of it is stored.

#include "document/ProjectDocument.h"
#include "document/SceneRecord.h"
#include "document/TreeCodec.h"
#include "manuscript/NodeViews.h"

class QHeaderView;
class QTreeWidget;

namespace tamsel {

class BarChart;
class ImageTreeWidget;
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

// One row of a report: a node just below the reported one, with its stored figures.
struct ReportRow {
    int position = 0; // among the reported node's children, from 0
    QString title;
    int image = 0; // the node's tree pictures
    int state = -1;
    bool hasRecord = false;
    SceneStats stats; // a Chapter's row: only words, summed over its Scenes
    QString notes;    // plain text
    QString tags;
};

struct PartReport {
    QList<ReportRow> rows; // the Part's Chapters
    qint64 totalWords = 0;
    qint64 averageWords = 0; // 0 without Chapters
};

struct ChapterReport {
    QList<ReportRow> rows; // the Chapter's Scenes
    qint64 totalWords = 0;
    qint64 totalSeconds = 0;
    qint64 averageWords = 0; // 0 without Scenes
};

// The reports of the node at position index of the tree codec's node list (CollectTreeNodes),
// from the records alone. A Part report's Chapter row: its scenes' words and its notes; a
// Chapter report's Scene row: the scene's stored statistics, notes and tags.
PartReport ComputePartReport(const ProjectDocument& doc, const QList<TreeNodeRecord>& nodes, int index);
ChapterReport ComputeChapterReport(const ProjectDocument& doc, const QList<TreeNodeRecord>& nodes, int index);

// One row per Chapter: "n) title", words, notes; a bar per Chapter (red at odd positions, blue
// at even ones); total and average in the header. icons gives the rows' pictures. The list
// and chart are emptied first.
void ShowPartReport(const PartReport& report, const PartReportControls& c, const ImageTreeWidget& icons);
// One row per Scene: "n) title", words, stored WPM, time, notes and tags; bars of words (blue),
// WPM (green) and whole minutes (red); total words, total time and average words in the
// header. The list and charts are emptied first.
void ShowChapterReport(const ChapterReport& report, const ChapterReportControls& c,
                       const ImageTreeWidget& icons);

// Empties the list and charts and puts the header's first texts back (a page being reset).
void ResetPartReport(const PartReportControls& c);
void ResetChapterReport(const ChapterReportControls& c);

// Computes and shows the report of a node of a manuscript tree.
void BuildPartReport(const ProjectDocument& doc, const TMyTreeNode& part, const PartReportControls& c);
void BuildChapterReport(const ProjectDocument& doc, const TMyTreeNode& chapter,
                        const ChapterReportControls& c);

// The reports of the Part and Chapter pages, built from the manuscript tree's nodes.
class PageReports : public QObject, public NodeReports {
  public:
    PageReports(const ProjectDocument& doc, const PartReportControls& part,
                const ChapterReportControls& chapter, QObject* parent = nullptr)
        : QObject(parent), m_doc(doc), m_part(part), m_chapter(chapter) {}
    void resetPart() override { ResetPartReport(m_part); }
    void resetChapter() override { ResetChapterReport(m_chapter); }
    void showPart(const TMyTreeNode& part) override { BuildPartReport(m_doc, part, m_part); }
    void showChapter(const TMyTreeNode& chapter) override { BuildChapterReport(m_doc, chapter, m_chapter); }

  private:
    const ProjectDocument& m_doc;
    PartReportControls m_part;
    ChapterReportControls m_chapter;
};

} // namespace tamsel
