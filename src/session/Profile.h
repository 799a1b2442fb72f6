#pragma once

// The per-user profile folder and its fixed subfolders, the settings file inside it, and the
// installed data files the first run copies into it. No widgets here.

#include <QString>
#include <QStringList>

namespace tamsel {

struct ProfilePaths {
    // Every folder path ends with '/'.
    QString ProfileFolder, TemplatesFolder, BoilerFolder, XtraTemplatesFolder, BlackBoxFolder, TipsFolder,
        TutorialsFolder, ThemesFolder;

    // TAMSEL_PROFILE_DIR when set, else "TamselDUZU" in the user's data folder.
    static ProfilePaths locate();
    static ProfilePaths under(const QString& profileFolder);
    QString settingsFile() const { return ProfileFolder + QStringLiteral("TamselDUZU.settings"); }
};

// An installed data file: next to the executable first, then in ../share/tamselduzu/; empty
// when neither exists.
QString FindDataFile(const QString& name);

// Prepares the folders at start-up. Returns true when this was the first run (no settings
// file), in which case all folders were created, the default tip and settings files copied
// and the settings file written anew holding only "[Header]". A file that cannot be written is
// left as it was and its reason added to problems; start-up goes on with defaults.
bool PrepareProfile(const ProfilePaths& paths, QStringList* problems = nullptr);

// The login name of the process owner; "" when it cannot be read.
QString GetWindowsUserName();
// The temporary folder, ending with '/'.
QString GetTempFolder();

} // namespace tamsel
