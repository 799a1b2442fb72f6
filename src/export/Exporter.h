#pragma once

// Exporting the manuscript to a file: the format from the file's extension (or chosen), the
// manuscript built from the project, written by the format's writer and stored atomically, so a
// failed export never leaves a partial file behind.

#include "export/Manuscript.h"

#include <QDateTime>
#include <optional>

namespace tamsel {

struct ExportRequest {
    QString path;
    ExportFormat format = ExportFormat::Docx;
    ExportScope scope;
    ExportOptions options;
    QDateTime now; // from the session's clock: the documents' dates
    ExportProgress progress;
    // The project being exported: an export never replaces it (nor any other project file).
    QString projectPath;
};

struct ExportResult {
    QString path;
    // Scenes whose text was damaged: what could be read of them was exported.
    QStringList damagedScenes;
};

// "docx", "odt", "epub", "rtf", "html"/"htm", "md"/"markdown", "tex"/"latex", "txt"/"text",
// letter case ignored.
std::optional<ExportFormat> FormatByName(const QString& name);
std::optional<ExportFormat> FormatForPath(const QString& path);
QString ExtensionOf(ExportFormat format);
// "Word Document (*.docx)" and the like, for file dialogs and lists.
QString FormatFilter(ExportFormat format);
QString FormatTitle(ExportFormat format);
inline constexpr ExportFormat kAllFormats[] = {
    ExportFormat::Docx, ExportFormat::Odt,      ExportFormat::Epub,  ExportFormat::Rtf,
    ExportFormat::Html, ExportFormat::Markdown, ExportFormat::Latex, ExportFormat::Text};

// The file's bytes; throws ProjectError when the project's records or the LaTeX header file
// cannot be read.
QByteArray ExportBytes(const ProjectDocument& doc, const QList<TreeNodeRecord>& nodes,
                       const ExportRequest& request, QStringList* damagedScenes = nullptr);
// Writes the file atomically. Throws ProjectError with a message for the writer when the
// manuscript cannot be built or the file cannot be written (nothing is left at the path then).
ExportResult ExportManuscript(const ProjectDocument& doc, const QList<TreeNodeRecord>& nodes,
                              const ExportRequest& request);

} // namespace tamsel
