#pragma once

// The main window and composition root: the ribbon, the section buttons, the manuscript work
// area, the header bars, the status bar and the timers, and the window-level side of loading
// and saving a project.

#include "app/KeyboardState.h"
#include "app/Profile.h"
#include "document/ProjectDocument.h"

#include <QDateTime>
#include <QMainWindow>
#include <QPointer>
#include <functional>

class QAction;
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

class ImageTreeWidget;
class NodeViews;
class TfrmSplash;
class TreeEditor;

class TfrmMain : public QMainWindow {
    Q_OBJECT
  public:
    // arguments: the command line without the program name.
    explicit TfrmMain(const QStringList& arguments, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // --- The open project ---
    ProjectDocument& ProjectDoc() { return m_doc; }
    const QString& ProjectFileName() const { return m_doc.ProjectFileName; }
    // Writes the project to path; throws ProjectError when the file cannot be written (the
    // previous file is then untouched and ProjectFileName keeps its value). Returns false when
    // nothing was written because a save or a load is already under way.
    bool SaveProject(const QString& path);
    // Replaces the open project with the file's. Throws ProjectError when the file cannot be
    // read; the open project (or the empty one) then stays exactly as it was, file name included.
    void LoadProject(const QString& path);
    // Offers to save the open project before it goes away. Returns false when the writer
    // cancelled (the save dialog of a project that was never saved), so the caller stops.
    bool AskSaveFirst();
    // The Open command's work once a file is chosen: the save question, then LoadProject.
    void OpenProject(const QString& path);
    // True while a project that was never saved holds something of the writer's.
    bool UntitledHoldsWork() const;
    // Writes the never-saved project as a recovery copy into the Blackbox folder; returns its
    // path. Keeps only the newest kRecoveryCopies of these copies.
    QString SaveRecoveryCopy();
    static constexpr int kRecoveryCopies = 5;
    void AddRecentFile(const QString& path);
    // Views that show a record register how to write it back; every save calls them first.
    void addViewFlusher(std::function<void()> flush);

    // --- Start-up ---
    void FormShow();
    void ShowSplashStatus(const QString& text);
    TfrmSplash* SplashForm = nullptr;
    bool StartupPending = false;
    QString LastProjectFile;
    QString CurrentVersion;
    int CurrentZoom = 100;
    // The player's shuffle state, carried from the settings file to the next shutdown.
    bool RandomPlay = false;
    const ProfilePaths& profile() const { return m_profile; }

    // --- Day count and goal of the open project ---
    qint64 DayStartWords = 0;
    QDate DayCountDate;
    qint64 WordGoal = 0;
    qint64 SessionStartWords = 0;
    bool GoalReached = false;
    // Player list lines, kept from the file so that a save writes them back.
    QStringList PlaylistLines;

    // The editor that formatting and the Ins/Ovr state refer to; may be unset.
    QPointer<QTextEdit> ActiveEditor;
    // Replaceable sources of time and keyboard state (tests drive them).
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };
    std::function<LockKeys()> LockKeyState = QueryLockKeys;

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
    void lblSubtleClick();
    void oldbtClick();
    void ShowSubtleMessage(const QString& text);

    // --- Controls (each control's name is its objectName) ---
    QWidget* pnlOffice;
    QLabel *pnlGeneral, *pnlFormat, *pnlExport, *pnlReports, *pnlTools;
    QToolButton *imgPlayer, *imgSettings, *imgAbout, *imgHelp;
    QStackedWidget* nbToolbars;
    QToolButton *btnNew, *btnOpen, *btnSave, *btnExportToExternal;
    QToolButton* ToolButton20;
    QToolBar* ToolBar1;
    QToolButton* btnTimer2;
    QAction *actNew, *actOpen, *actSave;
    QWidget* Panel1;
    QButtonGroup* sectionButtons;
    QPushButton *btnProject, *btnProject5, *btnProject4, *btnProject3, *btnProject2, *btnProject1;
    QStackedWidget* nbEditors;
    QWidget *pgEditor, *pgCharacters, *pgLocations, *pgItems, *pgBlank, *pgProjectProperties;
    QSplitter* splEditor;
    ImageTreeWidget* tvProject;
    QStackedWidget* nbPartChapterScene;
    QTextBrowser* htmBlank;
    QWidget *pgPart, *pgChapter, *pgScene;
    QWidget* pnlSubtleMessage;
    QLabel* lblSubtle;
    QHeaderView* hcGen;
    QHeaderView* hcScene;
    QStatusBar* sbar;
    QProgressBar* pbStatus;
    QTimer *tmrAutoSave, *tmrSlowUpdate, *tmrSubtle, *tmrScene;

    QLabel* sbarPanel(int index) const { return m_panels.value(index); }
    QLabel* activeTab() const { return m_activeTab; }
    // The Part, Chapter and Scene pages with the shown node, and the tree's editing commands.
    NodeViews* nodeViews() const { return m_nodeViews; }
    TreeEditor* treeEditor() const { return m_treeEditor; }

  signals:
    // The right button on Save: where the save-as window opens (its top-left, global).
    void saveAsRequested(const QPoint& topLeft);
    void projectLoaded();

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
    void createTimers();
    void FormCreate();
    void openStartupProject();
    QString askSavePath();
    bool FormCloseQuery();
    void FormClose();
    void readSettings();
    void setProjectCaption();
    void flushOpenViews();
    ProjectDocument::SaveExtras prepareSave();
    qint64 projectWords() const;

    QStringList m_arguments;
    ProfilePaths m_profile;
    ProjectDocument m_doc;
    QList<std::function<void()>> m_viewFlushers;
    QList<QLabel*> m_panels;
    QList<QLabel*> m_tabs;
    QLabel* m_activeTab = nullptr;
    bool m_saving = false;
    bool m_loading = false;
    NodeViews* m_nodeViews = nullptr;
    TreeEditor* m_treeEditor = nullptr;
};

} // namespace tamsel
