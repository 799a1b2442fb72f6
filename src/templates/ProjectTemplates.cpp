/*
 * Finds, installs and starts projects from template files, and checks the names the writer gives
 * to files in the profile folders. FindTemplateFiles walks folders through a depth-limited
 * recursive helper and clears the list when any folder cannot be read. NewFromTemplate copies a
 * template over the target, loads it into the session and restarts its log. AskProfileFileName
 * trims the dialog's answer, drops a typed extension and passes the rest through
 * CheckProfileFileName, showing any problem in a message.
 */
#include "templates/ProjectTemplates.h"

#include "core/AtomicWrite.h"
#include "document/Logs.h"
#include "document/ProjectError.h"
#include "platform/Dialogs.h"
#include "session/ProjectSession.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace tamsel {

namespace {
// Recursive step: appends to list and returns false as soon as this folder or any subfolder is
// missing or unreadable; entries already appended stay for the caller to clear.
bool findTemplates(const QString& folder, const QString& mask, QStringList& list, int depth) {
    QString base = folder;
    // The trailing slash lets paths below be formed by concatenation, e.g. "T" and "a.taDOC" give
    // "T/a.taDOC".
    if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
    const QDir dir(base);
    if (!dir.exists() || !dir.isReadable()) return false;
    // Folders are followed by name, so a link that leads back up must not send this round forever.
    if (depth > 32) return true;
    // The mask filters folders as well as files, so only subfolders whose own names match it are
    // searched; hidden and system entries count, and the list follows the file system's order.
    const QFileInfoList entries = dir.entryInfoList(
        {mask}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        const QString path = base + entry.fileName();
        // The suffix test ignores case, so "A.TADOC" is taken, while a file that matches the mask
        // but has another suffix is not.
        if (entry.isFile() && entry.suffix().toLower() == QLatin1String("tadoc"))
            list.append(path);
        else if (entry.isDir() && !findTemplates(path, mask, list, depth + 1))
            return false;
    }
    return true;
}
} // namespace

bool FindTemplateFiles(const QString& folder, const QString& mask, QStringList& list) {
    if (findTemplates(folder, mask, list, 0)) return true;
    // A failure anywhere leaves the caller no partial list.
    list.clear();
    return false;
}

void NewFromTemplate(ProjectSession& session, const QString& templatePath, const QString& target,
                     const QString& user) {
    QString error;
    if (!AtomicCopy(templatePath, target, &error))
        throw ProjectError(QStringLiteral("Could not copy the template to %1: %2").arg(target, error));
    session.load(target);
    // The copy still carries the template's log; clearing it first makes the new entry the log's
    // only line.
    ClearLogs(session.document());
    AddLogEntry(session.document(), user, 0, session.clock().now(), 0,
                QStringLiteral("Created from - [") + QFileInfo(templatePath).completeBaseName() +
                    QLatin1Char(']'));
}

QStringList InstallShippedTemplates(const QString& sourceFolder, const QString& templatesFolder) {
    QStringList failed;
    QDir().mkpath(templatesFolder);
    QDirIterator it(sourceFolder, {QStringLiteral("*.taDOC")}, QDir::Files);
    while (it.hasNext()) {
        it.next();
        const QString target = QDir(templatesFolder).filePath(it.fileName());
        // A file already there is never overwritten, so templates the writer changed survive
        // another install.
        if (QFileInfo::exists(target)) continue;
        if (!AtomicCopy(it.filePath(), target)) failed << it.fileName();
    }
    return failed;
}

QString CheckProfileFileName(const QString& name) {
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.startsWith(QLatin1Char('.')))
        return QStringLiteral(
                   "\"%1\" cannot be used: a name may not contain / or \\ nor start with a full stop.")
            .arg(name);
    return {};
}

QString AskProfileFileName(QWidget* parent, const QString& prompt, QLatin1String extension) {
    QString name =
        Dialogs().input(parent, QStringLiteral("taMsel DUZU"), prompt, {}).value_or(QString()).trimmed();
    if (name.endsWith(extension, Qt::CaseInsensitive)) name.chop(extension.size());
    if (name.isEmpty()) return {};
    if (const QString problem = CheckProfileFileName(name); !problem.isEmpty()) {
        Dialogs().message(parent, problem);
        return {};
    }
    return name;
}

} // namespace tamsel
