#pragma once

// The open project and everything that lives as long as it is open: the document and its file
// name, the day record and the goal, the words at the start of this session, the playlist
// lines, and the steps of loading and saving it. No widgets here: the window and every feature
// talk to the session through its methods and signals, and give it what only they know (the
// tree's nodes, how to write back a shown record) through small hooks.

#include "core/Clock.h"
#include "document/ProjectDocument.h"
#include "document/TreeCodec.h"

#include <QDate>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QThreadPool>
#include <functional>

namespace tamsel {

class ProjectSession : public QObject {
    Q_OBJECT
  public:
    // userName goes into the log entries.
    explicit ProjectSession(QString userName, const Clock& clock = SystemClock(), QObject* parent = nullptr);
    // Waits for the saves still being written; their after-save steps no longer run.
    ~ProjectSession() override;

    const Clock& clock() const { return *m_clock; }
    void setClock(const Clock& clock) { m_clock = &clock; }

    ProjectDocument& document() { return m_doc; }
    const ProjectDocument& document() const { return m_doc; }
    // Empty while the project has never been saved.
    const QString& fileName() const { return m_doc.ProjectFileName; }

    // --- Day count, goal and this session ---
    qint64 dayStartWords() const { return m_dayStartWords; }
    void setDayStartWords(qint64 words) { m_dayStartWords = words; }
    // Invalid when the file had no readable day record.
    QDate dayCountDate() const { return m_dayCountDate; }
    void setDayCountDate(QDate day) { m_dayCountDate = day; }
    qint64 wordGoal() const { return m_wordGoal; }
    void setWordGoal(qint64 words) { m_wordGoal = words; }
    bool goalReached() const { return m_goalReached; }
    void setGoalReached(bool reached) { m_goalReached = reached; }
    qint64 sessionStartWords() const { return m_sessionStartWords; }
    // The session count starts again at 0 (from the project's current total).
    void resetSessionCount() { m_sessionStartWords = projectTotals().words; }
    // The day roll-over and the goal check of the header's refresh: on a new day the old day is
    // logged and the count starts again; a total at or past the goal logs it once. Reminders go
    // out through progressMessage. Returns the totals it used.
    ProjectTotals checkDayAndGoal();
    // The player's list lines, kept from the file so that a save writes them back.
    const QStringList& playlist() const { return m_playlist; }
    void setPlaylist(QStringList lines) { m_playlist = std::move(lines); }

    // --- What the window provides ---
    // The manuscript tree's nodes as the tree codec writes them; written into "Tree" before
    // each save and used for the word totals.
    void setTreeSource(std::function<QList<TreeNodeRecord>()> source) { m_treeSource = std::move(source); }
    // The NodeIDs of the tree's scenes, for the totals; a cheaper walk than the whole node list
    // (the totals are read every few seconds). Without it they come from the tree source.
    void setSceneSource(std::function<QList<qint32>()> source) { m_sceneSource = std::move(source); }
    // Views that hold the writer's work outside the records until the next save (a tree of
    // notes, say) tell whether they hold any, so a never-saved project is not discarded.
    void addWorkCheck(std::function<bool()> holdsWork) { m_workChecks.append(std::move(holdsWork)); }
    // Views that show a record register how to write it back; every save calls them first. One
    // that throws is reported through viewFlushFailed and the save goes on.
    void addViewFlusher(std::function<void()> flush) { m_viewFlushers.append(std::move(flush)); }
    // Writes the shown views back into the document, as every save does first: for features
    // that read the records (an export) and must see what is on the screen.
    void flushViews();
    // Where each save leaves its Blackbox copy (none when empty).
    void setBlackBoxFolder(const QString& folder) { m_blackBoxFolder = folder; }
    // How the save thread writes a serialised project (StoreProject unless replaced). Tests put
    // a gate in front of it to hold a save while it runs.
    using Store = std::function<ProjectDocument::SaveOutcome(const QString& path, const QByteArray& xml,
                                                             const QString& blackBoxFolder)>;
    void setStore(Store store) { m_store = std::move(store); }

    // --- Figures ---
    QList<TreeNodeRecord> treeNodes() const;
    // Words and writing time over the scenes of the tree.
    ProjectTotals projectTotals() const;
    qint64 projectWords() const { return projectTotals().words; }
    // True while a project that was never saved holds something of the writer's.
    bool untitledHoldsWork() const;
    // A load, or the part of a save that runs on this thread, is under way (a modal box inside
    // one runs an event loop).
    bool busy() const { return m_saving || m_loading; }

    // --- Load and save ---
    // Replaces the open project with the file's, after the saves still running have finished.
    // The whole file is read and checked first: on ProjectError nothing has changed, file name
    // included. Emits projectClosed, then documentReplaced (the window rebuilds its tree from
    // the new document), then projectLoaded.
    void load(const QString& path);
    // Replaces the open project with an empty, untitled one, as at first start (after the saves
    // still running have finished). Emits projectClosed and documentReplaced.
    void startNew();
    // Starts a save of the project to path and returns at once: the views and the tree are
    // written back and the document is serialised here, the compression and the writing of the
    // file and its Blackbox copy run on the save thread, one save after the other in the order
    // they were asked for. When a save ends, on this thread and in that order, the file name
    // becomes path and projectSaved is emitted, or saveFailed when the file could not be written
    // (the previous file is untouched and the file name keeps its value); then done(written)
    // runs. Returns false, and starts nothing, while a load or another save's preparation is
    // under way.
    using SaveDone = std::function<void(bool written)>;
    bool save(const QString& path, SaveDone done = {});
    // Writes a project that was never saved as "Untitled <date> <time>.taDOC" into the Blackbox
    // folder and
    // keeps only the newest kRecoveryCopies of those copies, through the save thread like
    // save() (the file name keeps its value; a failure is reported through saveFailed). Returns
    // the path it writes, or empty when nothing was started.
    QString saveRecoveryCopy();
    static constexpr int kRecoveryCopies = 5;
    // Blocks until every save started so far has been written and its end reported (signals and
    // done), saves started meanwhile included. Closing and loading wait here; so can a caller
    // that reads the file.
    void waitForSaves();
    // The log entry of closing the project; the window then offers to save.
    void logClosing();
    // A line of the writer's own in the log, with today's figures.
    void logEntry(const QString& comment);

  signals:
    // The open project is about to be replaced by a loaded one: views forget what they show.
    void projectClosed();
    // The document was swapped for a loaded one; the window shows its tree. Session values
    // (day, goal, playlist) are already those of the new project.
    void documentReplaced();
    void projectLoaded(const QString& path);
    // backupError: why the Blackbox copy failed (the project file itself is saved), or empty.
    void projectSaved(const QString& path, const QString& backupError);
    // A save could not write the project file; message says why, in the user's words.
    void saveFailed(const QString& path, const QString& message);
    void viewFlushFailed();
    // A short note for the writer about the day or the goal ("Goal Met - …").
    void progressMessage(const QString& text);

  private:
    struct SaveResult {
        ProjectDocument::SaveOutcome outcome;
        QString error; // empty when the project file was written
    };
    struct SaveJob {
        QString path;
        bool isCopy = false; // a recovery copy: the file name stays
        SaveDone done;
        QFuture<SaveResult> future;
    };
    // Writes the views and the tree back and returns the document's XML to store.
    QByteArray prepareSave();
    void startSave(const QString& path, bool isCopy, QByteArray xml, const QString& blackBoxFolder,
                   std::function<void()> afterWrite, SaveDone done);
    void finishSaves();

    QString m_userName;
    const Clock* m_clock;
    ProjectDocument m_doc;
    qint64 m_dayStartWords = 0;
    QDate m_dayCountDate;
    qint64 m_wordGoal = 0;
    bool m_goalReached = false;
    qint64 m_sessionStartWords = 0;
    QStringList m_playlist;
    std::function<QList<TreeNodeRecord>()> m_treeSource;
    std::function<QList<qint32>()> m_sceneSource;
    QList<std::function<void()>> m_viewFlushers;
    QList<std::function<bool()>> m_workChecks;
    QString m_blackBoxFolder;
    bool m_saving = false;
    bool m_loading = false;
    Store m_store = StoreProject;
    // One thread: saves are written in the order they were asked for.
    QThreadPool m_savePool;
    QList<SaveJob> m_saves; // started and not yet reported, oldest first
};

} // namespace tamsel
