#pragma once

// The main window and composition root: it builds the ribbon, the section buttons, the
// manuscript work area, the header bars, the status bar and the timers, creates each
// section's controllers and wires them to the project session. It holds widgets and their
// wiring only; the open project lives in the session (session/ProjectSession.h). Tests reach
// the controls with findChild by their object names.

#include "app/KeyboardState.h"
#include "player/AudioEngine.h"
#include "session/Profile.h"
#include "session/ProjectSession.h"
#include "session/WindowServices.h"

#include <QMainWindow>
#include <functional>

class QButtonGroup;
class QHeaderView;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTextBrowser;
class QTextEdit;
class QTimer;
class QToolBar;
class QToolButton;
class QSplitter;

namespace tamsel {

class CommandRegistry;
class ImageTreeWidget;
class NodeViews;
class NotesMaster;
class PlaylistPlayer;
class PropertiesPage;
class DailyProgress;
class TExternalEdit;
class TFormattingBar;
class TfrmSplash;
class TreeEditor;
class TUpdateCheck;
class TCharactersPage;
class TBibleEntriesPage;
class WritingAids;
class TemplateCommands;

class TfrmMain : public QMainWindow, public WindowServices {
    Q_OBJECT
  public:
    // arguments: the command line without the program name. clock: the session's clock.
    // audio: makes the music player's engine; without one the player stays out of sight.
    explicit TfrmMain(const QStringList& arguments, const Clock& clock = SystemClock(),
                      QWidget* parent = nullptr, AudioEngineFactory audio = {});
    ~TfrmMain() override;

    // --- WindowServices ---
    QWidget* dialogParent() override { return this; }
    ProjectSession& session() override { return m_session; }
    CommandRegistry& commands() override { return *m_commands; }
    const ProfilePaths& profile() const override { return m_profile; }
    QTextEdit* activeEditor() const override;
    int currentZoom() const override { return CurrentZoom; }
    void setZoom(int percent) override;
    void ShowSubtleMessage(const QString& text) override;
    bool openUrl(const QUrl& url) override;

    // --- The open project (kept in the session) ---
    ProjectDocument& ProjectDoc() { return m_session.document(); }
    const QString& ProjectFileName() const { return m_session.fileName(); }
    // Starts a save of the project to path (ProjectSession::save): the file is written on the
    // save thread, and caption, recent files and messages follow when it is; a failure goes to
    // the general error dialog (the previous file is then untouched and ProjectFileName keeps
    // its value). done(written) runs last. Returns false when nothing was started because a
    // load or another save's preparation is under way. session().waitForSaves() waits for it.
    bool SaveProject(const QString& path, ProjectSession::SaveDone done = {});
    // Replaces the open project with the file's. Throws ProjectError when the file cannot be
    // read; the open project (or the empty one) then stays exactly as it was, file name included.
    void LoadProject(const QString& path);
    // Offers to save the open project before it goes away, and waits for that save. Returns
    // false when the writer cancelled (the save dialog of a project that was never saved) or
    // the save failed (reported), so the caller stops.
    bool AskSaveFirst();
    // The Open command's work once a file is chosen: the save question, then LoadProject.
    void OpenProject(const QString& path);
    void AddRecentFile(const QString& path);

    // --- Start-up ---
    void FormShow();
    void ShowSplashStatus(const QString& text);

    // --- Handlers ---
    void btnOpenClick();
    void btnSaveClick();
    void btnSaveMouseDown();
    void btnProjectClick(int tag);
    void pnlGeneralClick(QLabel* tab);
    void pnlGeneralMouseEnter(QLabel* tab);
    void pnlGeneralMouseLeave(QLabel* tab);
    void tmrAutoSaveTimer();
    void tmrSlowUpdateTimer();
    void tmrSubtleTimer();
    // Every 100 ms: the formatting bar follows the active editor's selection; Ins/Ovr.
    void tmrUpdateBtnTimer();
    void lblSubtleClick();
    void oldbtClick();
    // Restores a Blackbox copy to a file the writer names and opens it in a second instance.
    void btnBlackboxClick();
    // The start-up version check (created by FormCreate once the settings are read).
    TUpdateCheck* updateCheck() const { return m_updates; }
    // Shows the player's page of the tool-bar area.
    void imgPlayerClick();

    // Status-bar panel 0–6.
    QLabel* sbarPanel(int index) const { return m_panels.value(index); }
    QLabel* activeTab() const { return m_activeTab; }
    // The Part, Chapter and Scene pages with the shown node, and the tree's editing commands.
    NodeViews* nodeViews() const { return m_nodeViews; }
    TreeEditor* treeEditor() const { return m_treeEditor; }
    TFormattingBar* formattingBar() const { return m_formatting; }
    TExternalEdit* externalEdit() const { return m_external; }
    PlaylistPlayer* player() const { return m_player; }
    // Where the Caps and Num states come from (tests replace it).
    void setLockKeySource(std::function<LockKeys()> source) { LockKeyState = std::move(source); }

  signals:
    // The right button on Save: where the save-as window opens (its top-left, global).
    void saveAsRequested(const QPoint& topLeft);

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildUi();
    void buildRibbon(QWidget* host);
    void buildWorkArea();
    void buildStatusBar();
    void createActions();
    void buildFormatting();
    void buildExternalEdit();
    void buildToolBar();
    // The Characters, Locations and Items sections, and the tag editor of the Scene page.
    void buildStoryBible();
    void createTimers();
    void connectSession();
    void FormCreate();
    bool FormCloseQuery();
    void FormClose();
    void readSettings();
    // The audio check of the start-up: the engine goes to the player, or the icon goes away.
    void startAudio();
    void openStartupProject();
    QString askSavePath();
    // A save whose result decides what happens next; true when it was written or not started.
    bool saveAndWait(const QString& path);
    void setProjectCaption();

    QStringList m_arguments;
    ProfilePaths m_profile;
    ProjectSession m_session;
    CommandRegistry* m_commands = nullptr;
    std::function<LockKeys()> LockKeyState = QueryLockKeys;

    // Start-up and settings.
    TfrmSplash* SplashForm = nullptr;
    bool StartupPending = false;
    QString LastProjectFile;
    QString CurrentVersion;
    int CurrentZoom = 100;
    // The width of the scene's writing column in points; 0: the whole editor.
    int ColumnWidth = 480;
    // The player's shuffle state, carried from the settings file to the next shutdown.
    bool RandomPlay = false;

    // Controls (each control's name is its objectName).
    QWidget* pnlOffice = nullptr;
    QLabel *pnlGeneral = nullptr, *pnlFormat = nullptr, *pnlExport = nullptr, *pnlReports = nullptr,
           *pnlTools = nullptr;
    QToolButton *imgPlayer = nullptr, *imgSettings = nullptr, *imgAbout = nullptr, *imgHelp = nullptr;
    QStackedWidget* nbToolbars = nullptr;
    QToolButton *btnNew = nullptr, *btnOpen = nullptr, *btnSave = nullptr, *btnExportToExternal = nullptr;
    QToolButton* ToolButton20 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolButton* btnTimer2 = nullptr;
    QWidget* Panel1 = nullptr;
    QButtonGroup* sectionButtons = nullptr;
    QPushButton *btnProject = nullptr, *btnProject5 = nullptr, *btnProject4 = nullptr, *btnProject3 = nullptr,
                *btnProject2 = nullptr, *btnProject1 = nullptr;
    QStackedWidget* nbEditors = nullptr;
    QWidget *pgEditor = nullptr, *pgCharacters = nullptr, *pgLocations = nullptr, *pgItems = nullptr,
            *pgBlank = nullptr, *pgProjectProperties = nullptr;
    QSplitter* splEditor = nullptr;
    ImageTreeWidget* tvProject = nullptr;
    QStackedWidget* nbPartChapterScene = nullptr;
    QTextBrowser* htmBlank = nullptr;
    QWidget *pgPart = nullptr, *pgChapter = nullptr, *pgScene = nullptr;
    QWidget* pnlSubtleMessage = nullptr;
    QLabel* lblSubtle = nullptr;
    QHeaderView* hcGen = nullptr;
    QToolButton* btnLogEntry = nullptr;
    QHeaderView* hcScene = nullptr;
    QStatusBar* sbar = nullptr;
    QProgressBar* pbStatus = nullptr;
    QTimer *tmrAutoSave = nullptr, *tmrSlowUpdate = nullptr, *tmrSubtle = nullptr, *tmrScene = nullptr,
           *tmrUpdateBtn = nullptr;

    QList<QLabel*> m_panels;
    QList<QLabel*> m_tabs;
    QLabel* m_activeTab = nullptr;
    NodeViews* m_nodeViews = nullptr;
    PropertiesPage* m_properties = nullptr;
    NotesMaster* m_notes = nullptr;
    TreeEditor* m_treeEditor = nullptr;
    TFormattingBar* m_formatting = nullptr;
    TExternalEdit* m_external = nullptr;
    DailyProgress* m_daily = nullptr;  // owns tmrREallySlowUpdate
    TUpdateCheck* m_updates = nullptr; // the start-up version check and the status bar's offer
    AudioEngineFactory m_audio;
    PlaylistPlayer* m_player = nullptr; // owns tmrPlayer
    TCharactersPage* m_characters = nullptr;
    TBibleEntriesPage *m_locations = nullptr, *m_items = nullptr;
    WritingAids* m_aids = nullptr;
    TemplateCommands* m_templates = nullptr;
};

} // namespace tamsel
