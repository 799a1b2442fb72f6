#pragma once

// Builds a new project file from scratch: Parts, Chapters and Scenes with their records, the
// properties, and a first log line. Used by the new-project wizard and the import.

#include "core/Clock.h"
#include "document/ProjectDocument.h"
#include "document/ProjectSettings.h"
#include "document/TreeCodec.h"

#include <QByteArray>
#include <QString>

namespace tamsel {

class ProjectBuilder {
  public:
    // Each returns the new node's NodeID; a Chapter goes into the last Part, a Scene into the
    // last Chapter (one is made when there is none yet).
    qint32 addPart(const QString& name, const QByteArray& notesRtf = {}, const QByteArray& planRtf = {});
    qint32 addChapter(const QString& name, const QByteArray& notesRtf = {}, const QByteArray& planRtf = {});
    // text: RTF; words: its word count, stored as the scene's statistics.
    qint32 addScene(const QString& name, const QByteArray& textRtf, qint64 words,
                    const QByteArray& notesRtf = {});

    ProjectSettings& settings() { return m_settings; }
    const QList<TreeNodeRecord>& nodes() const { return m_nodes; }
    ProjectDocument& document() { return m_doc; }

    // Writes the project to path, which must not exist yet, with a log line "comment" from
    // user. The words it starts with count as written before today, not as today's work. Throws ProjectError
    // (and leaves no file) when it exists or cannot be written.
    void writeNew(const QString& path, const QString& user, const Clock& clock, const QString& comment);

  private:
    ProjectDocument m_doc;
    ProjectSettings m_settings;
    QList<TreeNodeRecord> m_nodes;
    qint32 m_lastPart = 0, m_lastChapter = 0;
    qint64 m_words = 0; // of all scenes
};

} // namespace tamsel
