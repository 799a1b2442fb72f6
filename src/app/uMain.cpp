#include "app/uMain.h"

#include "aids/WritingAids.h"
#include "aids/uBlackbox.h"
#include "app/RecentFiles.h"
#include "app/TamselApplication.h"
#include "app/uOpenFile.h"
#include "app/uSplash.h"
#include "bible/CharactersPage.h"
#include "document/Logs.h"
#include "document/ProjectError.h"
#include "document/TreeCodec.h"
#include "document/Values.h"
#include "manuscript/FormattingBar.h"
#include "manuscript/NodeViews.h"
#include "manuscript/ProjectTree.h"
#include "manuscript/ScenePage.h"
#include "notes/NotesMaster.h"
#include "platform/CommandRegistry.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/RichEdit.h"
#include "player/PlaylistPlayer.h"
#include "progress/ProjectStatistics.h"
#include "properties/PropertiesPage.h"
#include "templates/ProjectTemplates.h"
#include "updates/UpdateCheck.h"
#include "updates/UpdatesPage.h"
#include "updates/VersionInfo.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

// The library's resources (the icon) are not pulled in by the linker on their own.
static void initAppResources() {
    Q_INIT_RESOURCE(app);
}

namespace tamsel {

namespace {
QString title() {
    return TfrmMain::tr("Tamsel DUZU");
}
QString projectFilter() {
    return TfrmMain::tr("Tamsel DUZU Project (*.taDOC)");
}
} // namespace

TfrmMain::TfrmMain(const QStringList& arguments, const Clock& clock, QWidget* parent,
                   AudioEngineFactory audio)
    : QMainWindow(parent), m_arguments(arguments), m_session(GetWindowsUserName(), clock),
      m_audio(std::move(audio)) {
    initAppResources();
    m_commands = new CommandRegistry(this);
    buildUi();
    connectSession();
    FormCreate();
}

void TfrmMain::connectSession() {
    m_session.setTreeSource([this] { return CollectTreeNodes(*tvProject); });
    m_session.setSceneSource([this] { return SceneNodeIds(*tvProject); });
    m_session.addViewFlusher([this] { m_nodeViews->SaveNodeRecord(m_nodeViews->CurrentNode()); });
    connect(&m_session, &ProjectSession::viewFlushFailed, this,
            [this] { Dialogs().message(this, tr("Error grabbing Node to save")); });
    connect(&m_session, &ProjectSession::projectClosed, this, [this] {
        nbEditors->setCurrentIndex(0);
        btnProject->setChecked(true);
        nbPartChapterScene->setCurrentIndex(0);
        m_nodeViews->clear(); // the nodes it knew go with the old tree
    });
    connect(&m_session, &ProjectSession::documentReplaced, this, [this] {
        LoadTree(*tvProject, m_session.document());
        setProjectCaption();
    });
    connect(&m_session, &ProjectSession::projectLoaded, this, &TfrmMain::AddRecentFile);
    connect(&m_session, &ProjectSession::projectSaved, this,
            [this](const QString& path, const QString& backupError) {
                if (!backupError.isEmpty()) ShowSubtleMessage(backupError);
                setProjectCaption();
                AddRecentFile(path);
            });
    // A save ends on the save thread: its error reaches the general error dialog from here.
    connect(&m_session, &ProjectSession::saveFailed, this,
            [this](const QString&, const QString& message) { Dialogs().error(this, message); });
}

QTextEdit* TfrmMain::activeEditor() const {
    // The formatting bar is built before the editors.
    return m_nodeViews ? m_nodeViews->ActiveEditor() : nullptr;
}

void TfrmMain::setZoom(int percent) {
    CurrentZoom = percent;
    m_nodeViews->ApplyZoom(percent);
}

bool TfrmMain::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

TfrmMain::~TfrmMain() {
    qApp->removeEventFilter(this);
    delete SplashForm;
}

void TfrmMain::ShowSplashStatus(const QString& text) {
    if (!SplashForm) SplashForm = new TfrmSplash;
    SplashForm->show();
    SplashForm->setStatus(text);
    SplashForm->repaint();
    // Once is enough for the new text to reach the screen; start-up must not linger here.
    QCoreApplication::processEvents();
}

void TfrmMain::FormCreate() {
    SplashForm = new TfrmSplash;
    SplashForm->show();
    QCoreApplication::processEvents();

    ShowSplashStatus(tr("Loading Settings, and creating profiles"));
    CurrentVersion = TVersionInfo().fileVersionText();
    sbarPanel(3)->setText(CurrentVersion);

    nbPartChapterScene->setCurrentIndex(0);

    m_profile = ProfilePaths::locate();
    m_session.setBlackBoxFolder(m_profile.BlackBoxFolder);
    QStringList problems;
    if (PrepareProfile(m_profile, &problems)) {
        ShowSplashStatus(tr("New Profile Created For User\n\r") + m_profile.ProfileFolder);
        // The templates that come with the program, so a new writer's gallery is not empty.
        const QString shipped = FindDataFile(QStringLiteral("templates"));
        if (!shipped.isEmpty())
            for (const QString& name : InstallShippedTemplates(shipped, m_profile.TemplatesFolder))
                problems << tr("Could not copy the template %1 into your profile.").arg(name);
        if (!problems.isEmpty()) Dialogs().error(this, problems.join(QLatin1Char('\n')));
    }

    StartupPending = true;
    readSettings();
    m_aids->ShowTipOfTheDay();
    m_formatting->LoadStyleList();

    // The vendor host comes from the settings file; without one the check asks nothing.
    m_updates = new TUpdateCheck(CurrentVersion, VendorEndpoints::fromSettings(m_profile.settingsFile()),
                                 {[this](const QString& text) { ShowSplashStatus(text); },
                                  [this] {
                                      if (SplashForm) SplashForm->hide();
                                  },
                                  [this](const QString& text) { sbarPanel(3)->setText(text); },
                                  [this](const QUrl& url) { return openUrl(url); }, [this] { return this; }},
                                 nullptr, this);
    m_updates->watchStatusBar(sbar);
    m_updates->CheckForUpdates();
    // The About dialog's Updates page asks the same vendor; the status bar's bar runs meanwhile.
    m_aids->updatesPage = [this](QWidget* parent) {
        auto* page = new UpdatesPage(
            CurrentVersion, VendorEndpoints::fromSettings(m_profile.settingsFile()), m_profile.ProfileFolder,
            [this](const QUrl& url) { return openUrl(url); }, nullptr, parent);
        connect(page, &UpdatesPage::busyChanged, pbStatus, [this](bool busy) {
            pbStatus->setRange(0, busy ? 0 : 100);
            pbStatus->setValue(0);
        });
        return page;
    };

    ShowSplashStatus(tr("Final Initialiation"));
    SplashForm->hide();

    startAudio();
    createTimers();
    tmrSlowUpdateTimer();
}

void TfrmMain::readSettings() {
    IniFile ini(m_profile.settingsFile());
    const QString layout = QStringLiteral("Layout");
    const int top = int(ini.readInteger(layout, QStringLiteral("Top"), y()));
    const int left = int(ini.readInteger(layout, QStringLiteral("Left"), x()));
    const int width = int(ini.readInteger(layout, QStringLiteral("Width"), this->width()));
    const int height = int(ini.readInteger(layout, QStringLiteral("Height"), this->height()));
    resize(width, height);
    move(left, top);
    if (ini.readInteger(layout, QStringLiteral("State"), 0) == 1)
        setWindowState(Qt::WindowMaximized);
    else
        setWindowState(Qt::WindowNoState);
    LastProjectFile = ini.readString(QStringLiteral("Files"), QStringLiteral("LastProj"));
    CurrentZoom = int(ini.readInteger(QStringLiteral("Zoom"), QStringLiteral("CurrentZoom"), 100));
    RandomPlay = ini.readBool(QStringLiteral("General"), QStringLiteral("Random"), false);
    m_player->btnRandom->setChecked(RandomPlay);
    // The scene's writing column, in points: about 70 characters of a 12-point font.
    ColumnWidth = int(std::clamp<qint64>(
        ini.readInteger(QStringLiteral("Editor"), QStringLiteral("ColumnWidth"), 480), 0, 10000));
    m_nodeViews->scenePage()->reEdit->setColumnWidth(ColumnWidth);
}

void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Queued, so the window is on screen before a question or a load error appears.
    if (StartupPending) QMetaObject::invokeMethod(this, &TfrmMain::FormShow, Qt::QueuedConnection);
}

void TfrmMain::FormShow() {
    if (!StartupPending) return;
    StartupPending = false;
    RunGuarded([this] { openStartupProject(); });
}

void TfrmMain::openStartupProject() {
    if (m_arguments.isEmpty()) {
        if (!LastProjectFile.isEmpty() && QFileInfo::exists(LastProjectFile) &&
            Dialogs().question(this, title(), tr("Would you load previously worked on project?")) ==
                DialogService::Answer::Yes)
            LoadProject(LastProjectFile);
    } else if (m_arguments.size() == 1) {
        LoadProject(m_arguments.first());
    }
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    try {
        if (!FormCloseQuery()) {
            // The writer cancelled the save dialog, or the closing save failed (and was
            // reported): staying open is the only way not to lose the work.
            event->ignore();
            return;
        }
    } catch (...) {
        // The closing save could not even be prepared.
        ShowCurrentException();
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool TfrmMain::FormCloseQuery() {
    // The log entry is bookkeeping: alone it does not make a never-saved project worth a question.
    m_session.logClosing();
    return AskSaveFirst();
}

void TfrmMain::FormClose() {
    IniFile ini(m_profile.settingsFile());
    const QString layout = QStringLiteral("Layout");
    if (isMaximized()) {
        ini.writeInteger(layout, QStringLiteral("State"), 1);
    } else {
        ini.writeInteger(layout, QStringLiteral("State"), 0);
        ini.writeInteger(layout, QStringLiteral("Width"), width());
        ini.writeInteger(layout, QStringLiteral("Height"), height());
        ini.writeInteger(layout, QStringLiteral("Top"), y());
        ini.writeInteger(layout, QStringLiteral("Left"), x());
    }
    ini.writeBool(QStringLiteral("General"), QStringLiteral("Random"), RandomPlay);
    ini.writeInteger(QStringLiteral("Zoom"), QStringLiteral("CurrentZoom"), CurrentZoom);
    ini.writeInteger(QStringLiteral("Editor"), QStringLiteral("ColumnWidth"), ColumnWidth);
    if (!ProjectFileName().isEmpty())
        ini.writeString(QStringLiteral("Files"), QStringLiteral("LastProj"), ProjectFileName().left(255));
    // Reported, but the window still closes: only the layout and last project are lost.
    if (!ini.commit())
        Dialogs().error(this,
                        tr("Could not save the settings to %1: %2").arg(ini.fileName(), ini.errorString()));
    delete SplashForm;
    SplashForm = nullptr;
}

bool TfrmMain::AskSaveFirst() {
    m_session.waitForSaves(); // a save as still being written gives the project its name
    if (ProjectFileName().isEmpty() && !m_session.untitledHoldsWork()) return true;
    if (Dialogs().question(this, title(), tr("Would you like to save first?")) != DialogService::Answer::Yes)
        return true;
    const QString path = ProjectFileName().isEmpty() ? askSavePath() : ProjectFileName();
    if (path.isEmpty()) return false;
    return saveAndWait(path);
}

bool TfrmMain::saveAndWait(const QString& path) {
    auto written = std::make_shared<bool>(false);
    // Not started (a load or another save's preparation is under way): nothing to wait for.
    if (!SaveProject(path, [written](bool ok) { *written = ok; })) return true;
    m_session.waitForSaves();
    return *written;
}

QString TfrmMain::askSavePath() {
    return Dialogs().saveFile(this, tr("Save Project"), projectFilter(), QStringLiteral("taDOC"));
}

void TfrmMain::AddRecentFile(const QString& path) {
    tamsel::AddRecentFile(m_profile.settingsFile(), path);
}

void TfrmMain::setProjectCaption() {
    const QString name = QFileInfo(ProjectFileName()).fileName();
    // Only the caption: an application display name would be appended by the platform to
    // this window's title and to every dialog's.
    setWindowTitle(QStringLiteral("[") + name + QStringLiteral("] - ") + title());
    tmrSlowUpdateTimer(); // the file name in the status bar at once, not a second later
}

bool TfrmMain::SaveProject(const QString& path, ProjectSession::SaveDone done) {
    return m_session.save(path, std::move(done));
}

void TfrmMain::LoadProject(const QString& path) {
    m_session.load(path);
}

void TfrmMain::btnOpenClick() {
    RunGuarded([this] {
        TfrmOpenFile dialog(m_profile.settingsFile(), this);
        if (dialog.exec() != QDialog::Accepted || dialog.fileName().isEmpty()) return;
        OpenProject(dialog.fileName());
    });
}

void TfrmMain::OpenProject(const QString& path) {
    // Opening another project replaces this one; offer to save it first, as closing does, so
    // that what was written since the last save is not lost.
    if (!AskSaveFirst()) return;
    LoadProject(path);
}

void TfrmMain::btnSaveClick() {
    RunGuarded([this] {
        const QString path = ProjectFileName().isEmpty() ? askSavePath() : ProjectFileName();
        if (!path.isEmpty()) SaveProject(path);
    });
}

void TfrmMain::btnBlackboxClick() {
    RetrieveFromBlackbox(this, m_profile.BlackBoxFolder, [](const QString& file) {
        QProcess::startDetached(QCoreApplication::applicationFilePath(), {file});
    });
}

void TfrmMain::btnSaveMouseDown() {
    // The save-as window opens right under the Save button.
    emit saveAsRequested(btnSave->mapToGlobal(QPoint(0, btnSave->height())));
}

void TfrmMain::btnProjectClick(int tag) {
    if (QAbstractButton* button = sectionButtons->button(tag)) button->setChecked(true);
    nbEditors->setCurrentIndex(tag);
    if (tag == 4) {
        m_nodeViews->setActiveEditor(m_notes->reNotesMaster);
        m_nodeViews->ApplyZoom(CurrentZoom);
    }
    if (tag == 5) RunGuarded([this] { m_properties->LoadProperties(); });
    if (tag == 1) RunGuarded([this] { m_characters->RefreshCharacterUsage(); });
}

void TfrmMain::startAudio() {
    std::unique_ptr<AudioEngine> engine = m_audio ? m_audio() : nullptr;
    const AudioEngine::Support support = engine ? engine->startUp() : AudioEngine::Support::Missing;
    if (support == AudioEngine::Support::Missing) {
        imgPlayer->setEnabled(false);
        imgPlayer->setVisible(false);
        return;
    }
    // Tracks still run without a device; the writer learns why there is no sound.
    if (support == AudioEngine::Support::NoOutputDevice)
        Dialogs().message(this, tr("Error initializing audio!"));
    m_player->setEngine(std::move(engine));
    imgPlayer->setEnabled(true);
}

} // namespace tamsel
