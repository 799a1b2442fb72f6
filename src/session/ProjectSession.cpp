#include "session/ProjectSession.h"

#include "core/TextUtils.h"
#include "document/Logs.h"
#include "document/Values.h"

#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtConcurrent/QtConcurrentRun>

namespace tamsel {

namespace {
const QString kTree = QStringLiteral("Tree");

// Makes flag true for the lifetime of the returned guard.
auto raise(bool& flag) {
    flag = true;
    return qScopeGuard([&flag] { flag = false; });
}
} // namespace

ProjectSession::ProjectSession(QString userName, const Clock& clock, QObject* parent)
    : QObject(parent), m_userName(std::move(userName)), m_clock(&clock) {
    m_savePool.setMaxThreadCount(1);
}

ProjectSession::~ProjectSession() {
    // A file half written at exit would be lost; the window that would report it is gone.
    m_savePool.waitForDone();
}

QList<TreeNodeRecord> ProjectSession::treeNodes() const {
    return m_treeSource ? m_treeSource() : QList<TreeNodeRecord>{};
}

ProjectTotals ProjectSession::projectTotals() const {
    if (m_sceneSource) return GetProjectTotals(m_doc, m_sceneSource());
    QList<qint32> scenes;
    for (const TreeNodeRecord& node : treeNodes())
        if (node.level == 2) scenes.append(node.nodeId);
    return GetProjectTotals(m_doc, scenes);
}

ProjectTotals ProjectSession::checkDayAndGoal() {
    const QDateTime now = clock().now();
    const ProjectTotals totals = projectTotals();
    if (m_dayCountDate != now.date()) {
        AddLogEntry(m_doc, m_userName, m_dayStartWords, now, totals.words,
                    QStringLiteral("Daily Word Count"));
        m_dayStartWords = totals.words;
        m_dayCountDate = now.date();
        if (m_wordGoal != 0 && m_wordGoal != totals.words && !m_goalReached)
            emit progressMessage(tr("Goal not reached today!"));
    }
    if (totals.words >= m_wordGoal && m_wordGoal > 0 && !m_goalReached) {
        emit progressMessage(tr("Goal Met - ") + GroupThousands(totals.words) + QStringLiteral(">=") +
                             GroupThousands(m_wordGoal));
        AddLogEntry(m_doc, m_userName, m_dayStartWords, now, totals.words,
                    tr("Goal Reached - ") + GroupThousands(m_wordGoal));
        m_goalReached = true;
    }
    return totals;
}

bool ProjectSession::untitledHoldsWork() const {
    if (!fileName().isEmpty()) return false;
    if (!treeNodes().isEmpty()) return true;
    for (const auto& holdsWork : m_workChecks)
        if (holdsWork()) return true;
    // Records that every document gains by being saved or closed are not the writer's work.
    static const QStringList bookkeeping = {QStringLiteral("Index"), QStringLiteral("Logs"), kTree,
                                            QStringLiteral("Playlist")};
    for (const auto& record : m_doc.ProjectRoot().children())
        if (!bookkeeping.contains(record->name())) return true;
    return false;
}

void ProjectSession::load(const QString& path) {
    // A save still being written belongs to the project that is about to go, and its end would
    // give the new project the old one's file name.
    waitForSaves();
    const QString fullPath = QFileInfo(path).absoluteFilePath();
    // Everything that can fail is read before the open project is touched, so a damaged file
    // leaves the previous project (and its file name) in place and can never become the target
    // of a save.
    ProjectDocument fresh;
    fresh.load(fullPath);
    if (const XmlElement* tree = fresh.record(kTree)) ReadTreeElement(*tree, kTree);
    if (const XmlElement* notes = fresh.record(u"NMTree")) ReadTreeElement(*notes, QStringLiteral("NMTree"));

    // From the swap until every session value belongs to the new project nothing may save: a
    // box shown while the window rebuilds its tree runs an event loop where the auto-save ticks.
    {
        const auto loading = raise(m_loading);
        emit projectClosed();
        m_doc = std::move(fresh);
        m_dayCountDate = m_doc.hasDayCount ? m_doc.dayCountDate : QDate();
        m_playlist = Base64ElementToLines(m_doc.record(u"Playlist"));
        if (m_doc.goalWords) m_wordGoal = *m_doc.goalWords;
        emit documentReplaced();

        const qint64 words = projectWords();
        m_dayStartWords = m_doc.hasDayCount && m_dayCountDate.isValid() ? m_doc.dayCountWords : words;
        m_goalReached = words >= m_wordGoal;
        m_sessionStartWords = words;
        // A stored day other than today (or none) is rolled over before the opening is logged.
        checkDayAndGoal();
        AddLogEntry(m_doc, m_userName, m_dayStartWords, clock().now(), words, QStringLiteral("File Opened"));
    }
    emit projectLoaded(fullPath);
}

void ProjectSession::startNew() {
    waitForSaves();
    {
        const auto loading = raise(m_loading);
        emit projectClosed();
        m_doc = ProjectDocument();
        // An empty tree, so the window shows an empty manuscript and not a damaged file.
        m_doc.putRecord(WriteTreeElement({}, kTree));
        m_playlist.clear();
        m_dayCountDate = clock().today();
        m_dayStartWords = 0;
        m_sessionStartWords = 0;
        m_goalReached = false;
        emit documentReplaced();
    }
}

void ProjectSession::flushViews() {
    for (const auto& flush : m_viewFlushers) {
        try {
            flush();
        } catch (...) {
            emit viewFlushFailed();
        }
    }
}

QByteArray ProjectSession::prepareSave() {
    // A view flusher may show a box, whose event loop must not start another save.
    const auto saving = raise(m_saving);
    flushViews();
    m_doc.putRecord(WriteTreeElement(treeNodes(), kTree));
    ProjectDocument::SaveExtras extras;
    extras.day = clock().today();
    extras.dayStartWords = m_dayStartWords;
    extras.wordGoal = m_wordGoal;
    extras.playlist = m_playlist;
    return m_doc.serializeForSave(extras);
}

bool ProjectSession::save(const QString& path, SaveDone done) {
    // A modal box inside a save's preparation or a load runs an event loop; an auto-save tick
    // must not start a save from there, nor write a half-loaded project.
    if (busy()) return false;
    QByteArray xml = prepareSave();
    startSave(QFileInfo(path).absoluteFilePath(), false, std::move(xml), m_blackBoxFolder, {},
              std::move(done));
    return true;
}

QString ProjectSession::saveRecoveryCopy() {
    if (busy() || m_blackBoxFolder.isEmpty()) return {};
    const QString folder = m_blackBoxFolder;
    QByteArray xml = prepareSave();
    const QString name =
        QStringLiteral("Untitled %1.taDOC").arg(clock().now().toString(QStringLiteral("yyyy-MM-dd HHmm")));
    const QString path = QDir(folder).filePath(name);
    // Once the new copy is written. The names carry the time, so their order is their age.
    auto keepNewest = [folder] {
        const QDir dir(folder);
        const QRegularExpression recoveryName(QStringLiteral(R"(^Untitled \d{4}-\d\d-\d\d \d{4}\.taDOC$)"));
        QStringList copies;
        for (const QString& file : dir.entryList(QDir::Files, QDir::Name))
            if (recoveryName.match(file).hasMatch()) copies << file;
        while (copies.size() > kRecoveryCopies)
            QFile::remove(dir.filePath(copies.takeFirst()));
    };
    startSave(path, true, std::move(xml), QString(), std::move(keepNewest), {});
    return path;
}

void ProjectSession::startSave(const QString& path, bool isCopy, QByteArray xml,
                               const QString& blackBoxFolder, std::function<void()> afterWrite,
                               SaveDone done) {
    // Runs on the save thread with copies of everything it needs: the document may change meanwhile.
    auto write = [store = m_store, path, xml = std::move(xml), blackBoxFolder,
                  afterWrite = std::move(afterWrite)]() -> SaveResult {
        SaveResult result;
        try {
            result.outcome = store(path, xml, blackBoxFolder);
            if (afterWrite) afterWrite();
        } catch (const std::exception& e) {
            result.error = QString::fromUtf8(e.what()); // our errors carry their message as UTF-8
        } catch (...) {
            result.error = QObject::tr("An unexpected error occurred.");
        }
        return result;
    };
    SaveJob job{path, isCopy, std::move(done), QtConcurrent::run(&m_savePool, std::move(write))};
    auto* watcher = new QFutureWatcher<SaveResult>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, &ProjectSession::finishSaves);
    connect(watcher, &QFutureWatcherBase::finished, watcher, &QObject::deleteLater);
    watcher->setFuture(job.future);
    m_saves.append(std::move(job));
}

void ProjectSession::finishSaves() {
    // Each save is taken off the list before it is reported: a box shown by a receiver runs an
    // event loop that may come back here.
    while (!m_saves.isEmpty() && m_saves.constFirst().future.isFinished()) {
        const SaveJob job = m_saves.takeFirst();
        const SaveResult result = job.future.result();
        const bool written = result.error.isEmpty();
        if (!written) {
            emit saveFailed(job.path, result.error);
        } else if (!job.isCopy) {
            m_doc.ProjectFileName = job.path;
            emit projectSaved(job.path, result.outcome.backupError);
        }
        if (job.done) job.done(written);
    }
}

void ProjectSession::waitForSaves() {
    // The pool, not a future: waiting on a future that has not started would run it on this
    // thread, beside the save thread, out of order. Reporting one save may start another.
    while (!m_saves.isEmpty()) {
        m_savePool.waitForDone();
        finishSaves();
    }
}

void ProjectSession::logClosing() {
    logEntry(QStringLiteral("File Closing"));
}

void ProjectSession::logEntry(const QString& comment) {
    AddLogEntry(m_doc, m_userName, m_dayStartWords, clock().now(), projectWords(), comment);
}

} // namespace tamsel
