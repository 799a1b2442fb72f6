/*
 * Finds the user's profile folder and its subfolders, and creates them on first run with copies of
 * the shipped tips and settings files. locate picks the root, either from TAMSEL_PROFILE_DIR or
 * from the generic data location, and under derives every folder from it. The user's name and the
 * temporary folder are answered here too.
 */
#include "app/Profile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

namespace tamsel {

namespace {
// "a/b" becomes "a/b/", and "a/b/" is left as it is, so names can be appended directly.
QString withSlash(QString path) {
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    return path;
}

// An empty source means FindDataFile found nothing. The target is removed first because
// QFile::copy does not overwrite an existing file.
void copyOver(const QString& from, const QString& to) {
    if (from.isEmpty()) return;
    QFile::remove(to);
    QFile::copy(from, to);
}
} // namespace

ProfilePaths ProfilePaths::locate() {
    const QString overridden = qEnvironmentVariable("TAMSEL_PROFILE_DIR");
    if (!overridden.isEmpty()) return under(overridden);
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // This fallback is used when Qt reports no writable data location.
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
    return under(withSlash(base) + QStringLiteral("TamselDUZU"));
}

ProfilePaths ProfilePaths::under(const QString& profileFolder) {
    ProfilePaths p;
    // cleanPath drops any trailing slash, so exactly one is added back.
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
    // The file beside the executable wins over the one in the installed share folder.
    for (const QString& candidate : {exeDir + name, exeDir + QStringLiteral("../share/tamselduzu/") + name}) {
        if (QFileInfo::exists(candidate)) return QFileInfo(candidate).absoluteFilePath();
    }
    return {};
}

bool PrepareProfile(const ProfilePaths& paths) {
    // The BlackBox folder is created on every start, even for an existing profile. An existing
    // settings file marks the profile as already prepared, so the function returns false.
    QDir().mkdir(paths.BlackBoxFolder);
    if (QFileInfo::exists(paths.settingsFile())) return false;

    // The user's data folder itself may be missing on a fresh account, so the profile folder
    // is created with its parents; the subfolders are single levels below it.
    QDir().mkpath(paths.ProfileFolder);
    for (const QString* folder :
         {&paths.TemplatesFolder, &paths.BoilerFolder, &paths.XtraTemplatesFolder, &paths.TipsFolder,
          &paths.TutorialsFolder, &paths.ThemesFolder, &paths.BlackBoxFolder})
        QDir().mkdir(*folder);

    copyOver(FindDataFile(QStringLiteral("TamselDUZU.tip")),
             paths.TipsFolder + QStringLiteral("TamselDUZU.tip"));
    copyOver(FindDataFile(QStringLiteral("TamselDUZU.settings")), paths.settingsFile());

    QSaveFile settings(paths.settingsFile());
    if (settings.open(QIODevice::WriteOnly)) {
        settings.write("[Header]\r\n");
        settings.commit();
    }
    return true;
}

QString GetWindowsUserName() {
    // The effective user's name comes from the password database. USER is used only when there is
    // no entry for that user.
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name) return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

QString GetTempFolder() {
    return withSlash(QDir::tempPath());
}

} // namespace tamsel
