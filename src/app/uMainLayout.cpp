// Building the main window's controls: what a form designer would hold.

#include "aids/WebLookup.h"
#include "aids/WritingAids.h"
#include "aids/uBlackbox.h"
#include "aids/uTip.h"
#include "app/uMain.h"
#include "bible/CharactersPage.h"
#include "bible/EntriesPage.h"
#include "bible/uChar.h"
#include "bible/uTAgEditor.h"
#include "export/ui/ExportCommands.h"
#include "export/ui/ExportOptionPages.h"
#include "manuscript/ChapterPage.h"
#include "manuscript/ExternalEdit.h"
#include "manuscript/FormattingBar.h"
#include "manuscript/ManuscriptIcons.h"
#include "manuscript/NodeViews.h"
#include "manuscript/PartPage.h"
#include "manuscript/ScenePage.h"
#include "manuscript/TreeEditor.h"
#include "notes/NotesMaster.h"
#include "platform/CommandRegistry.h"
#include "platform/Dialogs.h"
#include "platform/HeaderBar.h"
#include "platform/ImageTreeWidget.h"
#include "platform/IniFile.h"
#include "platform/RichEdit.h"
#include "player/PlaylistPlayer.h"
#include "progress/DailyProgress.h"
#include "progress/ProjectStatistics.h"
#include "progress/ReportControls.h"
#include "progress/Reports.h"
#include "progress/ReportsToolPage.h"
#include "progress/SceneTimer.h"
#include "properties/PropertiesPage.h"
#include "settings/uSettings.h"
#include "templates/TemplateCommands.h"
#include "updates/uNetAssets.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QStyle>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tamsel {

namespace {
// Sets the object name and hands back the same pointer, so a widget can be created, named and
// stored in one expression. The names matter: the style sheets below select widgets by them, for
// example #nbToolbars, #Panel1 and #tvProject.
template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Maps a short name to an SVG in the resource tree. For example, "new" becomes
// ":/tamselduzu/icons/new.svg".
QIcon appIcon(const char* name) {
    return QIcon(QStringLiteral(":/tamselduzu/icons/%1.svg").arg(QLatin1String(name)));
}

// One row of a button table. field points at the member that should receive the created button, so
// a loop can fill named members such as btnNew.
struct ButtonDef {
    QToolButton** field;
    const char* name;
    const char* icon;
    const char* text;
};

// Creates an auto-raised icon button and stores it through def.field. It sets no text or tool tip;
// each caller adds whichever one it needs.
QToolButton* makeButton(const ButtonDef& def, QWidget* parent) {
    auto* button = named(new QToolButton(parent), def.name);
    button->setIcon(appIcon(def.icon));
    button->setAutoRaise(true);
    *def.field = button;
    return button;
}

// Creates the page without a parent. It is reparented when buildWorkArea adds it to nbEditors.
QWidget* emptyPage(const char* name) {
    return named(new QWidget, name);
}

} // namespace

// Builds the whole window in a fixed order, because each step uses objects that earlier steps
// created. createActions registers the commands that the ribbon and tool bar look up by name and
// also creates m_aids. buildFormatting must run before buildRibbon, which asks m_formatting for
// its groups. buildExternalEdit needs both btnExportToExternal from the ribbon and tvProject and
// m_treeEditor from the work area, so it comes after both of them.
void TfrmMain::buildUi() {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(tr("Tamsel DUZU"));
    setWindowIcon(QIcon(QStringLiteral(":/tamselduzu/tamselduzu.svg")));
    // Design bounds: what a first run shows and what missing settings fall back to.
    resize(1058, 819);
    move(313, 116);

    // From top to bottom, the layout holds the ribbon tab strip, the ribbon pages, ToolBar1, the
    // body and the hcGen header. Only the body gets stretch 1, so it takes any extra height.
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    createActions();
    buildFormatting();
    buildRibbon(central);
    layout->addWidget(pnlOffice);
    layout->addWidget(nbToolbars);
    buildToolBar();
    layout->addWidget(ToolBar1);
    buildWorkArea();
    buildExternalEdit();
    // The manuscript export: its option pages on the properties page, the tree's "Export To..."
    // submenu and the Export ribbon tab.
    auto* exportCommands = new ExportCommands(*this, tvProject, this);
    // The settings file is read through a lambda, so each use gets the path of the profile current
    // at that moment, not the path at build time.
    auto* exportPages = new ExportOptionPages([this] { return m_profile.settingsFile(); },
                                              m_properties->chkOverwriteExport, this);
    m_properties->installExportPages(exportPages->pages());
    connect(exportPages, &ExportOptionPages::storeFailed, this, &TfrmMain::ShowSubtleMessage);
    // Page 2 of the ribbon belongs to the Export tab, whose Tag is 2. buildRibbon left the page
    // empty and hid the tab; both are filled and shown here, now that the export commands exist.
    auto* exportRibbon = new QHBoxLayout(nbToolbars->widget(2));
    exportRibbon->setContentsMargins(0, 0, 0, 0);
    exportRibbon->addWidget(exportCommands->buildRibbonPage(nbToolbars->widget(2)));
    pnlExport->setVisible(true);
    pnlExport->setEnabled(true);
    auto* body = new QWidget(central);
    auto* bodyLayout = new QHBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(0);
    bodyLayout->addWidget(Panel1);
    bodyLayout->addWidget(nbEditors, 1);
    layout->addWidget(body, 1);
    // Five equal sections: total, daily and session word counts, a time field and the editor.
    hcGen = NewHeaderBar(
        "hcGen",
        {tr("Total WC"), tr("Daily WC"), tr("Sesson WC"), QStringLiteral("00-00:00:00"), tr("Editor")},
        HeaderSizing::Equal, central);
    // "Total Words (123,456) - Goal Waiting" is longer than a fifth of a narrow window.
    hcGen->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    layout->addWidget(hcGen);
    setCentralWidget(central);
    buildStatusBar();
    // An application-wide filter routes events for every object in the app through this window's
    // eventFilter, not only the labels and buttons that install it themselves. It is installed
    // last, after every widget exists.
    qApp->installEventFilter(this);
}

void TfrmMain::buildRibbon(QWidget* host) {
    // A white strip of clickable labels that acts as the ribbon's tab row.
    pnlOffice = named(new QWidget(host), "pnlOffice");
    pnlOffice->setAutoFillBackground(true);
    QPalette strip = pnlOffice->palette();
    strip.setColor(QPalette::Window, Qt::white);
    pnlOffice->setPalette(strip);
    auto* tabs = new QHBoxLayout(pnlOffice);
    tabs->setContentsMargins(8, 4, 8, 0);
    tabs->setSpacing(2);
    // QT_TR_NOOP only marks each caption for translation. The tr call in the loop translates it
    // when the label is created.
    const struct {
        QLabel** field;
        const char* name;
        const char* text;
    } tabDefs[] = {{&pnlGeneral, "pnlGeneral", QT_TR_NOOP("General")},
                   {&pnlFormat, "pnlFormat", QT_TR_NOOP("Format")},
                   {&pnlExport, "pnlExport", QT_TR_NOOP("Export")},
                   {&pnlReports, "pnlReports", QT_TR_NOOP("Reports")},
                   {&pnlTools, "pnlTools", QT_TR_NOOP("Tools")}};
    // Tags run 0 to 4 in table order: General 0, Format 1, Export 2, Reports 3, Tools 4. These
    // match the indices of the ribbon pages built below.
    int tag = 0;
    for (const auto& def : tabDefs) {
        auto* tab = named(new QLabel(tr(def.text), pnlOffice), def.name);
        tab->setProperty("Tag", tag++);
        tab->setAlignment(Qt::AlignCenter);
        tab->setMinimumWidth(84);
        tab->setContentsMargins(14, 5, 14, 6);
        tab->setAutoFillBackground(true);
        tab->setCursor(Qt::PointingHandCursor);
        // QLabel has no clicked signal, so tab clicks reach the window through its eventFilter.
        tab->installEventFilter(this);
        tabs->addWidget(tab);
        m_tabs.append(tab);
        *def.field = tab;
    }
    // The Export tab stays hidden and disabled until buildUi has installed the export ribbon page.
    pnlExport->setVisible(false);
    pnlExport->setEnabled(false);
    tabs->addStretch();

    // The settings dialog, About and help arrive with their own subsystems.
    for (const ButtonDef& def : {ButtonDef{&imgPlayer, "imgPlayer", "player", QT_TR_NOOP("Music player")},
                                 ButtonDef{&imgSettings, "imgSettings", "settings", QT_TR_NOOP("Settings")},
                                 ButtonDef{&imgAbout, "imgAbout", "about", QT_TR_NOOP("About Tamsel DUZU")},
                                 ButtonDef{&imgHelp, "imgHelp", "help", QT_TR_NOOP("Help")}}) {
        QToolButton* image = makeButton(def, pnlOffice);
        image->setToolTip(tr(def.text));
        image->setEnabled(false);
        tabs->addWidget(image);
    }
    imgSettings->setEnabled(true);
    // The click passes the profile's templates folder as it is when clicked. RunGuarded wraps the
    // call.
    connect(imgSettings, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { imgSettingsClick(this, m_profile.TemplatesFolder); }); });
    // Help and About just trigger commands looked up by name at this point. Those commands must
    // already be registered; buildUi runs createActions, which creates the writing aids, before
    // this method.
    for (const auto& [image, command] : {std::pair{imgHelp, u"actHelp"}, std::pair{imgAbout, u"actAbout"}}) {
        image->setEnabled(true);
        connect(image, &QToolButton::clicked, m_commands->action(command), &QAction::trigger);
    }

    // The ribbon's page stack sits under the tabs. It is fixed at 86 pixels except while the
    // player page is shown.
    nbToolbars = named(new QStackedWidget(host), "nbToolbars");
    nbToolbars->setFixedHeight(86);
    // A narrow window cuts the ribbon's last groups off rather than refusing to get narrower.
    nbToolbars->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    nbToolbars->setStyleSheet(
        QStringLiteral("#nbToolbars { background: white; border-bottom: 1px solid #d9dde6; }"));
    // Seven pages are created up front so the widget(n) lookups below can use fixed indices: 0
    // General, 1 Format, 2 Export, 3 Reports, 4 Tools, 6 player. Nothing is put on page 5 here.
    for (int page = 0; page < 7; ++page)
        nbToolbars->addWidget(new QWidget);
    // The "Reports" tab's page: the list of reports and charts.
    auto* reportsHost = nbToolbars->widget(3);
    auto* reportsLayout = new QHBoxLayout(reportsHost);
    reportsLayout->setContentsMargins(8, 2, 8, 2);
    reportsLayout->addWidget(new ReportsToolPage(reportsHost));
    reportsLayout->addStretch();
    auto* general = nbToolbars->widget(0);
    auto* generalLayout = new QHBoxLayout(general);
    generalLayout->setContentsMargins(8, 4, 8, 2);
    auto* fileGroup = new QWidget(general);
    auto* fileLayout = new QVBoxLayout(fileGroup);
    fileLayout->setContentsMargins(0, 0, 0, 0);
    fileLayout->setSpacing(0);
    auto* fileButtons = new QHBoxLayout;
    fileButtons->setSpacing(2);
    // Large buttons with the text under the icon; each is at least 58 pixels wide so short
    // captions don't make narrow targets.
    for (const ButtonDef& def :
         {ButtonDef{&btnNew, "btnNew", "new", QT_TR_NOOP("New")},
          ButtonDef{&btnOpen, "btnOpen", "open", QT_TR_NOOP("Open")},
          ButtonDef{&btnSave, "btnSave", "save", QT_TR_NOOP("Save")},
          ButtonDef{&btnExportToExternal, "btnExportToExternal", "external", QT_TR_NOOP("External")}}) {
        QToolButton* button = makeButton(def, fileGroup);
        button->setText(tr(def.text));
        button->setIconSize(QSize(26, 26));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setMinimumWidth(58);
        fileButtons->addWidget(button);
    }
    // With a default action, each button takes the action's icon, text and tool tip, and triggers
    // the action. btnExportToExternal has no action; buildExternalEdit connects its click.
    btnNew->setDefaultAction(m_commands->action(u"actNew"));
    btnOpen->setDefaultAction(m_commands->action(u"actOpen"));
    btnSave->setDefaultAction(m_commands->action(u"actSave"));
    // Enabled by the formatting refresh once an editor is active.
    btnExportToExternal->setEnabled(false);
    // Events of the Save button also pass through the window's eventFilter.
    btnSave->installEventFilter(this);
    fileLayout->addLayout(fileButtons);
    auto* fileCaption = new QLabel(tr("File"), fileGroup);
    fileCaption->setAlignment(Qt::AlignCenter);
    fileCaption->setEnabled(false);
    fileLayout->addWidget(fileCaption);
    generalLayout->addWidget(fileGroup);
    auto* separator = new QFrame(general);
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);
    generalLayout->addWidget(separator);
    // Requires m_formatting, which buildUi creates before calling this method.
    generalLayout->addWidget(m_formatting->buildEditorGroup(general));
    auto* stylesSeparator = new QFrame(general);
    stylesSeparator->setFrameShape(QFrame::VLine);
    stylesSeparator->setFrameShadow(QFrame::Sunken);
    generalLayout->addWidget(stylesSeparator);
    generalLayout->addWidget(m_formatting->buildStyleGroup(general));
    generalLayout->addStretch();

    // The "Format" tab's page: the same commands with the paragraph indents.
    auto* format = nbToolbars->widget(1);
    auto* formatLayout = new QHBoxLayout(format);
    formatLayout->setContentsMargins(8, 4, 8, 2);
    formatLayout->addWidget(m_formatting->buildFormatGroups(format));
    formatLayout->addStretch();

    // The Tools page (4): the Blackbox retrieval and the writing aids (Internet opens the Internet Assets).
    auto* toolsLayout = new QHBoxLayout(nbToolbars->widget(4));
    toolsLayout->setContentsMargins(8, 4, 8, 2);
    // A local button that exists only inside the layout; no member keeps it.
    auto* btnBlackbox = named(new QToolButton(nbToolbars->widget(4)), "btnBlackbox");
    btnBlackbox->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    btnBlackbox->setIconSize(QSize(26, 26));
    btnBlackbox->setMinimumWidth(58);
    btnBlackbox->setAutoRaise(true);
    btnBlackbox->setDefaultAction(m_commands->action(u"actBlackbox"));
    toolsLayout->addWidget(btnBlackbox);
    toolsLayout->addWidget(m_aids->buildToolsGroup(nbToolbars->widget(4)));
    // Quick tools, boilerplates and variables; the New command and the save pop-up.
    m_templates = new TemplateCommands(*this,
                                       {[this] { return AskSaveFirst(); }, [this] { setProjectCaption(); },
                                        [this] { return m_properties->shownProperties(); },
                                        [this] { return btnNew->mapToGlobal(QPoint(0, btnNew->height())); }},
                                       this);
    toolsLayout->addWidget(m_templates->buildToolsGroup(nbToolbars->widget(4)));
    // m_templates is the connection's context, so the connection ends when m_templates is
    // destroyed.
    connect(this, &TfrmMain::saveAsRequested, m_templates,
            [this](const QPoint& topLeft) { RunGuarded([&] { m_templates->showSaveAs(topLeft); }); });
    toolsLayout->addStretch();

    // The player page (6) carries the second scene-timer button.
    auto* playerLayout = new QHBoxLayout(nbToolbars->widget(6));
    // Shares actSceneTimer with btnTimer2 on ToolBar1, so both buttons trigger the same command.
    ToolButton20 = named(new QToolButton(nbToolbars->widget(6)), "ToolButton20");
    ToolButton20->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ToolButton20->setDefaultAction(m_commands->action(u"actSceneTimer"));
    playerLayout->addWidget(ToolButton20);
    playerLayout->addStretch();
    // The music player fills the page; the shuffle state goes back to the settings at closing.
    m_player = new PlaylistPlayer(m_session, *m_commands, nbToolbars->widget(6));
    // Inserted at index 0 with stretch 1, so the player comes before ToolButton20 and takes the
    // page's spare width.
    playerLayout->insertWidget(0, m_player, 1);
    // imgPlayer on the tab strip becomes the player's remote, and its click runs imgPlayerClick.
    m_player->setRemote(imgPlayer, [this] { imgPlayerClick(); });
    // RandomPlay mirrors the shuffle button's state on every toggle.
    connect(m_player->btnRandom, &QToolButton::toggled, this, [this](bool on) { RandomPlay = on; });
    // The ribbon grows while it shows the player, so the playlist shows more than two tracks.
    connect(nbToolbars, &QStackedWidget::currentChanged, this,
            [this](int page) { nbToolbars->setFixedHeight(page == 6 ? 176 : 86); });
    // Selects the General tab, so the window opens on ribbon page 0.
    pnlGeneralClick(pnlGeneral);
}

// Besides registering commands, this creates m_aids, which buildRibbon and buildWorkArea both use.
void TfrmMain::createActions() {
    // Every command of the window, registered once with its caption, hint, icon and shortcut;
    // the ribbon and the tool bar show these actions.
    using Command = CommandRegistry::Command;
    // A blank project, one from a template, the wizard or an import.
    m_commands->add(Command{QStringLiteral("actNew"), tr("New"), tr("New project"), appIcon("new")},
                    [this] { m_templates->btnNewClick(); });
    m_commands->add(Command{QStringLiteral("actOpen"), tr("Open"), tr("Open a project (Ctrl+O)"),
                            appIcon("open"), QKeySequence(QKeySequence::Open)},
                    [this] { btnOpenClick(); });
    m_commands->add(Command{QStringLiteral("actSave"), tr("Save"), tr("Save the project (Ctrl+S)"),
                            appIcon("save"), QKeySequence(QKeySequence::Save)},
                    [this] { btnSaveClick(); });
    m_commands->add(Command{QStringLiteral("actSceneTimer"),
                            tr("Timer"),
                            tr("Start or stop the scene timer"),
                            appIcon("timer"),
                            {},
                            true},
                    [this] { oldbtClick(); });
    m_commands->add(Command{QStringLiteral("actBlackbox"), tr("Blackbox"),
                            tr("Restore a project from the copies your saves left in the Blackbox folder"),
                            appIcon("open")},
                    [this] { btnBlackboxClick(); });
    m_commands->add(Command{QStringLiteral("actNetAssets"), tr("Internet Assets"),
                            tr("Internet Assets: templates, tools and tips to fetch from the web"),
                            appIcon("import")},
                    [this] { mnuNetAssetsClick(this); });
    // m_daily is created in createTimers. The lambda reads it only when triggered.
    m_commands->add(Command{QStringLiteral("actLogEntry"), tr("Log Entry"),
                            tr("Write a line of your own into the project's writing log")},
                    [this] { m_daily->btnLogEntryClick(); });
    // Spell (F7), the web look-ups, help (F1), Help Hint and About.
    m_aids = new WritingAids(*this, this);
}

void TfrmMain::buildFormatting() {
    // Must exist before buildRibbon asks it for the editor, style and format groups.
    m_formatting = new TFormattingBar(*this, this);
}

void TfrmMain::buildExternalEdit() {
    // The lock callback disables the manuscript tree and its tool bar while locked is true, and
    // re-enables both when it is false. This keeps the tree from changing during an external edit.
    m_external = new TExternalEdit(
        *this, btnExportToExternal, appIcon("external"), appIcon("import"),
        [this](bool locked) {
            tvProject->setEnabled(!locked);
            m_treeEditor->ToolBar6->setEnabled(!locked);
        },
        this);
    // This is the only click handler for btnExportToExternal, because the button has no default
    // action.
    connect(btnExportToExternal, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { m_external->btnStartExternalEditClick(); }); });
}

// A compact second row for New, Open, Save, the scene timer and the log entry. It reuses the
// registered actions, so its state follows the ribbon's.
void TfrmMain::buildToolBar() {
    ToolBar1 = named(new QToolBar(this), "ToolBar1");
    ToolBar1->setIconSize(QSize(18, 18));
    ToolBar1->setMovable(false);
    ToolBar1->setStyleSheet(QStringLiteral("#ToolBar1 { background: #f4f5f8; border: none; border-bottom: "
                                           "1px solid #d9dde6; padding: 1px 6px; }"));
    for (const char* id : {"actNew", "actOpen", "actSave"})
        ToolBar1->addAction(m_commands->action(QString::fromLatin1(id)));
    ToolBar1->addSeparator();
    // The first of the two scene-timer buttons; ToolButton20 on the player page is the other.
    btnTimer2 = named(new QToolButton(ToolBar1), "btnTimer2");
    btnTimer2->setDefaultAction(m_commands->action(u"actSceneTimer"));
    ToolBar1->addWidget(btnTimer2);
    ToolBar1->addSeparator();
    btnLogEntry = named(new QToolButton(ToolBar1), "btnLogEntry");
    btnLogEntry->setDefaultAction(m_commands->action(u"actLogEntry"));
    btnLogEntry->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBar1->addWidget(btnLogEntry);
}

void TfrmMain::buildWorkArea() {
    // The left navigation rail is fixed at 138 pixels. Its style sheet also styles the rail's
    // QPushButtons for hover and checked states.
    Panel1 = named(new QWidget(this), "Panel1");
    Panel1->setFixedWidth(138);
    Panel1->setAttribute(Qt::WA_StyledBackground);
    Panel1->setStyleSheet(
        QStringLiteral("#Panel1 { background: #f4f5f8; border-right: 1px solid #d9dde6; }"
                       "QPushButton { text-align: left; padding: 6px 8px; border: none; border-radius: 6px; "
                       "color: #2b3245; }"
                       "QPushButton:hover { background: #e7eaf1; }"
                       "QPushButton:checked { background: #dde4f7; color: #1d2c6b; font-weight: 600; }"));
    auto* rail = new QVBoxLayout(Panel1);
    rail->setContentsMargins(6, 8, 6, 8);
    rail->setSpacing(4);
    // An exclusive group, so exactly one section stays checked. idClicked sends the row's tag to
    // btnProjectClick.
    sectionButtons = new QButtonGroup(this);
    sectionButtons->setExclusive(true);
    const struct {
        QPushButton** field;
        const char* name;
        const char* text;
        int tag;
        const char* icon;
    } sectionDefs[] = {{&btnProject, "btnProject", QT_TR_NOOP("  &Project"), 0, "project"},
                       {&btnProject5, "btnProject5", QT_TR_NOOP("  &Character"), 1, "character"},
                       {&btnProject4, "btnProject4", QT_TR_NOOP("  &Locations"), 2, "locations"},
                       {&btnProject3, "btnProject3", QT_TR_NOOP("  &Items"), 3, "items"},
                       {&btnProject2, "btnProject2", QT_TR_NOOP("  &Notes"), 4, "notes"},
                       {&btnProject1, "btnProject1", QT_TR_NOOP("  &Settings"), 5, "settings"}};
    for (const auto& def : sectionDefs) {
        auto* button = named(new QPushButton(tr(def.text), Panel1), def.name);
        button->setIcon(appIcon(def.icon));
        button->setIconSize(QSize(20, 20));
        button->setCheckable(true);
        button->setFlat(true);
        button->setMinimumHeight(36);
        sectionButtons->addButton(button, def.tag);
        rail->addWidget(button);
        *def.field = button;
    }
    rail->addStretch();
    // The Project section starts selected, matching nbEditors' first page, pgEditor.
    btnProject->setChecked(true);
    connect(sectionButtons, &QButtonGroup::idClicked, this, &TfrmMain::btnProjectClick);

    nbEditors = named(new QStackedWidget(this), "nbEditors");
    pgEditor = emptyPage("pgEditor");
    pgCharacters = emptyPage("pgCharacters");
    pgLocations = emptyPage("pgLocations");
    pgItems = emptyPage("pgItems");
    pgBlank = emptyPage("pgBlank");
    pgProjectProperties = emptyPage("pgProjectProperties");
    // The insertion order fixes each page's index, from pgEditor at 0 to pgProjectProperties at 5.
    for (QWidget* page : {pgEditor, pgCharacters, pgLocations, pgItems, pgBlank, pgProjectProperties})
        nbEditors->addWidget(page);
    auto* propertiesLayout = new QVBoxLayout(pgProjectProperties);
    propertiesLayout->setContentsMargins(0, 0, 0, 0);
    // The page reads the session's current document. When a load replaces the document, the
    // connection below refreshes the page.
    m_properties = new PropertiesPage(m_session.document(), pgProjectProperties);
    propertiesLayout->addWidget(m_properties);
    // The page's fields feed the placeholders: they follow the open project at once.
    connect(&m_session, &ProjectSession::documentReplaced, m_properties,
            [this] { RunGuarded([this] { m_properties->ShowOpenedProject(); }); });
    auto* notesLayout = new QVBoxLayout(pgBlank);
    notesLayout->setContentsMargins(0, 0, 0, 0);
    // The zoom callback reads m_nodeViews, which is only created further down. It is safe to build
    // here because the callback runs only when called.
    m_notes = new NotesMaster(
        m_session, *m_commands, [this] { m_nodeViews->ApplyZoom(CurrentZoom); }, pgBlank);
    notesLayout->addWidget(m_notes);

    auto* editorLayout = new QHBoxLayout(pgEditor);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    splEditor = named(new QSplitter(Qt::Horizontal, pgEditor), "splEditor");
    editorLayout->addWidget(splEditor);

    auto* treeSide = new QWidget(splEditor);
    auto* treeLayout = new QVBoxLayout(treeSide);
    treeLayout->setContentsMargins(6, 6, 0, 6);
    treeLayout->setSpacing(4);
    auto* treeCaption = new QLabel(tr("Manuscript"), treeSide);
    QFont captionFont = treeCaption->font();
    captionFont.setBold(true);
    treeCaption->setFont(captionFont);
    treeCaption->setContentsMargins(4, 2, 0, 2);
    treeLayout->addWidget(treeCaption);
    // Row images come from TreeIcons and state images from FlagIcons. Uniform row heights let the
    // view skip measuring each row.
    tvProject = named(new ImageTreeWidget(treeSide), "tvProject");
    tvProject->setHeaderHidden(true);
    tvProject->setStyleSheet(QStringLiteral("#tvProject { border: 1px solid #d9dde6; border-radius: 4px; }"
                                            "QTreeView::item { padding: 3px 2px; }"));
    tvProject->setUniformRowHeights(true);
    tvProject->setImageList(TreeIcons());
    tvProject->setStateImageList(FlagIcons());
    treeLayout->addWidget(tvProject, 1);
    // A pale yellow message strip under the tree, hidden until a message is shown. Clicks on
    // lblSubtle go to the window's eventFilter, as its "Click to hide" tool tip says.
    pnlSubtleMessage = named(new QWidget(treeSide), "pnlSubtleMessage");
    pnlSubtleMessage->setAutoFillBackground(true);
    QPalette note = pnlSubtleMessage->palette();
    note.setColor(QPalette::Window, QColor(0xfd, 0xf3, 0xc7));
    note.setColor(QPalette::WindowText, QColor(0x5c, 0x46, 0x0b));
    pnlSubtleMessage->setPalette(note);
    auto* subtleLayout = new QHBoxLayout(pnlSubtleMessage);
    subtleLayout->setContentsMargins(8, 6, 8, 6);
    lblSubtle = named(new QLabel(pnlSubtleMessage), "lblSubtle");
    lblSubtle->setWordWrap(true);
    lblSubtle->setCursor(Qt::PointingHandCursor);
    lblSubtle->setToolTip(tr("Click to hide"));
    lblSubtle->installEventFilter(this);
    subtleLayout->addWidget(lblSubtle);
    pnlSubtleMessage->setVisible(false);
    treeLayout->addWidget(pnlSubtleMessage);

    nbPartChapterScene = named(new QStackedWidget(splEditor), "nbPartChapterScene");
    // The blank page is added first, so it sits at index 0 of nbPartChapterScene.
    htmBlank = named(new QTextBrowser, "htmBlank");
    htmBlank->setFrameShape(QFrame::NoFrame);
    m_aids->LoadBlankPage(htmBlank);
    nbPartChapterScene->addWidget(htmBlank);
    // The Part, Chapter and Scene pages, the shown node and the active editor.
    m_nodeViews = new NodeViews(
        tvProject, &m_session.document(), nbPartChapterScene, [this] { return CurrentZoom; }, this);
    // These indices assume the NodeViews constructor added the Part, Chapter and Scene pages after
    // htmBlank, at 1, 2 and 3.
    pgPart = nbPartChapterScene->widget(1);
    pgChapter = nbPartChapterScene->widget(2);
    pgScene = nbPartChapterScene->widget(3);
    // Eight sections under the scene editor: typing speeds, count, the three key-lock states, a
    // time field and an empty last section.
    hcScene = NewHeaderBar("hcScene",
                           {tr("WPM:"), tr("KPM:"), tr("Count:"), tr("INS"), tr("NUM"), tr("CAPS"),
                            QStringLiteral("00-00:00:00"), QString()},
                           HeaderSizing::Equal, pgScene);
    m_nodeViews->scenePage()->setStatsHeader(hcScene);
    m_nodeViews->setReports(
        new PageReports(m_session.document(), InstallPartReport(m_nodeViews->partPage()->reportHost()),
                        InstallChapterReport(m_nodeViews->chapterPage()->reportHost()), this));

    // The tree's tool bar and pop-up menu.
    m_treeEditor = new TreeEditor(tvProject, &m_session.document(), m_nodeViews, *m_commands, this);
    // Index 1 puts the tree's tool bar between the "Manuscript" caption and the tree.
    treeLayout->insertWidget(1, m_treeEditor->ToolBar6);

    // When the window resizes, the tree side keeps its width and the editor side takes the change.
    // The sizes start at 280 and 760.
    splEditor->setStretchFactor(0, 0);
    splEditor->setStretchFactor(1, 1);
    splEditor->setSizes({280, 760});
    // Runs last because buildStoryBible uses m_nodeViews.
    buildStoryBible();
}

void TfrmMain::buildStatusBar() {
    sbar = named(new QStatusBar(this), "sbar");
    sbar->setSizeGripEnabled(true);
    setStatusBar(sbar);
    // Seven panels in order: date, time, operation, updates, file name, an untitled host for the
    // progress bar, and "More". Their position in m_panels is their index.
    const struct {
        const char* text;
        int width;
        Qt::Alignment align;
    } panelDefs[] = {{QT_TR_NOOP("Date"), 95, Qt::AlignCenter},
                     {QT_TR_NOOP("Time"), 95, Qt::AlignCenter},
                     {QT_TR_NOOP("Operation"), 200, Qt::AlignLeft},
                     {QT_TR_NOOP("Updates?"), 150, Qt::AlignCenter},
                     {QT_TR_NOOP("Filename + Path"), 450, Qt::AlignLeft},
                     {"", 150, Qt::AlignLeft},
                     {QT_TR_NOOP("More"), 50, Qt::AlignCenter}};
    int index = 0;
    for (const auto& def : panelDefs) {
        auto* panel = new QLabel(tr(def.text), sbar);
        panel->setObjectName(QStringLiteral("sbarPanel%1").arg(index));
        panel->setAlignment(def.align | Qt::AlignVCenter);
        panel->setContentsMargins(4, 0, 4, 0);
        // The file name takes the room that is left; the others keep their width.
        if (index == 4) {
            panel->setMinimumWidth(120);
            panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        } else {
            panel->setFixedWidth(def.width);
        }
        sbar->addPermanentWidget(panel, index == 4 ? 1 : 0);
        m_panels.append(panel);
        ++index;
    }
    // Panel 5 hosts the progress bar.
    auto* progressLayout = new QHBoxLayout(m_panels[5]);
    progressLayout->setContentsMargins(2, 3, 6, 3);
    pbStatus = named(new QProgressBar(m_panels[5]), "pbStatus");
    pbStatus->setFixedWidth(142);
    pbStatus->setTextVisible(false);
    pbStatus->setValue(0);
    progressLayout->addWidget(pbStatus);
}

// Reads tvProject, m_nodeViews, hcScene and hcGen, so it can only run after buildUi has created
// them.
void TfrmMain::createTimers() {
    const struct {
        QTimer** field;
        const char* name;
        int interval;
        bool running;
    } timerDefs[] = {{&tmrAutoSave, "tmrAutoSave", 300000, true},
                     {&tmrSlowUpdate, "tmrSlowUpdate", 1000, true},
                     {&tmrSubtle, "tmrSubtle", 15000, false},
                     {&tmrScene, "tmrScene", 1000, true},
                     {&tmrUpdateBtn, "tmrUpdateBtn", 100, true}};
    for (const auto& def : timerDefs) {
        auto* timer = named(new QTimer(this), def.name);
        timer->setInterval(def.interval);
        if (def.running) timer->start();
        *def.field = timer;
    }
    // The strip's deadline is kept across messages; a coarse timer could move it by seconds.
    tmrSubtle->setTimerType(Qt::PreciseTimer);
    connect(tmrAutoSave, &QTimer::timeout, this, &TfrmMain::tmrAutoSaveTimer);
    connect(tmrSlowUpdate, &QTimer::timeout, this, &TfrmMain::tmrSlowUpdateTimer);
    connect(tmrSubtle, &QTimer::timeout, this, &TfrmMain::tmrSubtleTimer);
    connect(tmrUpdateBtn, &QTimer::timeout, this, &TfrmMain::tmrUpdateBtnTimer);
    // tmrScene has no direct handler here; SceneTimer drives it. The callbacks report whether a
    // scene is selected, give the scene text, spend one second on the node, and write a header
    // section of hcScene.
    auto* sceneTimer =
        new SceneTimer(tmrScene,
                       {[this] { return IsSceneSelected(*tvProject); },
                        [this] { return m_nodeViews->scenePage()->reEdit->plainText(); },
                        [this] { return m_nodeViews->spendSceneSecond(); },
                        [this](int section, const QString& text) { SetHeaderText(hcScene, section, text); }},
                       this);
    // Whenever NodeViews reports a change in scene timing, the scene timer is started or stopped.
    connect(m_nodeViews, &NodeViews::sceneTimingChanged, sceneTimer, &SceneTimer::setRunning);

    // The progress header's refresh (tmrREallySlowUpdate) starts with the first load.
    m_daily = new DailyProgress(
        *this, hcGen, [this] { m_panels.last()->clear(); }, this);
    // Each newly shown node triggers a progress refresh.
    connect(m_nodeViews, &NodeViews::nodeShown, m_daily, &DailyProgress::refreshGuarded);
    hcGen->setSectionsClickable(true);
    // Clicks on hcGen sections go to DailyProgress with the section index, 0 to 4.
    connect(hcGen, &QHeaderView::sectionClicked, m_daily,
            [this](int section) { RunGuarded([this, section] { m_daily->hcGenSectionClick(section); }); });
}

void TfrmMain::buildStoryBible() {
    // Fills a page with one section widget, with no margins.
    const auto host = [](QWidget* page, QWidget* section) {
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(section);
    };
    m_characters = new TCharactersPage(m_session, *m_commands, appIcon("character"), pgCharacters);
    // The editor's help text goes to the Help Hint window, its actor search to the same site as
    // the Internet look-ups, and what it opens goes to the desktop through the window.
    m_characters->editorServices = [this] {
        CharEditorServices services = CharEditorServices::installed();
        services.openUrl = [this](const QUrl& url) { return openUrl(url); };
        services.showHelp = [this](const QString& text) { TfrmTip(text, this).exec(); };
        services.searchHost = LookupHosts::read(IniFile(m_profile.settingsFile())).search;
        return services;
    };
    host(pgCharacters, m_characters);
    // Locations and items share one page class; only the first argument, which picks the kind,
    // differs.
    m_locations = new TBibleEntriesPage(TBibleEntriesPage::locations(), m_session, *m_commands,
                                        appIcon("locations"), pgLocations);
    host(pgLocations, m_locations);
    m_items =
        new TBibleEntriesPage(TBibleEntriesPage::items(), m_session, *m_commands, appIcon("items"), pgItems);
    host(pgItems, m_items);
    // The Scene page offers the characters in the list's order.
    m_nodeViews->setCharacterChoices([this] { return m_characters->shortNames(); });
    // Tag fields on the Scene page are edited through EditTagText, with the window as parent.
    m_nodeViews->scenePage()->editTags = [this](QLineEdit* field) { EditTagText(field, this); };
}

} // namespace tamsel
