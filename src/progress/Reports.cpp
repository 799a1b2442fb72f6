/*
 * Builds the Part and Chapter reports from the tree codec's flat node list and the document's
 * records, then shows them. The Build functions find the node's position in the tree, collect the
 * node list and pass both to a Compute function. A Compute function reads only data and returns a
 * report value, so it needs no widgets. A Show function then clears the list and charts, adds one
 * row and bar per child, writes the header totals and refits the columns. Children are found by
 * level in the flat list, so that list must keep each node's descendants directly after it.
 */
#include "progress/Reports.h"

#include "platform/HeaderBar.h"

#include "core/TextUtils.h"
#include "document/ChapterRecord.h"
#include "document/SceneRecord.h"
#include "document/Values.h"
#include "manuscript/ProjectTree.h"
#include "platform/BarChart.h"
#include "progress/ReportControls.h"
#include "progress/SceneStatistics.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <QHeaderView>
#include <QTextDocument>
#include <QTreeWidget>

namespace tamsel {

namespace {

// Bar colours: blue for words, red for odd Part positions and for scene minutes, green for WPM.
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 128, 0);

// A scene's record and its stored figures (no record: no figures).
struct SceneFigures {
    // Null when the document has no record for the scene; stats then keep their defaults.
    const XmlElement* record = nullptr;
    SceneStats stats;
};

SceneFigures readScene(const ProjectDocument& doc, qint32 id) {
    SceneFigures f;
    f.record = doc.record(SceneRecord::elementName(id));
    if (f.record) f.stats = ReadSceneStats(*f.record);
    return f;
}

// Returns empty bytes when the record is null or lacks the child; otherwise returns the child's
// Base64 content decoded.
QByteArray decodedChild(const XmlElement* record, QStringView child) {
    QByteArray bytes;
    if (const XmlElement* e = record ? record->firstChild(child) : nullptr) Base64ElementToStream(*e, bytes);
    return bytes;
}

// Notes are RTF; one document serves every row of a report.
class NotesText {
  public:
    // Returns an empty string without loading anything when the record has no Notes or they decode
    // to no bytes.
    QString of(const XmlElement* record) {
        const QByteArray rtf = decodedChild(record, u"Notes");
        if (rtf.isEmpty()) return {};
        RtfReader::load(m_document, rtf);
        return RtfWriter::plainText(m_document);
    }

  private:
    QTextDocument m_document;
};

void addBar(BarChart* chart, int position, qint64 value, const QColor& colour) {
    // Bars are labelled by 1-based position, so position 0 gives "1", matching the row's "1) "
    // prefix.
    if (chart) chart->addBar(QString::number(position + 1), value, colour);
}

void clearChart(BarChart* chart) {
    if (chart) chart->clear();
}

QTreeWidgetItem* addRow(QTreeWidget* list, const ReportRow& r, const ImageTreeWidget& icons) {
    auto* row = new QTreeWidgetItem(list);
    // For example, position 2 titled "Arrival" shows "3) Arrival".
    row->setText(0, QString::number(r.position + 1) + QStringLiteral(") ") + r.title);
    row->setIcon(0, icons.nodeIcon(r.image, r.state));
    row->setToolTip(0, r.title); // the column may elide it
    return row;
}

void setCentred(QTreeWidgetItem* row, int column, const QString& text) {
    row->setText(column, text);
    row->setTextAlignment(column, Qt::AlignCenter);
}

// The positions in nodes of the direct children of the node at index.
QList<int> childrenOf(const QList<TreeNodeRecord>& nodes, int index) {
    QList<int> out;
    if (index < 0 || index >= nodes.size()) return out;
    const int level = nodes[index].level;
    for (int i = index + 1; i < nodes.size() && nodes[i].level > level; ++i)
        if (nodes[i].level == level + 1) out.append(i);
    return out;
}

ReportRow rowFor(const TreeNodeRecord& node, int position) {
    ReportRow r;
    r.position = position;
    r.title = node.text;
    r.image = node.iconIndex;
    r.state = node.stateIndex;
    return r;
}

// The position of a tree's node in its CollectTreeNodes list.
int indexInTree(const TMyTreeNode& node) {
    const auto* tree = qobject_cast<const ImageTreeWidget*>(node.treeWidget());
    if (!tree) return -1;
    int index = 0;
    for (const ImageTreeItem* item : tree->allNodes()) {
        if (!dynamic_cast<const TMyTreeNode*>(item)) continue;
        if (item == &node) return index;
        ++index;
    }
    return -1;
}

} // namespace

void ResetPartReport(const PartReportControls& c) {
    // Besides emptying the list and chart, restores the header's first texts, replacing the
    // figures a Show call wrote there.
    c.lvChapters->clear();
    clearChart(c.sysPartCLen);
    const QString texts[] = {QObject::tr("Total Words:"), QObject::tr("AVG Word Count"), QString()};
    for (int i = 0; i < 3; ++i)
        SetHeaderText(c.hcPart, i, texts[i]);
}

void ResetChapterReport(const ChapterReportControls& c) {
    c.lvScene->clear();
    for (BarChart* chart : {c.sysChapLength, c.sysChapWPM, c.sysChapTime, c.sysChapRatings})
        clearChart(chart);
    const QString texts[] = {QObject::tr("Total Words:"), QObject::tr("Time"), QObject::tr("AVG Word Count"),
                             QString()};
    for (int i = 0; i < 4; ++i)
        SetHeaderText(c.hcPart1, i, texts[i]);
}

PartReport ComputePartReport(const ProjectDocument& doc, const QList<TreeNodeRecord>& nodes, int index) {
    PartReport report;
    NotesText notes;
    const QList<int> chapters = childrenOf(nodes, index);
    for (int position = 0; position < chapters.size(); ++position) {
        const TreeNodeRecord& chapter = nodes[chapters[position]];
        ReportRow row = rowFor(chapter, position);
        // A Chapter's words are the sum of its Scenes' stored words; the Chapter's own record adds
        // nothing to them.
        for (int scene : childrenOf(nodes, chapters[position]))
            row.stats.words += readScene(doc, nodes[scene].nodeId).stats.words;
        const XmlElement* record = doc.record(ChapterRecord::elementName(chapter.nodeId));
        // Tells whether the Chapter itself has a record, whatever its Scenes hold.
        row.hasRecord = record != nullptr;
        row.notes = notes.of(record);
        report.totalWords += row.stats.words;
        report.rows.append(row);
    }
    // A Part without Chapters has no average; 0 rather than the last Part's figure.
    report.averageWords = report.rows.isEmpty() ? 0 : report.totalWords / report.rows.size();
    return report;
}

ChapterReport ComputeChapterReport(const ProjectDocument& doc, const QList<TreeNodeRecord>& nodes,
                                   int index) {
    ChapterReport report;
    NotesText notes;
    const QList<int> scenes = childrenOf(nodes, index);
    for (int position = 0; position < scenes.size(); ++position) {
        const TreeNodeRecord& scene = nodes[scenes[position]];
        ReportRow row = rowFor(scene, position);
        const SceneFigures f = readScene(doc, scene.nodeId);
        row.hasRecord = f.record != nullptr;
        // A Scene without a record still gets a row, with its title and icon, but no figures,
        // notes or tags, and adds nothing to the totals.
        if (row.hasRecord) {
            row.stats = f.stats;
            row.notes = notes.of(f.record);
            row.tags = QString::fromUtf8(decodedChild(f.record, u"Tags"));
            report.totalWords += f.stats.words;
            // Only timed Scenes add seconds, so the total time can cover fewer Scenes than the
            // total words.
            if (f.stats.hasTime) report.totalSeconds += f.stats.seconds;
        }
        report.rows.append(row);
    }
    // Without scenes there is no average to divide out.
    report.averageWords = report.rows.isEmpty() ? 0 : report.totalWords / report.rows.size();
    return report;
}

void ShowPartReport(const PartReport& report, const PartReportControls& c, const ImageTreeWidget& icons) {
    // Emptied first so that showing the report again does not add rows or bars on top of the
    // earlier ones.
    c.lvChapters->clear();
    clearChart(c.sysPartCLen);
    for (const ReportRow& r : report.rows) {
        QTreeWidgetItem* row = addRow(c.lvChapters, r, icons);
        setCentred(row, 1, GroupThousands(r.stats.words));
        // Colours alternate by position: 0 is blue, 1 is red, 2 is blue.
        addBar(c.sysPartCLen, r.position, r.stats.words, r.position % 2 == 1 ? kRed : kBlue);
        row->setText(2, r.notes);
    }
    SetHeaderText(c.hcPart, 1, QObject::tr(" AVG Words: ") + GroupThousands(report.averageWords));
    SetHeaderText(c.hcPart, 0, QObject::tr("Total Words:") + GroupThousands(report.totalWords));
    // Fitted after the rows are in, so the contents widths measure the real texts.
    FitReportColumns(c.lvChapters);
}

void ShowChapterReport(const ChapterReport& report, const ChapterReportControls& c,
                       const ImageTreeWidget& icons) {
    c.lvScene->clear();
    for (BarChart* chart : {c.sysChapTime, c.sysChapLength, c.sysChapWPM, c.sysChapRatings})
        clearChart(chart);
    for (const ReportRow& r : report.rows) {
        QTreeWidgetItem* row = addRow(c.lvScene, r, icons);
        // A row without a record shows only its title and gets no bar. The other bars keep their
        // position labels, so the numbers still match the rows.
        if (!r.hasRecord) continue;
        const SceneStats& st = r.stats;
        setCentred(row, 1, GroupThousands(st.words));
        addBar(c.sysChapLength, r.position, st.words, kBlue);
        if (st.hasTime) {
            // Whole minutes: 150 seconds gives 2.
            addBar(c.sysChapTime, r.position, st.seconds / 60, kRed);
            setCentred(row, 2, st.wpmText);
            addBar(c.sysChapWPM, r.position, st.wpm, kGreen);
            setCentred(row, 3, ElapsedText(st.seconds));
        }
        row->setText(4, r.notes);
        row->setText(5, r.tags);
    }
    SetHeaderText(c.hcPart1, 0, QObject::tr(" Total Words: ") + GroupThousands(report.totalWords));
    SetHeaderText(c.hcPart1, 1, QObject::tr(" Time: ") + ElapsedText(report.totalSeconds));
    SetHeaderText(c.hcPart1, 2, QObject::tr("AVG Words: ") + GroupThousands(report.averageWords));
    FitReportColumns(c.lvScene);
}

void BuildPartReport(const ProjectDocument& doc, const TMyTreeNode& part, const PartReportControls& c) {
    // The same tree provides both the node list and the rows' icons.
    const auto& tree = static_cast<const ImageTreeWidget&>(*part.treeWidget());
    ShowPartReport(ComputePartReport(doc, CollectTreeNodes(tree), indexInTree(part)), c, tree);
}

void BuildChapterReport(const ProjectDocument& doc, const TMyTreeNode& chapter,
                        const ChapterReportControls& c) {
    const auto& tree = static_cast<const ImageTreeWidget&>(*chapter.treeWidget());
    ShowChapterReport(ComputeChapterReport(doc, CollectTreeNodes(tree), indexInTree(chapter)), c, tree);
}

} // namespace tamsel
