/*
 * Collects a new project in memory: each add call stores the node's record in the ProjectDocument
 * and appends a tree node whose parent is the last Part or Chapter added. writeNew then adds the
 * settings, the tree built from those nodes and one log entry, and saves, so every add call must
 * come before it.
 */
#include "templates/ProjectBuilder.h"

#include "document/ChapterRecord.h"
#include "document/Logs.h"
#include "document/PartRecord.h"
#include "document/ProjectError.h"
#include "document/SceneRecord.h"
#include "document/TreeImages.h"

#include <QFileInfo>

namespace tamsel {

qint32 ProjectBuilder::addPart(const QString& name, const QByteArray& notesRtf, const QByteArray& planRtf) {
    // Parts, Chapters and Scenes all draw their IDs from the Part counter.
    const qint32 id = m_doc.NextNodeID(ProjectDocument::Counter::Part);
    PartRecord record;
    record.notes = notesRtf;
    record.plan = planRtf;
    m_doc.putRecord(record.toElement(id));
    m_nodes.append({name, 0, id, TreeImage::Part, 0, -1});
    m_lastPart = id;
    // A new Part ends the current chapter, so the next Scene opens a "Chapter 1" inside this Part.
    m_lastChapter = 0;
    return id;
}

qint32 ProjectBuilder::addChapter(const QString& name, const QByteArray& notesRtf,
                                  const QByteArray& planRtf) {
    if (!m_lastPart) addPart(QStringLiteral("Part 1"));
    const qint32 id = m_doc.NextNodeID(ProjectDocument::Counter::Part);
    ChapterRecord record;
    record.notes = notesRtf;
    record.plan = planRtf;
    m_doc.putRecord(record.toElement(id));
    m_nodes.append({name, 1, id, TreeImage::Chapter, m_lastPart, -1});
    m_lastChapter = id;
    return id;
}

qint32 ProjectBuilder::addScene(const QString& name, const QByteArray& textRtf, qint64 words,
                                const QByteArray& notesRtf) {
    // On an empty builder a Scene first creates "Part 1" and "Chapter 1", which take their IDs
    // before its own.
    if (!m_lastChapter) addChapter(QStringLiteral("Chapter 1"));
    const qint32 id = m_doc.NextNodeID(ProjectDocument::Counter::Part);
    SceneRecord record;
    record.edit = textRtf;
    record.notes = notesRtf;
    record.wordCount = words;
    m_words += words;
    m_doc.putRecord(record.toElement(id));
    m_nodes.append({name, 2, id, TreeImage::Scene, m_lastChapter, -1});
    return id;
}

void ProjectBuilder::writeNew(const QString& path, const QString& user, const Clock& clock,
                              const QString& comment) {
    if (QFileInfo::exists(path))
        throw ProjectError(QStringLiteral("%1 already exists. Choose a new file name.").arg(path));
    m_doc.putRecord(m_settings.toElement());
    m_doc.putRecord(WriteTreeElement(m_nodes, QStringLiteral("Tree")));
    const QDateTime now = clock.now();
    AddLogEntry(m_doc, user, m_words, now, m_words, comment);
    ProjectDocument::SaveExtras extras;
    extras.day = now.date();
    // Today's count starts at the full total: an import of 5,000 words saves 5,000 as the day's
    // starting words.
    extras.dayStartWords = m_words;
    m_doc.save(path, extras);
}

} // namespace tamsel
