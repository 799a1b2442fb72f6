#pragma once

// Project templates: ordinary project files in the profile's Templates folder, copied to a new
// file and opened to start a project.

#include <QString>
#include <QStringList>

class QWidget;

namespace tamsel {

class ProjectSession;

// Appends the ".taDOC" files (any letter case) of folder matching mask, and searches the
// subfolders whose own names match it. False, with list cleared, when a folder cannot be read.
bool FindTemplateFiles(const QString& folder, const QString& mask, QStringList& list);

// Copies the template to target (replacing it), opens it in the session and starts its log
// afresh with "Created from - [name]". Throws ProjectError when the copy or the load fails;
// the open project then stays.
void NewFromTemplate(ProjectSession& session, const QString& templatePath, const QString& target,
                     const QString& user);

// Copies the templates that come with the program (from sourceFolder) into templatesFolder;
// a file of the same name already there is kept. Returns the names that could not be copied.
QStringList InstallShippedTemplates(const QString& sourceFolder, const QString& templatesFolder);

// A name the writer typed for a file in one of the profile folders: "" when it is usable,
// else why not (it must stay a plain name inside that folder).
QString CheckProfileFileName(const QString& name);
// Asks the writer for such a name, trimmed and without the extension the file gets anyway
// ("Thriller.taDOC" would become "Thriller.taDOC.taDoc"); "" when none was given or it cannot
// be used (the writer is told why).
QString AskProfileFileName(QWidget* parent, const QString& prompt, QLatin1String extension);

} // namespace tamsel
