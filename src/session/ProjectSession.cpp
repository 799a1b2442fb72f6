#include "session/ProjectSession.h"

#include "document/Logs.h"
#include "document/Values.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>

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
    : QObject(parent), m_userName(std::move(userName)), m_clock(&clock) {}

QList<TreeNodeRecord> ProjectSession::treeNodes() const {
    return m_treeSource ? m_treeSource() : QList<TreeNodeRecord>{};
}

qint64 ProjectSession::projectWords() const {
    QList<qint32> scenes;
    for (const TreeNodeRecord& node : treeNodes())
        if (node.level == 2) scenes.append(node.nodeId);
    return GetProjectTotals(m_doc, scenes).words;
}

bool ProjectSession::untitledHoldsWork() const {
    if (!fileName().isEmpty()) return false;
    if (!treeNodes().isEmpty()) return true;
    // Records that every document gains by being saved or closed are not the writer's work.
    static const QStringList bookkeeping = {QStringLiteral("Index"), QStringLiteral("Logs"), kTree,
                                            QStringLiteral("Playlist")};
    for (const auto& record : m_doc.ProjectRoot().children())
        if (!bookkeeping.contains(record->name())) return true;
    return false;
}

void ProjectSession::load(const QString& path) {
    const QString fullPath = QFileInfo(path).absoluteFilePath();
    // Everything that can fail is read before the open project is touched, so a damaged file
    // leaves the previous project (and its file name) in place and can never become the target
    // of a save.
    ProjectDocument fresh;
    fresh.load(fullPath);
    if (const XmlElement* tree = fresh.record(kTree)) ReadTreeElement(*tree, kTree);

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
        AddLogEntry(m_doc, m_userName, m_dayStartWords, clock().now(), words, QStringLiteral("File Opened"));
    }
    emit projectLoaded(fullPath);
}

ProjectDocument::SaveExtras ProjectSession::prepareSave() {
    for (const auto& flush : m_viewFlushers) {
        try {
            flush();
        } catch (...) {
            emit viewFlushFailed();
        }
    }
    m_doc.putRecord(WriteTreeElement(treeNodes(), kTree));
    ProjectDocument::SaveExtras extras;
    extras.day = clock().today();
    extras.dayStartWords = m_dayStartWords;
    extras.wordGoal = m_wordGoal;
    extras.playlist = m_playlist;
    return extras;
}

bool ProjectSession::save(const QString& path) {
    // A modal box inside a save or a load runs an event loop; an auto-save tick must not start
    // a second save from there, nor write a half-loaded project.
    if (busy()) return false;
    const auto saving = raise(m_saving);
    ProjectDocument::SaveExtras extras = prepareSave();
    extras.blackBoxFolder = m_blackBoxFolder;
    const QString fullPath = QFileInfo(path).absoluteFilePath();
    const ProjectDocument::SaveOutcome outcome = m_doc.save(fullPath, extras);
    emit projectSaved(fullPath, outcome.backupError);
    return true;
}

QString ProjectSession::saveRecoveryCopy(const QString& folder) {
    if (busy()) return {};
    const auto saving = raise(m_saving);
    const QDir dir(folder);
    const QString name =
        QStringLiteral("Untitled %1.taDOC").arg(clock().now().toString(QStringLiteral("yyyy-MM-dd HHmm")));
    const QString path = dir.filePath(name);
    m_doc.saveCopy(path, prepareSave());
    // The names carry the time, so their order is their age.
    static const QRegularExpression recoveryName(
        QStringLiteral(R"(^Untitled \d{4}-\d\d-\d\d \d{4}\.taDOC$)"));
    QStringList copies;
    for (const QString& file : dir.entryList(QDir::Files, QDir::Name))
        if (recoveryName.match(file).hasMatch()) copies << file;
    while (copies.size() > kRecoveryCopies)
        QFile::remove(dir.filePath(copies.takeFirst()));
    return path;
}

void ProjectSession::logClosing() {
    AddLogEntry(m_doc, m_userName, m_dayStartWords, clock().now(), projectWords(),
                QStringLiteral("File Closing"));
}

} // namespace tamsel
