/*
 * Works out where the per-user profile lives and builds it on the first run. locate picks the root
 * folder and under derives every subfolder from it. PrepareProfile creates the folders and copies
 * the data files FindDataFile finds. Failed copies and writes are collected as translated messages
 * and do not stop start-up.
 */
#include "session/Profile.h"

#include "core/AtomicWrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

namespace tamsel {

namespace {
QString withSlash(QString path) {
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    return path;
}

// Each failed write adds a line to problems; the file it would have replaced stays as it was.
void copyOver(const QString& from, const QString& to, QStringList& problems) {
    QString why;
    // An empty source, a data file that was not found, is skipped without any message.
    if (!from.isEmpty() && !AtomicCopy(from, to, &why))
        problems << QCoreApplication::translate("tamsel", "Could not copy %1 to %2: %3").arg(from, to, why);
}
} // namespace

ProfilePaths ProfilePaths::locate() {
    // A variable that is set but empty counts as unset.
    const QString overridden = qEnvironmentVariable("TAMSEL_PROFILE_DIR");
    if (!overridden.isEmpty()) return under(overridden);
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Used when Qt reports no writable data location.
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
    return under(withSlash(base) + QStringLiteral("TamselDUZU"));
}

ProfilePaths ProfilePaths::under(const QString& profileFolder) {
    ProfilePaths p;
    // cleanPath drops any trailing slash, so withSlash then leaves exactly one, and every
    // subfolder inherits that ending.
    p.ProfileFolder = withSlash(QDir::cleanPath(profileFolder));
    p.TemplatesFolder = p.ProfileFolder + QStringLiteral("Templates/");
    p.BoilerFolder = p.ProfileFolder + QStringLiteral("Boiler/");
    p.XtraTemplatesFolder = p.ProfileFolder + QStringLiteral("XtraTemplates/");
    p.BlackBoxFolder = p.ProfileFolder + QStringLiteral("BlackBox/");
    p.TipsFolder = p.ProfileFolder + QStringLiteral("Tips/");
    p.TutorialsFolder = p.ProfileFolder + QStringLiteral("Tutorials/");
    p.ThemesFolder = p.ProfileFolder + QStringLiteral("Themes/");
    return p;
}

QString FindDataFile(const QString& name) {
    const QString exeDir = withSlash(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {exeDir + name, exeDir + QStringLiteral("../share/tamselduzu/") + name}) {
        if (QFileInfo::exists(candidate)) return QFileInfo(candidate).absoluteFilePath();
    }
    return {};
}

bool PrepareProfile(const ProfilePaths& paths, QStringList* problems) {
    // Made on every start, before the first-run test; mkdir makes only one level, so this succeeds
    // only once the profile folder exists.
    QDir().mkdir(paths.BlackBoxFolder);
    // An existing settings file marks an earlier run, and nothing else is created or copied.
    if (QFileInfo::exists(paths.settingsFile())) return false;

    // The user's data folder itself may be missing on a fresh account, so the profile folder
    // is created with its parents; the subfolders are single levels below it.
    QDir().mkpath(paths.ProfileFolder);
    for (const QString* folder :
         {&paths.TemplatesFolder, &paths.BoilerFolder, &paths.XtraTemplatesFolder, &paths.TipsFolder,
          &paths.TutorialsFolder, &paths.ThemesFolder, &paths.BlackBoxFolder})
        QDir().mkdir(*folder);

    QStringList failed;
    copyOver(FindDataFile(QStringLiteral("TamselDUZU.tip")),
             paths.TipsFolder + QStringLiteral("TamselDUZU.tip"), failed);
    copyOver(FindDataFile(QStringLiteral("TamselDUZU.settings")), paths.settingsFile(), failed);
    QString why;
    if (!AtomicWrite(paths.settingsFile(), "[Header]\r\n", &why))
        failed
            << QCoreApplication::translate("tamsel", "Could not write %1: %2").arg(paths.settingsFile(), why);
    // problems is replaced rather than appended to, and it is set even when the list is empty.
    if (problems) *problems = failed;
    return true;
}

QString GetWindowsUserName() {
    // Uses the effective user's passwd entry, falling back to USER when there is no entry or name.
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name) return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

QString GetTempFolder() {
    return withSlash(QDir::tempPath());
}

} // namespace tamsel
