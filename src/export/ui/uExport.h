#pragma once

// The export dialog (TfrmExport): format, what to export, the file, and the choices that are
// not on the option pages (DOCX standard manuscript format). ShowExportDialog is the one entry
// of every export command: it shows the dialog and runs the export it asks for.

#include "export/Exporter.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tamsel {

class WindowServices;

struct ExportChoice {
    QString path;
    ExportFormat format = ExportFormat::Docx;
    ExportScope scope;
    bool manuscriptFormat = false;
    QString manuscriptFont;
};

class TfrmExport : public QDialog {
    Q_OBJECT
  public:
    struct ScopeItem {
        QString caption;
        ExportScope scope;
    };
    // scopes: what may be exported, the first one chosen. defaultPath: the file offered for
    // the chosen format (its extension follows the format).
    TfrmExport(const QList<ScopeItem>& scopes, ExportFormat format, const QString& defaultPath,
               const ExportOptions& options, QWidget* parent = nullptr);

    ExportChoice choice() const;

    QComboBox *cboExportFormat, *cboExportScope, *cboManuscriptFont;
    QLineEdit* txtExportFile;
    QToolButton* btnExportBrowse;
    QCheckBox* chkManuscriptFormat;
    QLabel* lblExportOptions;
    QPushButton *BitBtn1, *BitBtn2;

  private:
    void cboExportFormatChange();
    void btnExportBrowseClick();
    void BitBtn1Click();
};

// Shows the export dialog for scope (the whole project, a Part, a Chapter or a Scene) with the
// format chosen first, then exports: the views are written back first so the file holds what
// the screen shows, the options come from the settings file.
void ShowExportDialog(WindowServices& services, const ExportScope& scope,
                      std::optional<ExportFormat> format = std::nullopt);

// The export once chosen: asks before replacing a file when "Overwrite on Export" is off,
// shows a progress bar for an export that takes more than a moment, names damaged scenes, and
// ends with the written file's path, offering to open its folder. Errors are shown, never
// thrown. Returns the written path, or empty.
QString RunExport(WindowServices& services, const ExportChoice& choice);

} // namespace tamsel
