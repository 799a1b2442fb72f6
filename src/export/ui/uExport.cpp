/*
 * Runs a manuscript export, from the export dialog to the written file. ShowExportDialog lists the
 * scopes (the given Part, Chapter or Scene if its node is found, then always the whole project),
 * proposes a file name beside the project file and opens TfrmExport with the stored options. The
 * dialog only collects a choice and checks the path. RunExport then remembers the manuscript
 * choices in the settings file, asks before replacing an existing file, calls ExportManuscript
 * with a progress callback and reports the outcome. An empty returned path means nothing was
 * exported.
 */
#include "export/ui/uExport.h"

#include "document/ProjectError.h"
#include "platform/DialogButtons.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "session/Profile.h"
#include "session/ProjectSession.h"
#include "session/WindowServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace tamsel {

namespace {

template <typename T> T* named(T* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}

// Swaps the last suffix for the format's extension and keeps the folder: "/books/Novel.rtf"
// becomes "/books/Novel." plus ExtensionOf(format). A path with no base name, such as a folder
// ending in "/", gets "Manuscript" in that folder.
QString withExtension(const QString& path, ExportFormat format) {
    const QFileInfo info(path);
    const QString base =
        info.completeBaseName().isEmpty() ? QStringLiteral("Manuscript") : info.completeBaseName();
    return QDir(info.path()).filePath(base + u'.' + ExtensionOf(format));
}

// Reads the settings file afresh on each call.
ExportOptions storedOptions(const WindowServices& services) {
    return ExportOptions::fromIni(IniFile(services.profile().settingsFile()));
}

} // namespace

TfrmExport::TfrmExport(const QList<ScopeItem>& scopes, ExportFormat format, const QString& defaultPath,
                       const ExportOptions& options, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmExport"));
    setWindowTitle(tr("Export"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    cboExportScope = named(new QComboBox(this), "cboExportScope");
    // Each entry carries its scope as a two-int list, kind then node id, which choice() unpacks.
    for (const ScopeItem& item : scopes)
        cboExportScope->addItem(item.caption,
                                QVariant::fromValue(QList<int>{int(item.scope.kind), item.scope.nodeId}));
    form->addRow(tr("Export"), cboExportScope);

    cboExportFormat = named(new QComboBox(this), "cboExportFormat");
    for (ExportFormat f : kAllFormats)
        cboExportFormat->addItem(QStringLiteral("%1 (.%2)").arg(FormatTitle(f), ExtensionOf(f)), int(f));
    // The entry whose data matches the requested format becomes current.
    cboExportFormat->setCurrentIndex(cboExportFormat->findData(int(format)));
    form->addRow(tr("Format"), cboExportFormat);

    auto* fileRow = new QHBoxLayout;
    txtExportFile = named(new QLineEdit(withExtension(defaultPath, format), this), "txtExportFile");
    txtExportFile->setMinimumWidth(380);
    btnExportBrowse = named(new QToolButton(this), "btnExportBrowse");
    btnExportBrowse->setText(QStringLiteral("…"));
    btnExportBrowse->setToolTip(tr("Choose the file"));
    fileRow->addWidget(txtExportFile, 1);
    fileRow->addWidget(btnExportBrowse);
    form->addRow(tr("File"), fileRow);

    chkManuscriptFormat = named(new QCheckBox(tr("Standard manuscript format"), this), "chkManuscriptFormat");
    chkManuscriptFormat->setToolTip(
        tr("12 pt, double-spaced, 1-inch margins, first-line indents, a header with your "
           "surname, the title and the page number, a cover page with your contact "
           "details and the word count"));
    chkManuscriptFormat->setChecked(options.manuscriptFormat);
    cboManuscriptFont = named(new QComboBox(this), "cboManuscriptFont");
    cboManuscriptFont->addItems({QStringLiteral("Times New Roman"), QStringLiteral("Courier New")});
    cboManuscriptFont->setCurrentText(options.manuscriptFont);
    auto* msRow = new QHBoxLayout;
    msRow->addWidget(chkManuscriptFormat);
    msRow->addWidget(cboManuscriptFont);
    msRow->addStretch();
    form->addRow(tr("Word"), msRow);
    layout->addLayout(form);

    lblExportOptions = named(new QLabel(this), "lblExportOptions");
    lblExportOptions->setWordWrap(true);
    lblExportOptions->setStyleSheet(QStringLiteral("color: #5b6478;"));
    lblExportOptions->setText(
        tr("Headings and the scene separator are set for each kind of file under Settings → "
           "Settings → Export. Parts and Chapters whose \"Export This Part\" is off, unused "
           "scenes and Data scenes are left out."));
    layout->addWidget(lblExportOptions);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // The OK button runs BitBtn1Click, which closes the dialog only when the path passes its
    // checks.
    AddOkCancelButtons(this, buttons, BitBtn1, BitBtn2, [this] { BitBtn1Click(); });
    BitBtn1->setText(tr("Export"));
    layout->addLayout(buttons);

    connect(cboExportFormat, &QComboBox::currentIndexChanged, this, &TfrmExport::cboExportFormatChange);
    connect(btnExportBrowse, &QToolButton::clicked, this, &TfrmExport::btnExportBrowseClick);
    // The font box follows the check box; cboExportFormatChange also keeps both disabled for every
    // format other than Docx.
    connect(chkManuscriptFormat, &QCheckBox::toggled, cboManuscriptFont, &QWidget::setEnabled);
    // Called once by hand so the extension and the enabled states match the initial format before
    // the dialog is shown.
    cboExportFormatChange();
}

// The path is trimmed and may gain an extension, so it can differ from the text shown in the
// field.
ExportChoice TfrmExport::choice() const {
    ExportChoice c;
    c.path = txtExportFile->text().trimmed();
    c.format = ExportFormat(cboExportFormat->currentData().toInt());
    // A name typed without an extension gets the format's: the file opens where one expects.
    if (!c.path.isEmpty() && !QFileInfo(c.path).isDir() && !FormatForPath(c.path))
        c.path += u'.' + ExtensionOf(c.format);
    const QList<int> scope = cboExportScope->currentData().value<QList<int>>();
    // Anything other than a kind/id pair leaves the default scope.
    if (scope.size() == 2) c.scope = {ExportScope::Kind(scope[0]), scope[1]};
    c.manuscriptFormat = chkManuscriptFormat->isChecked();
    c.manuscriptFont = cboManuscriptFont->currentText();
    return c;
}

void TfrmExport::cboExportFormatChange() {
    const ExportFormat format = ExportFormat(cboExportFormat->currentData().toInt());
    // An empty field stays empty rather than gaining a default name, so the missing-name message
    // still appears on Export.
    if (!txtExportFile->text().trimmed().isEmpty())
        txtExportFile->setText(withExtension(txtExportFile->text(), format));
    // Only the Docx export offers standard manuscript format, and the font choice also needs that
    // box checked.
    const bool docx = format == ExportFormat::Docx;
    chkManuscriptFormat->setEnabled(docx);
    cboManuscriptFont->setEnabled(docx && chkManuscriptFormat->isChecked());
}

void TfrmExport::btnExportBrowseClick() {
    // choice() is used here for its format only; the save dialog starts at the text as shown.
    const ExportFormat format = choice().format;
    const QString file = Dialogs().saveFile(this, tr("Export To"), FormatFilter(format), ExtensionOf(format),
                                            txtExportFile->text());
    if (!file.isEmpty()) txtExportFile->setText(file);
}

// The checks run in order: a name at all, then an existing parent folder, then that the path is
// not itself a folder. The first failure shows a message and keeps the dialog open.
void TfrmExport::BitBtn1Click() {
    const QString path = choice().path;
    if (path.isEmpty()) {
        Dialogs().message(this, tr("Please name the file to export to."));
        return;
    }
    const QFileInfo info(path);
    if (!info.dir().exists()) {
        Dialogs().message(this,
                          tr("The folder \"%1\" does not exist.").arg(QDir::toNativeSeparators(info.path())));
        return;
    }
    if (info.isDir()) {
        Dialogs().message(this,
                          tr("\"%1\" is a folder; please name a file.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    accept();
}

QString RunExport(WindowServices& services, const ExportChoice& choice) {
    QWidget* parent = services.dialogParent();
    ExportOptions options;
    {
        IniFile ini(services.profile().settingsFile());
        options = ExportOptions::fromIni(ini);
        // The dialog's own choices are remembered for the next export.
        if (options.manuscriptFormat != choice.manuscriptFormat ||
            options.manuscriptFont != choice.manuscriptFont) {
            options.manuscriptFormat = choice.manuscriptFormat;
            options.manuscriptFont = choice.manuscriptFont;
            options.toIni(ini);
            // Remembering the choice is a convenience: a settings file that cannot be written
            // does not stop the export.
            (void)ini.commit();
        }
    }
    const QString caption = QStringLiteral("Tamsel DUZU");
    // With overwrite off, an existing file needs a Yes; any other answer returns an empty path
    // without exporting.
    if (!options.overwrite && QFileInfo::exists(choice.path) &&
        Dialogs().question(parent, caption,
                           QObject::tr("The file \"%1\" already exists. Replace it?")
                               .arg(QDir::toNativeSeparators(choice.path))) != DialogService::Answer::Yes)
        return {};

    services.session().flushViews();
    ExportRequest request;
    // Made absolute so the request does not depend on the working directory.
    request.path = QFileInfo(choice.path).absoluteFilePath();
    request.format = choice.format;
    request.scope = choice.scope;
    request.options = options;
    request.now = services.session().clock().now();
    request.projectPath = services.session().fileName();
    // A bar for an export that takes longer than a moment; a quick one never shows it.
    QProgressDialog progress(QObject::tr("Exporting the manuscript…"), QString(), 0, 1, parent);
    progress.setWindowTitle(caption);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    progress.setCancelButton(nullptr);
    // The callback captures the local dialog by reference, which is valid only while this function
    // runs, covering the ExportManuscript call. qMax keeps the maximum at least 1, so a total of 0
    // does not turn the bar into a busy indicator.
    request.progress = [&progress](int done, int total) {
        progress.setMaximum(qMax(1, total));
        progress.setValue(done);
    };
    ExportResult result;
    try {
        result = ExportManuscript(services.session().document(), services.session().treeNodes(), request);
    } catch (const ProjectError& e) {
        progress.reset();
        Dialogs().error(parent, e.message());
        return {};
    }
    progress.reset();
    // Damaged scenes do not fail the export; their names are listed one per line once it finishes.
    if (!result.damagedScenes.isEmpty())
        Dialogs().message(parent,
                          QObject::tr("The text of these scenes is damaged; what could be read of it was "
                                      "exported:\n\n%1")
                              .arg(result.damagedScenes.join(u'\n')));
    const QString shown = QDir::toNativeSeparators(result.path);
    if (Dialogs().question(
            parent, caption,
            QObject::tr("The manuscript was exported to\n%1\n\nOpen its folder?").arg(shown)) ==
        DialogService::Answer::Yes)
        services.openUrl(QUrl::fromLocalFile(QFileInfo(result.path).absolutePath()));
    // The path reported in the export result, returned as the sign of success.
    return result.path;
}

void ShowExportDialog(WindowServices& services, const ExportScope& scope,
                      std::optional<ExportFormat> format) {
    QList<TfrmExport::ScopeItem> scopes;
    // A project scope needs no lookup, so only the whole-project entry is offered.
    if (scope.kind != ExportScope::Kind::Project) {
        // Indexed by the scope kind; slot 0 is never read because Project is handled above.
        // QT_TRANSLATE_NOOP only marks the words, and TfrmExport::tr translates them when the
        // caption is built.
        static const char* const kinds[] = {"", QT_TRANSLATE_NOOP("tamsel::TfrmExport", "Part"),
                                            QT_TRANSLATE_NOOP("tamsel::TfrmExport", "Chapter"),
                                            QT_TRANSLATE_NOOP("tamsel::TfrmExport", "Scene")};
        // The node must match both the id and the tree level of the scope. If none matches, only
        // the whole project is offered.
        for (const TreeNodeRecord& node : services.session().treeNodes())
            if (node.nodeId == scope.nodeId && node.level == TreeLevel(scope.kind))
                scopes.append(
                    {QStringLiteral("%1 \"%2\"").arg(TfrmExport::tr(kinds[int(scope.kind)]), node.text),
                     scope});
    }
    // Added last with a default scope, so the selection's own entry, when there is one, is the
    // first and current item.
    scopes.append({TfrmExport::tr("The whole project"), {}});

    const ExportOptions options = storedOptions(services);
    const ProjectSession& session = services.session();
    // Without a saved project the file goes to the home folder. Otherwise it goes beside the
    // project file under that file's base name, to which the dialog adds the format's extension.
    QString base = session.fileName().isEmpty() ? QDir::homePath() + QStringLiteral("/Manuscript")
                                                : QFileInfo(session.fileName()).absolutePath() + u'/' +
                                                      QFileInfo(session.fileName()).completeBaseName();
    // Docx is used when the caller names no format.
    TfrmExport dialog(scopes, format.value_or(ExportFormat::Docx), base, options, services.dialogParent());
    // A cancelled dialog exports nothing.
    if (dialog.exec() != QDialog::Accepted) return;
    RunExport(services, dialog.choice());
}

} // namespace tamsel
