#include "app/uMain.h"

#include "app/RecentFiles.h"
#include "app/TamselApplication.h"
#include "app/uOpenFile.h"
#include "app/uSplash.h"
#include "document/Logs.h"
#include "document/ProjectError.h"
#include "document/TreeCodec.h"
#include "document/Values.h"
#include "manuscript/NodeViews.h"
#include "manuscript/ProjectTree.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "progress/ProjectStatistics.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVersionNumber>

// The library's resources (the icon) are not pulled in by the linker on their own.
static void initAppResources() {
    Q_INIT_RESOURCE(app);
}

namespace tamsel {

namespace {
const QString kTitle = QStringLiteral("Tamsel DUZU");
const QString kProjectFilter = QStringLiteral("Tamsel DUZU Project (*.taDOC)");

// Four numbers, as a file version is shown.
QString fourPartVersion() {
    const QVersionNumber v = QVersionNumber::fromString(QStringLiteral(TAMSEL_VERSION));
    return QStringLiteral("%1.%2.%3.%4")
        .arg(v.majorVersion())
        .arg(v.minorVersion())
        .arg(v.microVersion())
        .arg(v.segmentCount() > 3 ? v.segmentAt(3) : 0);
}
} // namespace

TfrmMain::TfrmMain(const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent), m_arguments(arguments) {
    initAppResources();
    buildUi();
    FormCreate();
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

    ShowSplashStatus(QStringLiteral("Loading Settings, and creating profiles"));
    CurrentVersion = fourPartVersion();
    sbarPanel(3)->setText(CurrentVersion);

    nbPartChapterScene->setCurrentIndex(0);

    m_profile = ProfilePaths::locate();
    if (PrepareProfile(m_profile))
        ShowSplashStatus(QStringLiteral("New Profile Created For User\n\r") + m_profile.ProfileFolder);

    StartupPending = true;
    readSettings();

    ShowSplashStatus(QStringLiteral("Final Initialiation"));
    SplashForm->hide();

    // No audio engine yet: the player stays out of sight.
    imgPlayer->setVisible(false);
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
            Dialogs().question(this, kTitle,
                               QStringLiteral("Would you load previously worked on project?")) ==
                DialogService::Answer::Yes)
            LoadProject(LastProjectFile);
    } else if (m_arguments.size() == 1) {
        LoadProject(m_arguments.first());
    }
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    try {
        if (!FormCloseQuery()) {
            event->ignore(); // the writer cancelled the save dialog
            return;
        }
    } catch (...) {
        // The closing save failed: staying open is the only way not to lose the work.
        ShowCurrentException();
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool TfrmMain::FormCloseQuery() {
    // Asked before the log entry is added: that entry alone is no work worth a question.
    const bool untitledWork = UntitledHoldsWork();
    AddLogEntry(m_doc, GetWindowsUserName(), DayStartWords, Now(), projectWords(),
                QStringLiteral("File Closing"));
    if (ProjectFileName().isEmpty() && !untitledWork) return true;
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
    if (!ProjectFileName().isEmpty())
        ini.writeString(QStringLiteral("Files"), QStringLiteral("LastProj"), ProjectFileName().left(255));
    // Reported, but the window still closes: only the layout and last project are lost.
    if (!ini.commit())
        Dialogs().error(
            this,
            QStringLiteral("Could not save the settings to %1: %2").arg(ini.fileName(), ini.errorString()));
    delete SplashForm;
    SplashForm = nullptr;
}

bool TfrmMain::AskSaveFirst() {
    if (ProjectFileName().isEmpty() && !UntitledHoldsWork()) return true;
    if (Dialogs().question(this, kTitle, QStringLiteral("Would you like to save first?")) !=
        DialogService::Answer::Yes)
        return true;
    if (!ProjectFileName().isEmpty()) {
        SaveProject(ProjectFileName());
        return true;
    }
    const QString path = askSavePath();
    if (path.isEmpty()) return false;
    SaveProject(path);
    return true;
}

bool TfrmMain::UntitledHoldsWork() const {
    if (!ProjectFileName().isEmpty()) return false;
    if (tvProject->topLevelItemCount() > 0) return true;
    // Records that every document gains by being saved or closed are not the writer's work.
    static const QStringList bookkeeping = {QStringLiteral("Index"), QStringLiteral("Logs"),
                                            QStringLiteral("Tree"), QStringLiteral("Playlist")};
    for (const auto& record : m_doc.ProjectRoot().children())
        if (!bookkeeping.contains(record->name())) return true;
    return false;
}

QString TfrmMain::SaveRecoveryCopy() {
    const QDateTime now = Now();
    const QString name =
        QStringLiteral("Untitled %1.taDOC").arg(now.toString(QStringLiteral("yyyy-MM-dd HHmm")));
    QDir folder(m_profile.BlackBoxFolder);
    const QString path = folder.filePath(name);
    m_saving = true;
    const auto done = qScopeGuard([this] { m_saving = false; });
    ProjectDocument::SaveExtras extras = prepareSave();
    m_doc.saveCopy(path, extras);
    // Oldest first by name: the names carry the time, so this is also their age order.
    QStringList copies;
    static const QRegularExpression recoveryName(
        QStringLiteral(R"(^Untitled \d{4}-\d\d-\d\d \d{4}\.taDOC$)"));
    for (const QString& file : folder.entryList(QDir::Files, QDir::Name))
        if (recoveryName.match(file).hasMatch()) copies << file;
    while (copies.size() > kRecoveryCopies)
        folder.remove(copies.takeFirst());
    return path;
}

QString TfrmMain::askSavePath() {
    return Dialogs().saveFile(this, QStringLiteral("Save Project"), kProjectFilter, QStringLiteral("taDOC"));
}

void TfrmMain::AddRecentFile(const QString& path) {
    tamsel::AddRecentFile(m_profile.settingsFile(), path);
}

void TfrmMain::addViewFlusher(std::function<void()> flush) {
    m_viewFlushers.append(std::move(flush));
}

void TfrmMain::flushOpenViews() {
    for (const auto& flush : m_viewFlushers) {
        try {
            flush();
        } catch (...) {
            Dialogs().message(this, QStringLiteral("Error grabbing Node to save"));
        }
    }
}

qint64 TfrmMain::projectWords() const {
    return GetProjectTotals(m_doc, CollectTreeNodes(*tvProject)).words;
}

void TfrmMain::setProjectCaption() {
    const QString name = QFileInfo(ProjectFileName()).fileName();
    // Only the caption: an application display name would be appended by the platform to
    // this window's title and to every dialog's.
    setWindowTitle(QStringLiteral("[") + name + QStringLiteral("] - ") + kTitle);
    tmrSlowUpdateTimer(); // the file name in the status bar at once, not a second later
}

ProjectDocument::SaveExtras TfrmMain::prepareSave() {
    flushOpenViews();
    SaveTree(*tvProject, m_doc);
    ProjectDocument::SaveExtras extras;
    extras.day = Now().date();
    extras.dayStartWords = DayStartWords;
    extras.wordGoal = WordGoal;
    extras.playlist = PlaylistLines;
    return extras;
}

bool TfrmMain::SaveProject(const QString& path) {
    // A modal message inside a save or a load runs an event loop; an auto-save tick must not
    // start a second save from there, nor write a half-loaded project.
    if (m_saving || m_loading) return false;
    m_saving = true;
    const auto done = qScopeGuard([this] { m_saving = false; });

    ProjectDocument::SaveExtras extras = prepareSave();
    extras.blackBoxFolder = m_profile.BlackBoxFolder;
    const ProjectDocument::SaveOutcome outcome = m_doc.save(QFileInfo(path).absoluteFilePath(), extras);
    if (!outcome.backupError.isEmpty()) ShowSubtleMessage(outcome.backupError);
    setProjectCaption();
    AddRecentFile(ProjectFileName());
    return true;
}

void TfrmMain::LoadProject(const QString& path) {
    const QString fullPath = QFileInfo(path).absoluteFilePath();
    // Everything that can fail is read before the open project is touched, so a damaged file
    // leaves the previous project (and its file name) in place and can never become the target
    // of a save.
    ProjectDocument fresh;
    fresh.load(fullPath);
    if (const XmlElement* tree = fresh.record(u"Tree")) ReadTreeElement(*tree, QStringLiteral("Tree"));

    // From the swap until every session value belongs to the new project, nothing may save:
    // the tree's "Error with file" box runs an event loop where the auto-save can tick.
    m_loading = true;
    const auto loaded = qScopeGuard([this] { m_loading = false; });
    nbEditors->setCurrentIndex(0);
    btnProject->setChecked(true);
    nbPartChapterScene->setCurrentIndex(0);
    m_nodeViews->clear(); // the nodes it knew go with the old tree
    m_doc = std::move(fresh);
    DayCountDate = m_doc.hasDayCount ? m_doc.dayCountDate : QDate();
    PlaylistLines = Base64ElementToLines(m_doc.record(u"Playlist"));
    if (m_doc.goalWords) WordGoal = *m_doc.goalWords;
    LoadTree(*tvProject, m_doc);
    setProjectCaption();
    AddRecentFile(fullPath);

    const qint64 words = projectWords();
    DayStartWords = m_doc.hasDayCount && DayCountDate.isValid() ? m_doc.dayCountWords : words;
    GoalReached = words >= WordGoal;
    SessionStartWords = words;
    AddLogEntry(m_doc, GetWindowsUserName(), DayStartWords, Now(), words, QStringLiteral("File Opened"));
    emit projectLoaded();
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

void TfrmMain::btnSaveMouseDown() {
    // The save-as window opens right under the Save button.
    emit saveAsRequested(btnSave->mapToGlobal(QPoint(0, btnSave->height())));
}

void TfrmMain::btnProjectClick(int tag) {
    if (QAbstractButton* button = sectionButtons->button(tag)) button->setChecked(true);
    nbEditors->setCurrentIndex(tag);
}

} // namespace tamsel
