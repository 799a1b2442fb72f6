#include "progress/Reports.h"

#include "platform/HeaderBar.h"

#include "core/TextUtils.h"
#include "document/ChapterRecord.h"
#include "document/SceneRecord.h"
#include "document/Values.h"
#include "manuscript/TMyTreeNode.h"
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

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 128, 0);

// A scene's record and its stored figures (no record: no figures).
struct SceneFigures {
    const XmlElement* record = nullptr;
    SceneStats stats;
};

SceneFigures readScene(const ProjectDocument& doc, qint32 id) {
    SceneFigures f;
    f.record = doc.record(SceneRecord::elementName(id));
    if (f.record) f.stats = ReadSceneStats(*f.record);
    return f;
}

QByteArray decodedChild(const XmlElement* record, QStringView child) {
    QByteArray bytes;
    if (const XmlElement* e = record ? record->firstChild(child) : nullptr) Base64ElementToStream(*e, bytes);
    return bytes;
}

// Notes are RTF; one document serves every row of a report.
class NotesText {
  public:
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
    if (chart) chart->addBar(QString::number(position + 1), value, colour);
}

void clearChart(BarChart* chart) {
    if (chart) chart->clear();
}

QTreeWidgetItem* addRow(QTreeWidget* list, int position, const TMyTreeNode& node) {
    auto* row = new QTreeWidgetItem(list);
    row->setText(0, QString::number(position + 1) + QStringLiteral(") ") + node.text(0));
    row->setIcon(0, node.icon(0));
    row->setToolTip(0, node.text(0)); // the column may elide it
    return row;
}

void setCentred(QTreeWidgetItem* row, int column, const QString& text) {
    row->setText(column, text);
    row->setTextAlignment(column, Qt::AlignCenter);
}

const TMyTreeNode* childNode(const TMyTreeNode& parent, int i) {
    return dynamic_cast<const TMyTreeNode*>(parent.child(i));
}

} // namespace

void ResetPartReport(const PartReportControls& c) {
    c.lvChapters->clear();
    clearChart(c.sysPartCLen);
    const QString texts[] = {QStringLiteral("Total Words:"), QStringLiteral("AVG Word Count"), QString()};
    for (int i = 0; i < 3; ++i)
        SetHeaderText(c.hcPart, i, texts[i]);
}

void ResetChapterReport(const ChapterReportControls& c) {
    c.lvScene->clear();
    for (BarChart* chart : {c.sysChapLength, c.sysChapWPM, c.sysChapTime, c.sysChapRatings})
        clearChart(chart);
    const QString texts[] = {QStringLiteral("Total Words:"), QStringLiteral("Time"),
                             QStringLiteral("AVG Word Count"), QString()};
    for (int i = 0; i < 4; ++i)
        SetHeaderText(c.hcPart1, i, texts[i]);
}

void BuildPartReport(const ProjectDocument& doc, const TMyTreeNode& part, const PartReportControls& c) {
    c.lvChapters->clear();
    clearChart(c.sysPartCLen);
    NotesText notes;
    qint64 partTotal = 0;
    int rows = 0;
    for (int i = 0; i < part.childCount(); ++i) {
        const TMyTreeNode* chapter = childNode(part, i);
        if (!chapter) continue;
        QTreeWidgetItem* row = addRow(c.lvChapters, i, *chapter);
        ++rows;
        qint64 chapterWords = 0;
        for (int k = 0; k < chapter->childCount(); ++k)
            if (const TMyTreeNode* scene = childNode(*chapter, k))
                chapterWords += readScene(doc, scene->NodeID).stats.words;
        partTotal += chapterWords;
        setCentred(row, 1, GroupThousands(chapterWords));
        addBar(c.sysPartCLen, i, chapterWords, i % 2 == 1 ? kRed : kBlue);
        row->setText(2, notes.of(doc.record(ChapterRecord::elementName(chapter->NodeID))));
    }
    // A Part without Chapters has no average; showing 0 rather than the last Part's figure.
    SetHeaderText(c.hcPart, 1,
                  QStringLiteral(" AVG Words: ") + GroupThousands(rows > 0 ? partTotal / rows : 0));
    SetHeaderText(c.hcPart, 0, QStringLiteral("Total Words:") + GroupThousands(partTotal));
    FitReportColumns(c.lvChapters);
}

void BuildChapterReport(const ProjectDocument& doc, const TMyTreeNode& chapter,
                        const ChapterReportControls& c) {
    c.lvScene->clear();
    for (BarChart* chart : {c.sysChapTime, c.sysChapLength, c.sysChapWPM, c.sysChapRatings})
        clearChart(chart);
    NotesText notes;
    qint64 wordsTotal = 0, timeTotal = 0;
    int rows = 0;
    for (int i = 0; i < chapter.childCount(); ++i) {
        const TMyTreeNode* scene = childNode(chapter, i);
        if (!scene) continue;
        QTreeWidgetItem* row = addRow(c.lvScene, i, *scene);
        ++rows;
        const SceneFigures f = readScene(doc, scene->NodeID);
        if (!f.record) continue;
        const SceneStats& st = f.stats;
        setCentred(row, 1, GroupThousands(st.words));
        wordsTotal += st.words;
        addBar(c.sysChapLength, i, st.words, kBlue);
        if (st.hasTime) {
            timeTotal += st.seconds;
            addBar(c.sysChapTime, i, st.seconds / 60, kRed);
            setCentred(row, 2, st.wpmText);
            addBar(c.sysChapWPM, i, st.wpm, kGreen);
            setCentred(row, 3, ElapsedText(st.seconds));
        }
        row->setText(4, notes.of(f.record));
        row->setText(5, QString::fromUtf8(decodedChild(f.record, u"Tags")));
    }
    SetHeaderText(c.hcPart1, 0, QStringLiteral(" Total Words: ") + GroupThousands(wordsTotal));
    SetHeaderText(c.hcPart1, 1, QStringLiteral(" Time: ") + ElapsedText(timeTotal));
    // Without scenes there is no average to divide out.
    SetHeaderText(c.hcPart1, 2,
                  QStringLiteral("AVG Words: ") + GroupThousands(rows > 0 ? wordsTotal / rows : 0));
    FitReportColumns(c.lvScene);
}

} // namespace tamsel
