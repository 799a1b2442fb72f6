#pragma once

// The open project: one XML document whose document element holds every record as a direct
// child, plus the identifier counters of the "Index" element. Records are looked up by name
// through an index of the root's children, so every change to the root's children must go
// through putRecord / removeRecord.

#include "document/XmlElement.h"

#include <QDate>
#include <QHash>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace tamsel {

struct ProjectTotals {
    qint64 words = 0;
    qint64 seconds = 0;
};

class ProjectDocument {
  public:
    enum class Counter { Part, Chapter, Scene, Character, Location, Item };

    // What the window passes to a save beyond the document itself.
    struct SaveExtras {
        QDate day;                // "DayCount" Day: the session passes today from its clock
        qint64 dayStartWords = 0; // "DayCount" Count
        qint64 wordGoal = 0;      // "Goals" Count
        QStringList playlist;     // "Playlist" lines
        QString blackBoxFolder;   // backup copy goes here when not empty
    };
    struct SaveOutcome {
        QString backupPath;  // the copy written into the Blackbox folder, if any
        QString backupError; // why the backup copy failed; the project file itself is saved
    };

    ProjectDocument();
    ~ProjectDocument();
    ProjectDocument(ProjectDocument&&) noexcept;
    ProjectDocument& operator=(ProjectDocument&&) noexcept;

    // The document element ("TamselDUZU" in a new project; whatever a loaded file had).
    const XmlElement& ProjectRoot() const { return *m_root; }
    QString ProjectFileName;

    qint32 HighPart = 0, HighChapter = 0, HighScene = 0, HighCharacter = 0, HighLocation = 0, HighItem = 0;
    qint32& counter(Counter c);
    // Increments the counter and returns the new value, so identifiers start at 1.
    qint32 NextNodeID(Counter c);

    // Day and goal records read by the last load (empty when the file had none).
    bool hasDayCount = false;
    QDate dayCountDate; // invalid when the stored text was no date
    qint64 dayCountWords = 0;
    std::optional<qint64> goalWords;

    // Records: direct children of the root, by name (the first one of that name). They are
    // read-only once in the document: a record changes by putting a new one, so the scene
    // table (each scene's WordCount and Time) can never miss a change.
    const XmlElement* record(QStringView name) const;
    // Replaces the record of the same name in place, or appends it.
    const XmlElement* putRecord(std::unique_ptr<XmlElement> element);
    bool removeRecord(QStringView name);
    // The records prefix + n for n = 0 … high that exist, in number order ("Char", "Locations",
    // "Items"). Walks the records, not the numbers, so a damaged counter cannot stall it.
    QList<std::pair<qint32, const XmlElement*>> numberedRecords(const QString& prefix, qint32 high) const;
    qsizetype recordCount() const { return m_root->childCount(); }

    // Serialised (uncompressed) XML of the whole document.
    QByteArray toXml() const;
    // The first half of a save: rebuilds "Index" and "Playlist" from the counters and extras and
    // returns the XML that StoreProject writes. The document is not needed after that, so the
    // rest of a save can run on another thread.
    QByteArray serializeForSave(const SaveExtras& extras);
    // Both halves at once: writes the file and its backup copy (StoreProject), then takes path
    // as ProjectFileName. Throws ProjectError when the project file cannot be written; the
    // previous file, the previous backup and ProjectFileName are then untouched.
    SaveOutcome save(const QString& path, const SaveExtras& extras);
    // The compressed bytes only, to any device (the bytes save() writes).
    void writeTo(QIODevice& device) const;

    // Replaces this document with the file's. Throws ProjectError (and changes nothing) when
    // the file is missing, not a zlib stream, truncated, not XML, or lacks valid counters.
    void load(const QString& path);
    // Same from bytes of a project file; used by load() and the command-line tool.
    void loadFromBytes(const QByteArray& compressed, const QString& displayName);
    // From plain XML text (the command-line "pack" and tests). The rvalue form frees the XML
    // as soon as it is parsed.
    void loadFromXml(const QByteArray& xml, const QString& displayName);
    void loadFromXml(QByteArray&& xml, const QString& displayName);

  private:
    void rebuildIndex();
    void rebuildIndexEntry(const QString& name);
    void setRoot(std::unique_ptr<XmlElement> root);
    void readIndex(const QString& displayName);
    void buildIndexElement(const SaveExtras& extras);
    // Re-reads the "Stats" of the record `name` into the scene table when it names a scene.
    void refreshSceneFigures(const QString& name);
    bool sceneTableIsCurrent() const;
    friend ProjectTotals GetProjectTotals(const ProjectDocument& doc, const QList<qint32>& sceneIds);

    std::unique_ptr<XmlElement> m_root;
    QHash<QString, XmlElement*> m_byName;

    // WordCount and Time of every record "Scene" + id, kept in step by putRecord, removeRecord
    // and every load. ReadSceneStats gives 32-bit figures.
    struct SceneFigures {
        qint32 words = 0, seconds = 0;
        bool present = false;
    };
    // Identifiers come from a counter that starts at 1, so a vector indexed by id holds every
    // scene and a look-up is one index; ids outside it (a damaged or hand-made file) are hashed.
    // The bound keeps a hostile id from costing more than a few megabytes.
    static constexpr qint32 kDenseSceneIds = 1 << 18;
    std::vector<SceneFigures> m_sceneById;
    QHash<qint32, SceneFigures> m_sceneByFarId;
    const SceneFigures* sceneFigures(qint32 id) const {
        if (id < 0 || id >= kDenseSceneIds) {
            const auto far = m_sceneByFarId.constFind(id);
            return far == m_sceneByFarId.cend() ? nullptr : &*far;
        }
        return size_t(id) < m_sceneById.size() && m_sceneById[size_t(id)].present ? &m_sceneById[size_t(id)]
                                                                                  : nullptr;
    }
};

// The most XML a project file may inflate to: 1 GiB, over twenty times our 5,000-scene
// benchmark project (43 MB). A small file that inflates past it is refused as soon as the
// output passes the limit, before it can exhaust the memory.
inline constexpr qint64 kMaxProjectXmlBytes = qint64(1) << 30;

// zlib (RFC 1950) at level 9 with header, and back. Decompress throws ProjectError on data
// that is not a complete zlib stream, and on a stream that inflates to more than maxBytes.
QByteArray CompressProject(const QByteArray& xml);
QByteArray DecompressProject(const QByteArray& compressed, qint64 maxBytes = kMaxProjectXmlBytes);

// The second half of a save, safe on any thread: compresses the XML and writes it to path, then
// its copy into blackBoxFolder (none when empty), each through AtomicWrite (on the disk before
// it replaces the old one). Throws ProjectError when the project file cannot be written; the
// previous file and the previous backup are then untouched. A failed backup keeps the previous
// backup and is reported in the outcome.
ProjectDocument::SaveOutcome StoreProject(const QString& path, const QByteArray& xml,
                                          const QString& blackBoxFolder);

// Sums of WordCount and Time over the "Stats" of the given scenes' records ("Scene" + id).
// Scenes without a record or Stats, and values that are not integers, add nothing. Reads the
// document's scene table, not the records: it runs every few seconds over every scene.
ProjectTotals GetProjectTotals(const ProjectDocument& doc, const QList<qint32>& sceneIds);

} // namespace tamsel
