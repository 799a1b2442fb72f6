/*
 * Connects the template features to the main window: the New selector and its four ways to create
 * a project, the Save pop-up, and the Tools page menus for quick tools, boilerplates and
 * variables. The constructor builds the menus; the quick tool and boilerplate menus are refilled
 * from their profile folders each time they are about to show. Each New route that replaces the
 * open project first asks the host whether to save it. placeholderValues gathers profile folders,
 * the project file name, the shown properties and totals for expansion, and button and menu
 * actions run through RunGuarded.
 */
#include "templates/TemplateCommands.h"

#include "core/AtomicWrite.h"
#include "document/ProjectError.h"
#include "platform/CommandRegistry.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/RichEdit.h"
#include "richtext/RtfReader.h"
#include "session/Profile.h"
#include "session/ProjectSession.h"
#include "session/WindowServices.h"
#include "templates/Boilerplates.h"
#include "templates/ProjectBuilder.h"
#include "templates/ProjectImport.h"
#include "templates/ProjectTemplates.h"
#include "templates/QuickTools.h"
#include "templates/uNewFromImport.h"
#include "templates/uNewFromTemplate.h"
#include "templates/uNewSelector.h"
#include "templates/uQDesigner.h"
#include "templates/uSaveAs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QStyle>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

namespace tamsel {

namespace {
// Builds a text-under-icon button whose main part emits clicked and whose arrow opens menu; the
// caller connects the click.
QToolButton* menuButton(const char* name, const QIcon& icon, const QString& text, const QString& hint,
                        QMenu* menu, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(icon);
    b->setText(text);
    b->setToolTip(hint);
    b->setIconSize(QSize(26, 26));
    b->setMinimumWidth(58);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setMenu(menu);
    // MenuButtonPopup splits the button, so the click and the menu stay separate actions.
    b->setPopupMode(QToolButton::MenuButtonPopup);
    return b;
}
} // namespace

TemplateCommands::TemplateCommands(WindowServices& services, Host host, QObject* parent)
    : QObject(parent), m_services(services), m_host(std::move(host)) {
    // The menus are parented to the dialog parent widget rather than to this object, so Qt deletes
    // them with that widget.
    popQuickTools = new QMenu(services.dialogParent());
    popQuickTools->setObjectName(QStringLiteral("popQuickTools"));
    // Rebuilding on aboutToShow lets files added to the folder appear without a restart.
    connect(popQuickTools, &QMenu::aboutToShow, this, &TemplateCommands::popQuickToolsPopup);
    popBoiler = new QMenu(services.dialogParent());
    popBoiler->setObjectName(QStringLiteral("popBoiler"));
    connect(popBoiler, &QMenu::aboutToShow, this, &TemplateCommands::popBoilerPopup);
    popVariables = new QMenu(services.dialogParent());
    popVariables->setObjectName(QStringLiteral("popVariables"));
    // The variables menu never changes, so it is built once here.
    buildVariablesMenu();
}

QWidget* TemplateCommands::parentWidget() const {
    return m_services.dialogParent();
}

QWidget* TemplateCommands::buildToolsGroup(QWidget* parent) {
    auto* group = new QWidget(parent);
    group->setObjectName(QStringLiteral("grpTemplates"));
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    QStyle* s = group->style();
    btnQuickTools =
        menuButton("btnQuickTools", s->standardIcon(QStyle::SP_FileDialogDetailedView), tr("Quick Tools"),
                   tr("Run a quick tool; the button opens the quick tool designer"), popQuickTools, group);
    ToolButton41 =
        menuButton("ToolButton41", s->standardIcon(QStyle::SP_FileDialogContentsView), tr("Boilerplate"),
                   tr("Load a boilerplate into the editor; the button saves the editor's text as a new one"),
                   popBoiler, group);
    ToolButton42 = menuButton("ToolButton42", s->standardIcon(QStyle::SP_FileDialogInfoView), tr("Variables"),
                              tr("Insert a variable token at the cursor"), popVariables, group);
    // The variables button has no click handler, so InstantPopup makes the whole button open its
    // menu.
    ToolButton42->setPopupMode(QToolButton::InstantPopup);
    // A click opens the designer; tools themselves are run from the menu.
    connect(btnQuickTools, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { mnuQuickDesignerClick(); }); });
    connect(ToolButton41, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { mnuBoilerAddClick(); }); });
    row->addWidget(btnQuickTools);
    row->addWidget(ToolButton41);
    row->addWidget(ToolButton42);
    return group;
}

// ---------------------------------------------------------------- New

void TemplateCommands::btnNewClick() {
    TfrmNewSelector selector(parentWidget());
    // Without a position callback the selector keeps its default placement.
    if (m_host.newSelectorPos) selector.move(m_host.newSelectorPos());
    // A cancelled selector does nothing.
    if (selector.exec() != QDialog::Accepted) return;
    runNewChoice(selector.choice());
}

void TemplateCommands::runNewChoice(int choice) {
    QWidget* parent = parentWidget();
    // Any choice other than the four listed does nothing.
    switch (choice) {
    case TfrmNewSelector::Blank:
        newBlankProject();
        break;
    case TfrmNewSelector::FromTemplate: {
        // The gallery calls back with the template and the target file while its modal exec is
        // still running.
        TfrmNewFromTemplate gallery(
            m_services.profile().TemplatesFolder,
            [this](const QString& t, const QString& f) { createFromTemplate(t, f); }, parent);
        gallery.exec();
        break;
    }
    case TfrmNewSelector::Wizard: {
        TfrmNewWizard wizard([this](const NewWizardData& d) { createFromWizard(d); }, parent);
        wizard.exec();
        break;
    }
    case TfrmNewSelector::Import: {
        TfrmNewFromImport import([this](const QString& s, const QString& o) { createFromImport(s, o); },
                                 parent);
        import.exec();
        break;
    }
    default:
        break;
    }
}

void TemplateCommands::newBlankProject() {
    // False means the writer cancelled, so the open project stays.
    if (!m_host.askSaveFirst()) return;
    m_services.session().startNew();
}

void TemplateCommands::createFromTemplate(const QString& templatePath, const QString& fileName) {
    // The template replaces the open project: what is unsaved there is offered for saving first.
    if (!m_host.askSaveFirst()) return;
    NewFromTemplate(m_services.session(), templatePath, fileName, GetWindowsUserName());
}

void TemplateCommands::createFromWizard(const NewWizardData& d) {
    if (!m_host.askSaveFirst()) return;
    ProjectBuilder builder;
    ProjectSettings& s = builder.settings();
    // The title comes from the chosen file, e.g. "/w/Storm.taDOC" gives "Storm".
    s.title = QFileInfo(d.fileName).completeBaseName();
    s.author = d.author;
    s.email = d.email;
    s.website = d.website;
    s.dist = d.distribution;
    s.warnings = d.warnings;
    // Multi-line texts are stored as lists split at LF; an empty text leaves the builder's value
    // untouched.
    if (!d.projectNotes.isEmpty()) s.projectNotes = d.projectNotes.split(QLatin1Char('\n'));
    if (!d.authorBio.isEmpty()) s.authorBio = d.authorBio.split(QLatin1Char('\n'));
    s.authorsNotes = d.authorsNotes;
    // The new project gets one Part, one Chapter and one empty Scene.
    builder.addPart(tr("Part 1"));
    builder.addChapter(tr("Chapter 1"));
    builder.addScene(tr("Scene 1"), {}, 0);
    ProjectSession& session = m_services.session();
    // The project is written to disk first and only then opened from that file.
    builder.writeNew(d.fileName, GetWindowsUserName(), session.clock(),
                     QStringLiteral("Created from - [Wizard]"));
    session.load(d.fileName);
}

void TemplateCommands::createFromImport(const QString& source, const QString& output) {
    if (!m_host.askSaveFirst()) return;
    ProjectSession& session = m_services.session();
    // ImportProject throws ProjectError when it fails, so load is reached only once the output was
    // written.
    ImportProject(source, output, GetWindowsUserName(), session.clock());
    session.load(output);
}

// ---------------------------------------------------------------- Save pop-up

void TemplateCommands::showSaveAs(const QPoint& topLeft) {
    // The pop-up gets three callbacks in this order: save as, save to template, export.
    TfrmSaveAs popup({[this] { saveFileAs(); }, [this] { saveToTemplate(); }, [this] { exportFileTo(); }},
                     parentWidget());
    popup.move(topLeft);
    popup.exec();
}

void TemplateCommands::saveFileAs() {
    const QString path = Dialogs().saveFile(parentWidget(), tr("Save Project"),
                                            tr("Tamsel DUZU Project (*.taDOC)"), QStringLiteral("taDOC"));
    // An empty path means the dialog was cancelled.
    if (!path.isEmpty()) m_services.session().save(path);
}

void TemplateCommands::saveToTemplate() {
    ProjectSession& session = m_services.session();
    session.waitForSaves(); // a save still being written may yet name the project
    // Saving under the template path renames the open project, so its current name is kept to be
    // restored.
    const QString remembered = session.fileName();
    const QString name =
        AskProfileFileName(parentWidget(), tr("Enter Name no extention"), QLatin1String(".taDOC"));
    if (name.isEmpty()) return;
    // The path is concatenated directly, so TemplatesFolder must end with a separator; a failed
    // save returns before the name is set back.
    if (!session.save(m_services.profile().TemplatesFolder + name + QStringLiteral(".taDoc"))) return;
    // Waiting again lets the template save finish before the document's name is restored.
    session.waitForSaves();
    // The open project stays the one it was: the template is a copy of it.
    session.document().ProjectFileName = remembered;
    if (m_host.refreshCaption) m_host.refreshCaption();
}

void TemplateCommands::exportFileTo() {
    // The whole manuscript, through the window's export command; a window without the exporter
    // says so.
    if (QAction* exportProject = m_services.commands().action(u"actExportProject"))
        exportProject->trigger();
    else
        Dialogs().message(parentWidget(), tr("Export - Not Yet Implemented"));
}

// ---------------------------------------------------------------- Placeholders

ProjectPlaceholderValues TemplateCommands::placeholderValues() {
    // Fields not set here keep the struct's defaults; without a properties callback the title,
    // author and other shown properties stay at those defaults.
    ProjectPlaceholderValues v;
    const ProfilePaths& profile = m_services.profile();
    v.xtraTemplatesFolder = profile.XtraTemplatesFolder;
    v.boilerFolder = profile.BoilerFolder;
    v.projectFileName = m_services.session().fileName();
    if (m_host.properties) {
        const ProjectSettings shown = m_host.properties();
        v.title = shown.title;
        v.author = shown.author;
        v.email = shown.email;
        v.website = shown.website;
        v.distribution = shown.dist;
        v.warnings = shown.warnings;
    }
    const ProjectTotals totals = m_services.session().projectTotals();
    v.totalWords = totals.words;
    v.totalSeconds = totals.seconds;
    return v;
}

// ---------------------------------------------------------------- Quick tools

void TemplateCommands::fillFileMenu(QMenu* menu, const QString& folder, const QString& mask,
                                    void (TemplateCommands::*open)(const QString&),
                                    const QString& lastCaption, const char* lastName,
                                    void (TemplateCommands::*last)()) {
    // Clearing first keeps each refill from stacking entries onto the last one.
    menu->clear();
    QStringList paths;
    ListFolderFiles(folder, mask, paths);
    for (const QString& path : paths) {
        QAction* item = menu->addAction(QFileInfo(path).completeBaseName());
        item->setToolTip(path);
        // path is captured by value, so each item still opens its own file after the loop ends.
        connect(item, &QAction::triggered, this,
                [this, open, path] { RunGuarded([&] { (this->*open)(path); }); });
    }
    menu->addSeparator();
    QAction* entry = menu->addAction(lastCaption);
    entry->setObjectName(QString::fromLatin1(lastName));
    connect(entry, &QAction::triggered, this,
            [this, last] { RunGuarded([this, last] { (this->*last)(); }); });
}

void TemplateCommands::popQuickToolsPopup() {
    // Quick tools are listed from the extra templates folder; its last entry opens the designer.
    fillFileMenu(popQuickTools, m_services.profile().XtraTemplatesFolder, QStringLiteral("*.taQuick"),
                 &TemplateCommands::mnuQuickItemClick, tr("Designer"), "mnuQuickDesigner",
                 &TemplateCommands::mnuQuickDesignerClick);
}

void TemplateCommands::mnuQuickItemClick(const QString& path) {
    QuickToolHost host;
    host.parent = parentWidget();
    // The clipboard belongs to QGuiApplication, which QApplication derives from.
    host.setClipboard = [](const QString& text) { QGuiApplication::clipboard()->setText(text); };
    host.pasteIntoEditor = [this] {
        // With no active editor the paste is skipped.
        if (QTextEdit* editor = m_services.activeEditor()) editor->paste();
    };
    host.showSubtleMessage = [this](const QString& text) { m_services.ShowSubtleMessage(text); };
    // Placeholder values are gathered afresh for each run, so they reflect the current project.
    RunQuickTool(path, placeholderValues(), m_services.session().document(), host);
}

void TemplateCommands::mnuQuickDesignerClick() {
    TfrmQDesigner designer(m_services.profile().XtraTemplatesFolder, GetWindowsUserName(),
                           m_services.session().clock(), parentWidget());
    designer.exec();
}

// ---------------------------------------------------------------- Boilerplates

void TemplateCommands::popBoilerPopup() {
    fillFileMenu(popBoiler, m_services.profile().BoilerFolder, QStringLiteral("*.rtf"),
                 &TemplateCommands::mnuBoilerClick, tr("Save To New"), "mnuBoilerAdd",
                 &TemplateCommands::mnuBoilerAddClick);
}

void TemplateCommands::mnuBoilerClick(const QString& path) {
    // Only a RichEdit can take a boilerplate; with any other editor, none, or an empty path,
    // nothing happens.
    auto* editor = qobject_cast<RichEdit*>(m_services.activeEditor());
    if (!editor || path.isEmpty()) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ProjectError(tr("Cannot read %1: %2").arg(path, file.errorString()));
    const QByteArray source = file.readAll();
    QWidget* parent = parentWidget();
    const QByteArray text =
        ProcessBoilerplateFile(source, placeholderValues(), [parent](const QString& prompt) {
            return Dialogs().input(parent, QStringLiteral("Tamsel DUZU"), prompt, {});
        });
    // The whole text is replaced in one edit, so Undo brings back the scene the writer had.
    QTextCursor all(editor->document());
    all.select(QTextCursor::Document);
    // In plain text mode the RTF is decoded to text and inserted inside one edit block that also
    // removes the old text.
    if (editor->plainTextMode()) {
        all.beginEditBlock();
        all.removeSelectedText();
        all.insertText(RtfReader::decodePlainText(text));
        all.endEditBlock();
    } else {
        // Otherwise the reader inserts the RTF over the whole-document selection.
        RtfReader::insert(all, text);
    }
    // A fresh cursor puts the caret at the start and clears the selection.
    editor->setTextCursor(QTextCursor(editor->document()));
}

void TemplateCommands::mnuBoilerAddClick() {
    auto* editor = qobject_cast<RichEdit*>(m_services.activeEditor());
    if (!editor) return;
    const QString name =
        AskProfileFileName(parentWidget(), tr("Enter Filename (no extention)"), QLatin1String(".rtf"));
    if (name.isEmpty()) return;
    // The folder is concatenated directly, so BoilerFolder must end with a separator.
    const QString path = m_services.profile().BoilerFolder + name + QStringLiteral(".rtf");
    QString error;
    // saveStream supplies the editor's content as the bytes of the new file.
    if (!AtomicWrite(path, editor->saveStream(), &error))
        throw ProjectError(tr("Could not save %1: %2").arg(path, error));
    m_services.ShowSubtleMessage(tr("Boilerplate Saved To ") + name);
}

// ---------------------------------------------------------------- Variables

void TemplateCommands::buildVariablesMenu() {
    QMenu* builtIn = popVariables->addMenu(tr("Built In"));
    builtIn->setObjectName(QStringLiteral("mnBuildIn"));
    QMenu* categories = builtIn->addMenu(tr("Categories"));
    // Each token appears as the item's caption, tooltip and status tip.
    const auto add = [this](QMenu* menu, const QString& token) {
        QAction* item = menu->addAction(token);
        item->setToolTip(token);
        item->setStatusTip(token);
        connect(item, &QAction::triggered, this, [this, token] { mnBuildInClick(token); });
    };
    for (const char* token : {"$ProjCatOne$", "$ProjCatTwo$", "$ProjCatThree$", "$ProjCatFour$"})
        add(categories, QString::fromLatin1(token));
    for (const char* token : {"$ProjAuthor$", "$ProjAuthorBio$", "$ProjAuthorsNotes$", "$ProjDescription$",
                              "$ProjDisclaimer$", "$ProjDisto$", "$ProjEMail$", "$ProjRating$",
                              "$ProjWarnings$", "$ProjWebsite$", "$ProjWordCount$", "$TagKey$"})
        add(builtIn, QString::fromLatin1(token));
    // The Global and Local submenus are created empty here.
    popVariables->addMenu(tr("Global"))->setObjectName(QStringLiteral("mnuGlobalVar"));
    popVariables->addMenu(tr("Local"))->setObjectName(QStringLiteral("mnuLocal"));
}

void TemplateCommands::mnBuildInClick(const QString& token) {
    QTextEdit* editor = m_services.activeEditor();
    if (!editor) return;
    // The token goes in through the clipboard and paste, so it replaces any selection and stays on
    // the clipboard afterwards.
    QGuiApplication::clipboard()->setText(token);
    editor->paste();
}

} // namespace tamsel
