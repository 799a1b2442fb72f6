// Drives the real main window offscreen with a temporary profile and scripted dialogs.

#include "app/RecentFiles.h"
#include "app/TamselApplication.h"
#include "app/uMain.h"
#include "app/uOpenFile.h"
#include "document/Logs.h"
#include "document/ProjectError.h"
#include "document/TreeCodec.h"
#include "document/Values.h"
#include "manuscript/NodeViews.h"
#include "manuscript/ScenePage.h"
#include "manuscript/TMyTreeNode.h"
#include "platform/HeaderBar.h"
#include "platform/ImageTreeWidget.h"
#include "platform/IniFile.h"
#include "platform/RichEdit.h"
#include "session/Profile.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace tamsel;
using namespace tamsel::test;
using Answer = DialogService::Answer;

namespace {

// Two scenes of 1200 and 300 words under one chapter of one part, a day record, a goal and a
// playlist of two lines.
QByteArray novelXml(const QString& day = QString()) {
    // A null day, the default, leaves out the DayCount element entirely, so the project has no day
    // record; any non-null string, even an empty one, adds a record with a count of 500.
    QByteArray dayCount;
    if (!day.isNull()) dayCount = "<DayCount Day=\"" + day.toUtf8() + "\" Count=\"500\"/>";
    // The raw string is cut in two so that the optional DayCount element lands inside Index, just
    // before Goals. The word counts add up to 1500 (1200 + 300) against a goal of 1000, and the
    // times add up to 65 seconds; later checks rely on these figures.
    return R"(<TamselDUZU>
<Index HighPart="4" HighChapter="0" HighScene="0" HighCharacter="0" HighLocation="0" HighItem="0">)" +
           dayCount + R"(<Goals Count="1000"/></Index>
<Tree><Settings Count="4"/>
<Tree0 Text="Part One" Level="0" StateIndex="1" IconIndex="0"/><StateIndex0 StateIDX="-1"/>
<Tree1 Text="The Letter" Level="1" StateIndex="2" IconIndex="1" Owner="1"/><StateIndex1 StateIDX="-1"/>
<Tree2 Text="Arrival" Level="2" StateIndex="3" IconIndex="3" Owner="2"/><StateIndex2 StateIDX="-1"/>
<Tree3 Text="Harbour" Level="2" StateIndex="4" IconIndex="3" Owner="2"/><StateIndex3 StateIDX="-1"/>
</Tree>
<Scene3><Stats WordCount="1200" Time="60"/></Scene3>
<Scene4><Stats WordCount="300" Time="5"/></Scene4>
<Playlist>L211c2ljL2EubXAzDQovbXVzaWMvYi5tcDMNCg==</Playlist>
</TamselDUZU>)";
}

// A file that is missing or cannot be opened reads as an empty array, so comparing against an
// empty result also covers "no file".
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Each test function gets a new temporary profile, a new queue of scripted dialog answers and a
// new projects folder from init, and loses all three in cleanup. So no settings, recent files or
// BlackBox copies carry over from one test to the next.
class TestShell : public QObject {
    Q_OBJECT
  public:
    // Temporary user profile that holds the settings file and the folders the main window prepares
    // on a first run.
    std::unique_ptr<TempProfile> profile;
    // Queue of answers handed out in order to the dialogs the window opens, plus a record of each
    // dialog's text in "kind: text" form.
    std::unique_ptr<ScriptedDialogs> dialogs;
    // Scratch folder for the project files the tests create; it is separate from the profile.
    std::unique_ptr<QTemporaryDir> projects;

    QString settingsPath() const { return profile->file("TamselDUZU.settings"); }
    // The file is written through WriteProjectFile, so it is a real project file built from the
    // given XML. By default it is the two-scene novel.
    QString novel(const QString& name, const QByteArray& xml = novelXml()) {
        return WriteProjectFile(projects->filePath(name), xml);
    }
    // A file that is not a project file.
    QString writeRaw(const QString& name, const QByteArray& bytes) {
        // The bytes go to disk unchanged, so the window's loader sees them exactly as given, with
        // no project packing.
        const QString path = projects->filePath(name);
        QFile f(path);
        // A short write stops the whole run, because later checks would otherwise compare against
        // a half-written file.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    // The Open command with the file typed into the Open window.
    static void openThroughCommand(TfrmMain& w, const QString& path) {
        // The zero-delay timer is queued before the command runs. The Open window is modal, so the
        // timer fires inside that window's own event loop, where it fills in the name and presses
        // the button. trigger() only returns once this has happened.
        QTimer::singleShot(0, &w, [path] {
            auto* dialog = qobject_cast<TfrmOpenFile*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->feOpenFilename->setText(path);
            dialog->BitBtn1->click();
        });
        // The command is triggered through the action rather than a method call, so the same path
        // as a menu or shortcut is taken.
        Child<QAction>(w, "actOpen")->trigger();
    }
    void writeSettings(const QByteArray& text) {
        // The file is truncated and rewritten, so each call replaces every setting rather than
        // merging with earlier ones.
        QFile f(settingsPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

  private slots:
    // Runs before every test function, and before every data row, so each row starts from a
    // first-run profile with no settings file.
    void init() {
        profile = std::make_unique<TempProfile>();
        dialogs = std::make_unique<ScriptedDialogs>();
        projects = std::make_unique<QTemporaryDir>();
    }
    void cleanup() {
        // Every answer scripted by a test must have been asked for. An answer left over means a
        // dialog the test expected never appeared.
        QVERIFY2(dialogs->answers.isEmpty(), "a scripted answer was not used");
        dialogs.reset();
        profile.reset();
        projects.reset();
    }

    void firstRunCreatesProfileAndCloseRewritesSettings();
    void firstRunOnFullDiskReportsAndKeepsFiles();
    void closingReportsUnwritableSettings();
    void secondRunRestoresLayout_data();
    void secondRunRestoresLayout();
    void startupArguments_data();
    void startupArguments();
    void closingWithProjectAsksAndRemembersIt_data();
    void closingWithProjectAsksAndRemembersIt();
    void failedClosingSaveKeepsWindowOpen();
    void closingWaitsForARunningSave();
    void recentFilesIgnoreCaseAndDropVanishedFiles();
    void recentFilesOnFullDiskAreReportedAndKept();
    void openDialogAndOpenCommand();
    void saveCommandAsksForNameOnlyWithoutFile();
    void saveReportsUnflushableViewAndContinues();
    void loadRestoresDayGoalPlaylistAndLogs();
    void autoSave();
    void twoSubtleMessagesKeepFirstDeadline();
    void failedLoadNeverOverwritesDamagedFile_data();
    void failedLoadNeverOverwritesDamagedFile();
    void loadErrorReachesErrorDialog();
    void slowUpdateFillsStatusAndHeaders();
    void progressHeaderFollowsLoadsShownNodesAndClicks();
    void ribbonTabsSectionsAndHints();
    void untitledWorkIsOfferedForSaving_data();
    void untitledWorkIsOfferedForSaving();
    void autoSaveKeepsRecoveryCopiesOfUntitledWork();
    void autoSaveMessageOnlyAfterAWrite();
    void autoSaveNeverWritesDuringLoad();
    void handlerErrorsReachErrorDialog();
};

namespace {
// Adds one top-level node to the project tree of a window with no file, so the window has untitled
// work that it should offer to save.
void addPart(TfrmMain& w, const QString& title = QStringLiteral("Part One")) {
    TMyTreeNode::append(*Child<ImageTreeWidget>(w, "tvProject"), nullptr, title, 1, 0, -1);
}
QStringList treeTexts(const ProjectDocument& doc) {
    QStringList texts;
    // The texts come back in the order in which the Tree record stores its nodes.
    for (const TreeNodeRecord& node : ReadTreeElement(*doc.record(u"Tree"), QStringLiteral("Tree")))
        texts << node.text;
    return texts;
}
} // namespace

void TestShell::firstRunCreatesProfileAndCloseRewritesSettings() {
    // No settings file exists yet, so constructing the window is a first run that creates the
    // profile folders and copies the shipped tip file.
    TfrmMain w({});
    for (const char* folder :
         {"", "Templates", "Boiler", "XtraTemplates", "BlackBox", "Tips", "Tutorials", "Themes"})
        QVERIFY2(QFileInfo(profile->file(folder)).isDir(), folder);
    // On a first run the settings file holds only a bare Header section with CRLF line ends; the
    // close below replaces it.
    QCOMPARE(readFile(settingsPath()), QByteArray("[Header]\r\n"));
    const QByteArray tip = readFile(profile->file("Tips/TamselDUZU.tip"));
    QVERIFY(!tip.isEmpty());
    // The tip file in the profile must match the shipped copy byte for byte.
    QCOMPARE(tip, readFile(TAMSEL_DATA_SOURCE "/TamselDUZU.tip"));
    // The first-run defaults are a 1058 by 819 window at 313, 116; the settings written on close
    // must report the same numbers.
    QCOMPARE(w.size(), QSize(1058, 819));
    QCOMPARE(w.pos(), QPoint(313, 116));
    QCOMPARE(w.windowTitle(), QStringLiteral("Tamsel DUZU"));
    // The fourth status panel shows the build version with ".0" appended.
    QCOMPARE(w.sbarPanel(3)->text(), QStringLiteral(TAMSEL_VERSION ".0"));

    w.FormShow(); // no last project: nothing asked
    w.show();
    w.close(); // no project open: no save question
    const QByteArray written = readFile(settingsPath());
    QVERIFY2(!written.contains("[Header]"), written);
    IniFile ini(settingsPath());
    QCOMPARE(ini.readInteger("Layout", "State", -1), 0);
    QCOMPARE(ini.readInteger("Layout", "Width", 0), 1058);
    QCOMPARE(ini.readInteger("Layout", "Height", 0), 819);
    QCOMPARE(ini.readInteger("Layout", "Top", 0), 116);
    QCOMPARE(ini.readInteger("Layout", "Left", 0), 313);
    QCOMPARE(ini.readString("General", "Random"), QStringLiteral("0"));
    QCOMPARE(ini.readInteger("Zoom", "CurrentZoom", 0), 100);
    // Nothing was opened or saved, so the close must not write a Files section at all.
    QVERIFY(!ini.sectionExists("Files"));
}

void TestShell::firstRunOnFullDiskReportsAndKeepsFiles() {
    // The profile is located and the tip file seeded before any window exists. The start is still
    // a first run, because no settings file has been written.
    const ProfilePaths paths = ProfilePaths::locate();
    QVERIFY(QDir().mkpath(paths.TipsFolder));
    const QString tips = paths.TipsFolder + "TamselDUZU.tip";
    QFile old(tips);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("my own tips") == 11);
    old.close();
    {
        // While this guard is in scope, writes under the profile are expected to fail with "File
        // too large". Constructing the window inside the block runs the first-run preparation
        // against that failure.
        FullDisk full(paths.ProfileFolder);
        TfrmMain w({}); // a first run: the profile is prepared
    }
    // The tip copy and the settings file both fail, yet a single error message must name both
    // paths.
    QCOMPARE(dialogs->asked.size(), 1); // one message for everything that failed
    for (const QString& file : {tips, paths.settingsFile()})
        QVERIFY2(dialogs->asked[0].startsWith("error: ") && dialogs->asked[0].contains(file),
                 qPrintable(dialogs->asked[0]));
    QVERIFY2(dialogs->asked[0].contains("File too large"), qPrintable(dialogs->asked[0]));
    // The tip file that was already there is neither truncated nor replaced when its copy fails.
    QCOMPARE(readFile(tips), QByteArray("my own tips"));
    QVERIFY(
        !QFile::exists(paths.settingsFile())); // no empty settings file: the next start is a first run again
}

void TestShell::closingReportsUnwritableSettings() {
    // A settings file is already present, so the start is not a first run and the close has
    // something to rewrite.
    writeSettings("[Layout]\r\nState=0\r\nWidth=900\r\n");
    const QByteArray before = readFile(settingsPath());
    TfrmMain w({});
    w.FormShow();
    w.show();
    {
        // Only the close runs while the disk is full, so every failure comes from saving the
        // settings.
        FullDisk full(profile->path());
        w.close();
    }
    // A settings file that cannot be written is reported, but the window still closes.
    QVERIFY(!w.isVisible()); // the close goes on
    QCOMPARE(dialogs->asked.size(), 1);
    QVERIFY2(dialogs->asked[0].startsWith("error: Could not save the settings to " + settingsPath()) &&
                 dialogs->asked[0].contains("File too large"),
             qPrintable(dialogs->asked[0]));
    // The failed rewrite leaves the earlier settings exactly as they were, not emptied or cut
    // short.
    QCOMPARE(readFile(settingsPath()), before);
}

void TestShell::secondRunRestoresLayout_data() {
    QTest::addColumn<int>("state");
    QTest::newRow("normal") << 0;
    QTest::newRow("maximised") << 1;
}

void TestShell::secondRunRestoresLayout() {
    QFETCH(int, state);
    // The Templates folder is made and then removed again, so the check below proves that a second
    // run does not recreate it.
    QDir().mkpath(profile->file("Templates"));
    // The settings name a last project that does not exist, together with zoom 150 and Random=1.
    // All of these must survive both the start and the close.
    writeSettings(
        "[Layout]\r\nTop=40\r\nLeft=50\r\nWidth=900\r\nHeight=600\r\nState=" + QByteArray::number(state) +
        "\r\n[Files]\r\nLastProj=" + profile->file("gone.taDOC").toUtf8() +
        "\r\n[Zoom]\r\nCurrentZoom=150\r\n[General]\r\nRandom=1\r\n");
    QDir(profile->file("Templates")).removeRecursively();
    TfrmMain w({});
    // Not a first run: only the Blackbox folder is made again.
    QVERIFY(QFileInfo(profile->file("BlackBox")).isDir());
    QVERIFY(!QFileInfo::exists(profile->file("Templates")));
    // The zoom comes from the settings and not from the first-run default of 100.
    QCOMPARE(w.currentZoom(), 150);
    QCOMPARE(w.isMaximized(), state == 1);
    // A maximised window has no meaningful normal geometry to compare, so size and position are
    // checked only in the normal state.
    if (state == 0) {
        QCOMPARE(w.size(), QSize(900, 600));
        QCOMPARE(w.pos(), QPoint(50, 40));
    }
    // The last project is missing, so FormShow must not ask whether to load it.
    w.FormShow(); // the last project is gone: no question
    w.show();
    w.close();
    IniFile ini(settingsPath());
    QCOMPARE(ini.readInteger("Layout", "State", -1), state);
    QCOMPARE(ini.readInteger("Layout", "Width", 0), 900);
    QCOMPARE(ini.readInteger("Layout", "Height", 0), 600);
    // The entry for the missing last project is written back unchanged rather than dropped.
    QCOMPARE(ini.readString("Files", "LastProj"), profile->file("gone.taDOC"));
    QCOMPARE(ini.readInteger("Zoom", "CurrentZoom", 0), 150);
    QVERIFY(ini.readBool("General", "Random", false));
}

void TestShell::startupArguments_data() {
    // Each row gives the startup arguments as letters. The test maps them to two real files, and A
    // is also written as the last project.
    QTest::addColumn<QStringList>("args"); // "A", "B" stand for two project files
    QTest::addColumn<bool>("lastExists");
    QTest::addColumn<int>("answer");         // -1: no question expected
    QTest::addColumn<QString>("expectOpen"); // "", "A" or "B"
    QTest::newRow("no argument, Yes") << QStringList{} << true << int(Answer::Yes) << "A";
    QTest::newRow("no argument, No") << QStringList{} << true << int(Answer::No) << "";
    QTest::newRow("no argument, last project gone") << QStringList{} << false << -1 << "";
    QTest::newRow("one argument") << QStringList{"B"} << true << -1 << "B";
    // Two arguments make the window open neither project and ask nothing.
    QTest::newRow("two arguments") << QStringList{"A", "B"} << true << -1 << "";
}

void TestShell::startupArguments() {
    QFETCH(QStringList, args);
    QFETCH(bool, lastExists);
    QFETCH(int, answer);
    QFETCH(QString, expectOpen);
    const QMap<QString, QString> files{{"A", novel("A.taDOC")}, {"B", novel("B.taDOC")}};
    // Removing A makes the remembered last project vanish, which must stop the question from being
    // asked.
    if (!lastExists) QFile::remove(files["A"]);
    writeSettings("[Files]\r\nLastProj=" + files["A"].toUtf8() + "\r\n");
    QStringList paths;
    for (const QString& a : args)
        paths << files[a];
    // An answer is queued only when the row expects a question, so cleanup can detect a question
    // that never came.
    if (answer >= 0) dialogs->answers << QVariant::fromValue(Answer(answer));

    TfrmMain w(paths);
    w.FormShow();
    // A second FormShow must neither ask again nor reload the project.
    w.FormShow(); // later shows do nothing
    QCOMPARE(dialogs->asked,
             answer >= 0 ? QStringList{"question: Tamsel DUZU | Would you load previously worked on project?"}
                         : QStringList{});
    QCOMPARE(w.ProjectFileName(), expectOpen.isEmpty() ? QString() : files[expectOpen]);
    // One top-level node means the novel's "Part One" was loaded into the tree.
    QCOMPARE(Child<ImageTreeWidget>(w, "tvProject")->topLevelItemCount(), expectOpen.isEmpty() ? 0 : 1);
}

void TestShell::closingWithProjectAsksAndRemembersIt_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes saves") << int(Answer::Yes);
    QTest::newRow("No discards") << int(Answer::No);
}

void TestShell::closingWithProjectAsksAndRemembersIt() {
    QFETCH(int, answer);
    const QString path = novel("Novel.taDOC");
    const QByteArray before = readFile(path);
    TfrmMain w({path});
    w.FormShow();
    w.show();
    // The answer is queued after FormShow, so it can only be used by the save question that the
    // close asks.
    dialogs->answers << QVariant::fromValue(Answer(answer));
    w.close();
    QCOMPARE(dialogs->asked, QStringList{"question: Tamsel DUZU | Would you like to save first?"});
    QVERIFY(!w.isVisible());
    if (answer == int(Answer::Yes)) {
        ProjectDocument saved;
        saved.load(path);
        const QStringList log = ReadLogLines(saved);
        // Both log lines written by the window follow the Daily Word Count line; each figure is
        // the novel's total, 1200 + 300 = 1500, because there was no day record and the day starts
        // from that total.
        QCOMPARE(log.size(), 3);
        QVERIFY2(log[0].endsWith("|1500|1500|Daily Word Count"), qPrintable(log[0]));
        QVERIFY2(log[1].endsWith("|1500|File Opened"), qPrintable(log[1]));
        QVERIFY2(log[2].endsWith("|1500|File Closing"), qPrintable(log[2]));
    } else {
        // Answering No must leave the file byte for byte as it was.
        QCOMPARE(readFile(path), before);
    }
    // Whichever answer was given, the open project becomes the last project in the settings.
    QCOMPARE(IniFile(settingsPath()).readString("Files", "LastProj"), path);
}

void TestShell::failedClosingSaveKeepsWindowOpen() {
    QDir(projects->path()).mkdir("sub");
    const QString path = novel("sub/Novel.taDOC");
    TfrmMain w({path});
    w.FormShow();
    w.show();
    // The project's folder is removed after loading, so the save that closing asks for has nowhere
    // to write.
    QVERIFY(QDir(projects->filePath("sub")).removeRecursively()); // the save cannot be written now
    dialogs->answers << QVariant::fromValue(Answer::Yes);
    w.close();
    QCOMPARE(dialogs->asked.size(), 2);
    QVERIFY2(dialogs->asked[1].startsWith("error: "), qPrintable(dialogs->asked[1]));
    // The save failed, so the close is cancelled and the window stays open, which keeps the
    // unsaved work.
    QVERIFY(w.isVisible());
}

void TestShell::closingWaitsForARunningSave() {
    const QString path = projects->filePath("New.taDOC");
    // The first answer is the path for the "save as" dialog. The second answers No to the question
    // that the close asks afterwards.
    dialogs->answers << path << QVariant::fromValue(Answer::No);
    TfrmMain w({});
    w.show();
    addPart(w);
    w.btnSaveClick(); // "save as": the file and its name come from the save thread
    w.close();
    // The close waited for that save: the project had its name, so only the plain question
    // came, and the name went into the settings.
    QCOMPARE(dialogs->asked, (QStringList{"saveFile: Save Project | Tamsel DUZU Project (*.taDOC)",
                                          "question: Tamsel DUZU | Would you like to save first?"}));
    QVERIFY(!w.isVisible());
    QCOMPARE(IniFile(settingsPath()).readString("Files", "LastProj"), path);
    ProjectDocument saved;
    saved.load(path);
    QCOMPARE(treeTexts(saved), QStringList{"Part One"});
    // A successful save also places an identical copy of the file in the profile's BlackBox
    // folder.
    QCOMPARE(readFile(profile->file("BlackBox/New.taDOC")), readFile(path));
}

void TestShell::recentFilesIgnoreCaseAndDropVanishedFiles() {
    // Novel.taDOC and NOVEL.taDOC differ only in letter case, so the recent list must treat them
    // as one entry.
    const QString a = novel("Novel.taDOC"), aUpper = novel("NOVEL.taDOC"), b = novel("Other.taDOC");
    AddRecentFile(settingsPath(), a);
    AddRecentFile(settingsPath(), a);
    AddRecentFile(settingsPath(), aUpper);
    AddRecentFile(settingsPath(), b);
    // The duplicate add and the case-only variant add nothing. The list keeps the first spelling
    // in its first place, followed by b.
    QCOMPARE(ReadRecentFiles(settingsPath()), (QStringList{a, b}));

    // A vanished entry goes when any other project is opened or saved; the order stays.
    const QString c = novel("Third.taDOC");
    // Deleting a before adding c makes a a vanished entry. The add of c drops it and keeps b in
    // front.
    QFile::remove(a);
    AddRecentFile(settingsPath(), c);
    QCOMPARE(ReadRecentFiles(settingsPath()), (QStringList{b, c}));
    IniFile ini(settingsPath());
    // The stored count shrinks to match the two entries, and no numbered key is left over from the
    // longer list.
    QCOMPARE(ini.readInteger("MRU", "Count", 0), 2);
    QVERIFY(!ini.valueExists("MRU", "3"));
}

void TestShell::recentFilesOnFullDiskAreReportedAndKept() {
    const QString a = novel("A.taDOC"), b = novel("B.taDOC");
    AddRecentFile(settingsPath(), a);
    {
        FullDisk full(profile->path());
        // Only the second add runs while the disk is full.
        AddRecentFile(settingsPath(), b);
    }
    QCOMPARE(dialogs->asked.size(), 1);
    QVERIFY2(dialogs->asked[0].startsWith("error: Could not save the recent files to " + settingsPath()),
             qPrintable(dialogs->asked[0]));
    // The failed add is reported, and the list on disk still holds just the first file.
    QCOMPARE(ReadRecentFiles(settingsPath()), QStringList{a});
}

void TestShell::openDialogAndOpenCommand() {
    const QString b = novel("b.taDOC"), a = novel("a.taDOC");
    // b is added before a, so a sorted list is needed to put a first.
    AddRecentFile(settingsPath(), b);
    AddRecentFile(settingsPath(), a);
    {
        TfrmOpenFile dialog(settingsPath());
        QCOMPARE(dialog.lvMRU->topLevelItemCount(), 2);
        QCOMPARE(dialog.lvMRU->topLevelItem(0)->text(0), a); // sorted by text
        // With no current item, a click must leave the file name empty.
        dialog.lvMRUClick();                                 // nothing selected: nothing copied
        QCOMPARE(dialog.fileName(), QString());
        dialog.lvMRU->setCurrentItem(dialog.lvMRU->topLevelItem(1));
        dialog.lvMRUClick();
        QCOMPARE(dialog.fileName(), b);
        dialog.lvMRU->setCurrentItem(dialog.lvMRU->topLevelItem(0));
        // A double-click both copies the name and accepts the dialog.
        dialog.lvMRUDblClick();
        QCOMPARE(dialog.fileName(), a);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    TfrmMain w({});
    // The project is opened through the Open command and its modal window, not through a direct
    // load call.
    openThroughCommand(w, b);
    QCOMPARE(w.ProjectFileName(), b);
    QCOMPARE(w.windowTitle(), QStringLiteral("[b.taDOC] - Tamsel DUZU"));
    QCOMPARE(Child<QAction>(w, "actOpen")->shortcut(), QKeySequence("Ctrl+O"));
    QCOMPARE(Child<QAction>(w, "actSave")->shortcut(), QKeySequence("Ctrl+S"));
}

void TestShell::saveCommandAsksForNameOnlyWithoutFile() {
    TfrmMain w({});
    // An empty string stands for a cancelled save dialog.
    dialogs->answers << QString(); // cancelled
    w.btnSaveClick();
    QCOMPARE(dialogs->asked, QStringList{"saveFile: Save Project | Tamsel DUZU Project (*.taDOC)"});
    QCOMPARE(w.ProjectFileName(), QString());
    // A cancelled save writes nothing into the projects folder.
    QVERIFY(QDir(projects->path()).isEmpty());

    const QString path = projects->filePath("New.taDOC");
    dialogs->answers << path;
    Child<QAction>(w, "actSave")->trigger();
    // The save runs in the background, so the file name, title, BlackBox copy and recent list are
    // checked only after waiting for it.
    w.session().waitForSaves();
    QCOMPARE(w.ProjectFileName(), path);
    QCOMPARE(w.windowTitle(), QStringLiteral("[New.taDOC] - Tamsel DUZU"));
    QCOMPARE(readFile(profile->file("BlackBox/New.taDOC")), readFile(path));
    QCOMPARE(ReadRecentFiles(settingsPath()), QStringList{path});
    ProjectDocument saved;
    saved.load(path);
    QVERIFY(saved.record(u"Tree"));

    // The project now has a file, so saving again writes to it without asking; the count of
    // questions stays at two.
    w.btnSaveClick(); // has a name now: no dialog
    QCOMPARE(dialogs->asked.size(), 2);

    QSignalSpy saveAs(&w, &TfrmMain::saveAsRequested);
    w.show();
    // The right button opens the save pop-up; it is closed unused, as a writer would.
    QTimer::singleShot(0, [] {
        if (QWidget* popup = QApplication::activeModalWidget()) popup->close();
    });
    QTest::mouseClick(Child<QToolButton>(w, "btnSave"), Qt::RightButton);
    QCOMPARE(saveAs.size(), 1);
    // The signal carries the global position of the button's bottom-left corner, which is where
    // the pop-up is placed.
    QCOMPARE(
        saveAs[0][0].toPoint(),
        Child<QToolButton>(w, "btnSave")->mapToGlobal(QPoint(0, Child<QToolButton>(w, "btnSave")->height())));
    QCOMPARE(dialogs->asked.size(), 2); // the right button does not save
}

void TestShell::saveReportsUnflushableViewAndContinues() {
    const QString path = novel("Novel.taDOC");
    TfrmMain w({path});
    w.FormShow();
    bool secondRan = false;
    // The first flusher throws. The save must report it, still run the second flusher and still
    // write the file.
    w.session().addViewFlusher([] { throw ProjectError("view broke"); });
    w.session().addViewFlusher([&] { secondRan = true; });
    // The answer queue is emptied so the save below starts from a clean queue.
    dialogs->answers.clear();
    TestClock clock(QDateTime(QDate(2031, 5, 6), QTime(7, 8, 9)));
    w.session().setClock(clock);
    w.btnSaveClick();
    w.session().waitForSaves();
    QCOMPARE(dialogs->asked, QStringList{"message: Error grabbing Node to save"});
    QVERIFY(secondRan);
    ProjectDocument saved;
    saved.load(path);
    // The saved day date comes from the injected clock, which proves the save went ahead after the
    // error.
    QCOMPARE(saved.dayCountDate, QDate(2031, 5, 6));
}

void TestShell::loadRestoresDayGoalPlaylistAndLogs() {
    // The day record is dated 2024-01-02 with a count of 500, a day that is already past for the
    // window's clock.
    const QString dated = novel("Dated.taDOC", novelXml(FormatDayDate(QDate(2024, 1, 2))));
    TfrmMain w({dated});
    w.FormShow();
    // The stored day is past: it is logged, and today starts from the current total.
    QCOMPARE(w.session().dayCountDate(), w.session().clock().today());
    // The past day is closed, and the new day starts from the current total of 1500 words rather
    // than from 500.
    QCOMPARE(w.session().dayStartWords(), 1500);
    QCOMPARE(w.session().wordGoal(), 1000);
    // The 1500 words already exceed the goal of 1000, so the goal counts as reached as soon as the
    // project loads.
    QVERIFY(w.session().goalReached());
    QCOMPARE(w.session().sessionStartWords(), 1500);
    QCOMPARE(w.session().playlist(), (QStringList{"/music/a.mp3", "/music/b.mp3"}));
    QCOMPARE(Child<ImageTreeWidget>(w, "tvProject")->topLevelItemCount(), 1);
    const QStringList log = ReadLogLines(w.ProjectDoc());
    QCOMPARE(log.size(), 2);
    // The past day is logged with its own count of 500 next to the current total of 1500.
    QVERIFY2(log[0].endsWith("|500|1500|Daily Word Count"), qPrintable(log[0]));
    QVERIFY2(log[1].endsWith("|1500|1500|File Opened"), qPrintable(log[1]));

    // Saved and read back, the playlist survives although no player has touched it.
    w.SaveProject(dated);
    w.session().waitForSaves();
    ProjectDocument saved;
    saved.load(dated);
    QByteArray playlist;
    // The Playlist record is read back as raw bytes to check that both entries survive a save with
    // CRLF line ends.
    Base64ElementToStream(*saved.record(u"Playlist"), playlist);
    QCOMPARE(playlist, QByteArray("/music/a.mp3\r\n/music/b.mp3\r\n"));

    // Without a day record the day starts at the current total.
    w.LoadProject(novel("Undated.taDOC"));
    QCOMPARE(w.session().dayCountDate(), w.session().clock().today());
    QCOMPARE(w.session().dayStartWords(), 1500);
    QVERIFY(ReadLogLines(w.ProjectDoc()).first().endsWith("|1500|1500|Daily Word Count"));
}

void TestShell::autoSave() {
    TfrmMain w({});
    // With no project open, a tick must write nothing and show no message.
    w.tmrAutoSaveTimer();
    QVERIFY(!Child<QWidget>(w, "pnlSubtleMessage")->isVisibleTo(&w));
    QVERIFY(!Child<QTimer>(w, "tmrSubtle")->isActive());
    QVERIFY(QDir(profile->file("BlackBox")).isEmpty());

    const QString path = novel("Novel.taDOC");
    w.LoadProject(path);
    TestClock clock(QDateTime(QDate(2030, 1, 2), QTime(10, 11, 12)));
    w.session().setClock(clock);
    // A tick with a project open saves in the background and stamps the day date from the test
    // clock.
    w.tmrAutoSaveTimer();
    w.session().waitForSaves();
    QVERIFY(Child<QWidget>(w, "pnlSubtleMessage")->isVisibleTo(&w));
    // The message shows the clock's time, 10:11:12, and is displayed only after the wait, once the
    // write has finished.
    QCOMPARE(Child<QLabel>(w, "lblSubtle")->text(), "Auto Saved at " + FormatLongTime(QTime(10, 11, 12)));
    ProjectDocument saved;
    saved.load(path);
    QCOMPARE(saved.dayCountDate, QDate(2030, 1, 2));
    QCOMPARE(readFile(profile->file("BlackBox/Novel.taDOC")), readFile(path));
    // The auto-save runs every 300000 ms, which is five minutes, and keeps running after a tick.
    QCOMPARE(Child<QTimer>(w, "tmrAutoSave")->interval(), 300000);
    QVERIFY(Child<QTimer>(w, "tmrAutoSave")->isActive());
}

void TestShell::twoSubtleMessagesKeepFirstDeadline() {
    TfrmMain w({});
    QVERIFY(!Child<QWidget>(w, "pnlSubtleMessage")->isVisibleTo(&w));
    w.ShowSubtleMessage("first");
    // 120 ms pass between the two messages, so a timer restarted by the second one would have
    // close to the full 15000 ms left.
    QTest::qWait(120);
    w.ShowSubtleMessage("second");
    QCOMPARE(Child<QLabel>(w, "lblSubtle")->text(), QStringLiteral("second"));
    QVERIFY(Child<QTimer>(w, "tmrSubtle")->isActive());
    // Still counting from the first message, not restarted by the second.
    QVERIFY2(Child<QTimer>(w, "tmrSubtle")->remainingTime() <= 15000 - 100,
             qPrintable(QString::number(Child<QTimer>(w, "tmrSubtle")->remainingTime())));

    // Clicking the label only hides the panel. The timer's own timeout is what stops the
    // countdown.
    w.lblSubtleClick(); // hides at once; the timer keeps running
    QVERIFY(!Child<QWidget>(w, "pnlSubtleMessage")->isVisibleTo(&w));
    QVERIFY(Child<QTimer>(w, "tmrSubtle")->isActive());
    w.tmrSubtleTimer();
    QVERIFY(!Child<QTimer>(w, "tmrSubtle")->isActive());

    w.ShowSubtleMessage("third");
    // A message shown and then timed out hides the panel again.
    w.tmrSubtleTimer();
    QVERIFY(!Child<QWidget>(w, "pnlSubtleMessage")->isVisibleTo(&w));
}

void TestShell::failedLoadNeverOverwritesDamagedFile_data() {
    QTest::addColumn<bool>("previousOpen");
    QTest::addColumn<QByteArray>("damage"); // "garbage": not a zlib stream; otherwise XML to pack
    // Level is not a number, so the tree cannot be read.
    const QByteArray badTree =
        R"(<TamselDUZU><Index HighPart="1" HighChapter="0" HighScene="0" HighCharacter="0"
        HighLocation="0" HighItem="0"/><Tree><Settings Count="1"/><Tree0 Text="x" Level="one" StateIndex="1"
        IconIndex="0"/></Tree></TamselDUZU>)";
    // The Index element is missing while the tree is otherwise valid.
    const QByteArray noIndex = "<TamselDUZU><Tree><Settings Count=\"0\"/></Tree></TamselDUZU>";
    QTest::newRow("garbage, nothing open") << false << QByteArray("garbage");
    QTest::newRow("garbage, project open") << true << QByteArray("garbage");
    QTest::newRow("unreadable tree, nothing open") << false << badTree;
    QTest::newRow("unreadable tree, project open") << true << badTree;
    QTest::newRow("no index, project open") << true << noIndex;
}

void TestShell::failedLoadNeverOverwritesDamagedFile() {
    QFETCH(bool, previousOpen);
    QFETCH(QByteArray, damage);
    const QString damaged = projects->filePath("Damaged.taDOC");
    if (damage == "garbage") {
        QFile f(damaged);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("this is not a project\n");
    } else {
        // Every non-garbage damage is packed as a real project file, so loading fails in parsing
        // and not when reading the file's format.
        WriteProjectFile(damaged, damage);
    }
    const QByteArray damagedBytes = readFile(damaged);
    const QString previous = previousOpen ? novel("Novel.taDOC") : QString();

    TfrmMain w({});
    if (previousOpen) w.LoadProject(previous);
    const QString caption = w.windowTitle();
    const int records = int(w.ProjectDoc().recordCount());

    // The failed load must leave the window's file name, title, tree and document records exactly
    // as they were before it.
    QVERIFY_THROWS_EXCEPTION(ProjectError, w.LoadProject(damaged));
    QCOMPARE(w.ProjectFileName(), previous);
    QCOMPARE(w.windowTitle(), caption);
    QCOMPARE(Child<ImageTreeWidget>(w, "tvProject")->topLevelItemCount(), previousOpen ? 1 : 0);
    QCOMPARE(int(w.ProjectDoc().recordCount()), records);
    // A project that failed to load never enters the recent files list.
    QVERIFY(!ReadRecentFiles(settingsPath()).contains(damaged));

    // Both the auto-save tick and the Save command must not write to the damaged file, nor make a
    // BlackBox copy of it.
    w.tmrAutoSaveTimer();
    // With nothing open the project is untitled, so Save opens the save dialog. Cancelling it
    // keeps the damaged file's name from ever being used.
    if (!previousOpen) dialogs->answers << QString(); // the save dialog is cancelled
    w.btnSaveClick();
    w.session().waitForSaves();
    if (!previousOpen)
        QCOMPARE(dialogs->asked.last(), "saveFile: Save Project | Tamsel DUZU Project (*.taDOC)");
    QCOMPARE(readFile(damaged), damagedBytes);
    QVERIFY(!QFileInfo::exists(profile->file("BlackBox/Damaged.taDOC")));

    if (previousOpen) { // the previous project is still whole and usable
        TfrmMain again({});
        again.LoadProject(previous);
        // A new window reloads the previous project: part, then chapter, which still holds both
        // scenes.
        QCOMPARE(Child<ImageTreeWidget>(again, "tvProject")->topLevelItem(0)->child(0)->childCount(), 2);
    }
}

void TestShell::loadErrorReachesErrorDialog() {
    // The bytes are not a readable project, so the start-up load of this file must fail.
    const QString damaged = writeRaw("Broken.taDOC", "\x78\x9c broken");
    TfrmMain w({damaged});
    w.show(); // the start-up load runs from the event loop, where errors reach the dialog
    // The error comes from the event loop after show, so the test waits for it instead of checking
    // at once.
    QTRY_COMPARE(dialogs->asked.size(), 1);
    QVERIFY2(dialogs->asked[0].startsWith("error: ") && dialogs->asked[0].contains("Broken.taDOC"),
             qPrintable(dialogs->asked[0]));
    // The window stays usable with no project after the failed start-up load.
    QVERIFY(w.isVisible());
    QCOMPARE(w.ProjectFileName(), QString());
}

void TestShell::progressHeaderFollowsLoadsShownNodesAndClicks() {
    TestClock clock(QDateTime(QDate(2030, 7, 8), QTime(21, 22, 23)));
    // The window takes the test clock from its constructor, so the session time shown below is
    // measured from it.
    TfrmMain w({}, clock);
    auto* header = Child<QHeaderView>(w, "hcGen");
    auto* timer = Child<QTimer>(w, "tmrREallySlowUpdate");
    QVERIFY(!timer->isActive());
    QCOMPARE(HeaderText(header, 0), QStringLiteral("Total WC"));

    w.LoadProject(novel("Novel.taDOC"));
    // Loading a project starts the header refresh at 2500 ms; before that the header shows only
    // its plain caption.
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 2500);
    // The 1500-word total is above the 1000-word goal, so the header reports the goal as complete.
    QCOMPARE(HeaderText(header, 0), QStringLiteral("Total Words (1,500) - Goal Complete"));
    QCOMPARE(HeaderText(header, 1), QStringLiteral("Daily WC (0)"));
    // 60 + 5 seconds from the two scenes' stored times shows as 00:01:05.
    QCOMPARE(HeaderText(header, 3), QStringLiteral("00 - 00:01:05"));

    // Words written elsewhere show as soon as a node is shown.
    w.ProjectDoc().putRecord(ElementFromXml(R"(<Scene4><Stats WordCount="340" Time="5"/></Scene4>)"));
    auto* tree = Child<ImageTreeWidget>(w, "tvProject");
    tree->setCurrentItem(tree->topLevelItem(0)->child(0)->child(0));
    // Showing a node rereads the counts: the daily and session figures are both 1540 - 1500 = 40.
    w.nodeViews()->tvProjectClick();
    QCOMPARE(HeaderText(header, 1), QStringLiteral("Daily WC (40)"));
    QCOMPARE(HeaderText(header, 2), QStringLiteral("Session WC (40)"));

    // Clicking the session section resets only the session count; the daily count stays at 40.
    emit header->sectionClicked(2);
    QCOMPARE(HeaderText(header, 2), QStringLiteral("Session WC (0)"));
    QCOMPARE(HeaderText(header, 1), QStringLiteral("Daily WC (40)"));

    dialogs->answers << QString("Harbour scene drafted");
    Child<QToolButton>(w, "btnLogEntry")->click();
    QCOMPARE(dialogs->asked, QStringList{"lineOfText: Log Entry | "});
    // The log entry records the day's start of 1500 and the current total of 1540, followed by the
    // typed text.
    QVERIFY(ReadLogLines(w.ProjectDoc()).last().endsWith("|1500|1540|Harbour scene drafted"));
}

void TestShell::slowUpdateFillsStatusAndHeaders() {
    const QDateTime now(QDate(2030, 7, 8), QTime(21, 22, 23));
    TestClock clock(now);
    TfrmMain w({}, clock);
    // The first flag shows as Caps in the scene header and the second as Num, as the checks below
    // show.
    LockKeys keys{true, false};
    w.setLockKeySource([&keys] { return keys; });
    // With no project and no editor, the tick fills in only the date, time, user name and key
    // states, and the scene timer button stays disabled.
    w.tmrSlowUpdateTimer(); // no project, no editor
    QCOMPARE(w.sbarPanel(0)->text(), FormatDayDate(now.date()));
    QCOMPARE(w.sbarPanel(1)->text(), FormatLongTime(now.time()));
    QCOMPARE(w.sbarPanel(4)->text(), QString());
    QCOMPARE(HeaderText(Child<QHeaderView>(w, "hcGen"), 4), GetWindowsUserName());
    QCOMPARE(HeaderText(Child<QHeaderView>(w, "hcScene"), 3), QStringLiteral("Ins"));
    QCOMPARE(HeaderText(Child<QHeaderView>(w, "hcScene"), 5), QStringLiteral("Caps"));
    QCOMPARE(HeaderText(Child<QHeaderView>(w, "hcScene"), 4), QString());
    QVERIFY(!Child<QToolButton>(w, "btnTimer2")->isEnabled());
    // The button's checked state follows whether the scene timer is running.
    QCOMPARE(Child<QToolButton>(w, "btnTimer2")->isChecked(), Child<QTimer>(w, "tmrScene")->isActive());

    keys = {false, true};
    const QString path = novel("Novel.taDOC");
    w.LoadProject(path);
    auto* tree = Child<ImageTreeWidget>(w, "tvProject");
    tree->setCurrentItem(tree->topLevelItem(0)->child(0)->child(0));
    // Clicking the scene shows its page; its editor is then made active and put in overwrite mode.
    w.nodeViews()->tvProjectClick(); // the scene page is shown
    RichEdit* editor = w.nodeViews()->scenePage()->reEdit;
    w.nodeViews()->setActiveEditor(editor);
    editor->setOverwriteMode(true);
    w.tmrSlowUpdateTimer();
    // With a project loaded, the fifth status panel shows its path.
    QCOMPARE(w.sbarPanel(4)->text(), path);
    QCOMPARE(HeaderText(Child<QHeaderView>(w, "hcScene"), 3), QStringLiteral("Ovr"));
    QCOMPARE(HeaderText(Child<QHeaderView>(w, "hcScene"), 5), QString());
    QCOMPARE(HeaderText(Child<QHeaderView>(w, "hcScene"), 4), QStringLiteral("Num"));
    QVERIFY(Child<QToolButton>(w, "btnTimer2")->isEnabled() &&
            Child<QToolButton>(w, "ToolButton20")->isEnabled());

    // After the timer button is toggled, the next tick copies the timer's running state to both
    // timer buttons.
    w.oldbtClick();
    const bool running = Child<QTimer>(w, "tmrScene")->isActive();
    w.tmrSlowUpdateTimer();
    QCOMPARE(Child<QToolButton>(w, "btnTimer2")->isChecked(), running);
    QCOMPARE(Child<QToolButton>(w, "ToolButton20")->isChecked(), running);

    // Reloading the project leaves no editor active, so the insert mode indicator returns to Ins.
    w.LoadProject(path); // a new project: no editor is active
    w.tmrSlowUpdateTimer();
    QCOMPARE(HeaderText(Child<QHeaderView>(w, "hcScene"), 3), QStringLiteral("Ins"));
}

void TestShell::ribbonTabsSectionsAndHints() {
    TfrmMain w({});
    w.show();
    // Colours and clicks depend on laid-out, exposed widgets, so the test waits for the window to
    // be shown.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const auto colour = [](QLabel* tab) { return tab->palette().color(QPalette::Window); };
    QCOMPARE(w.activeTab(), Child<QLabel>(w, "pnlGeneral"));
    // The active tab is drawn black and the inactive tabs white.
    QCOMPARE(colour(Child<QLabel>(w, "pnlGeneral")), QColor(Qt::black));
    // The Export tab leads to the export commands.
    QVERIFY(Child<QLabel>(w, "pnlExport")->isVisible() && Child<QLabel>(w, "pnlExport")->isEnabled());
    QTest::mouseClick(Child<QLabel>(w, "pnlExport"), Qt::LeftButton);
    // The Export tab selects page 2 of the toolbar stack, and that page holds the export button.
    QCOMPARE(Child<QStackedWidget>(w, "nbToolbars")->currentIndex(), 2);
    QVERIFY(Child<QStackedWidget>(w, "nbToolbars")->currentWidget()->findChild<QToolButton*>("btnExportProject"));

    QTest::mouseClick(Child<QLabel>(w, "pnlReports"), Qt::LeftButton);
    QCOMPARE(Child<QStackedWidget>(w, "nbToolbars")->currentIndex(), 3);
    QCOMPARE(colour(Child<QLabel>(w, "pnlReports")), QColor(Qt::black));
    QCOMPARE(colour(Child<QLabel>(w, "pnlGeneral")), QColor(Qt::white));

    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QApplication::sendEvent(Child<QLabel>(w, "pnlReports"),
                            &enter); // hovering the active tab changes nothing
    QCOMPARE(colour(Child<QLabel>(w, "pnlReports")), QColor(Qt::black));
    QApplication::sendEvent(Child<QLabel>(w, "pnlTools"), &enter);
    // An inactive tab turns grey, 0x80 in each channel, while the pointer is over it and white
    // again when the pointer leaves.
    QCOMPARE(colour(Child<QLabel>(w, "pnlTools")), QColor(0x80, 0x80, 0x80));
    QCOMPARE(colour(Child<QLabel>(w, "pnlReports")), QColor(Qt::black));
    QApplication::sendEvent(Child<QLabel>(w, "pnlTools"), &leave);
    QCOMPARE(colour(Child<QLabel>(w, "pnlTools")), QColor(Qt::white));

    QTest::mouseClick(Child<QPushButton>(w, "btnProject4"), Qt::LeftButton);
    // The fifth project button shows editor page 2 and is the only checked button in its group.
    QCOMPARE(Child<QStackedWidget>(w, "nbEditors")->currentIndex(), 2);
    QVERIFY(Child<QPushButton>(w, "btnProject4")->isChecked() &&
            !Child<QPushButton>(w, "btnProject")->isChecked());
    w.btnProjectClick(0);
    QCOMPARE(Child<QStackedWidget>(w, "nbEditors")->currentIndex(), 0);
    QVERIFY(Child<QPushButton>(w, "btnProject")->isChecked());

    QHelpEvent hint(QEvent::ToolTip, QPoint(2, 2),
                    Child<QToolButton>(w, "btnOpen")->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(Child<QToolButton>(w, "btnOpen"), &hint);
    QCOMPARE(w.sbarPanel(2)->text(), Child<QToolButton>(w, "btnOpen")->toolTip());
}

void TestShell::untitledWorkIsOfferedForSaving_data() {
    QTest::addColumn<bool>("viaOpen"); // opening another project, or closing the window
    QTest::addColumn<bool>("work");
    QTest::addColumn<QVariantList>("answers");
    QTest::addColumn<bool>("proceeds");
    QTest::addColumn<bool>("saved");
    const QVariant yes = QVariant::fromValue(Answer::Yes), no = QVariant::fromValue(Answer::No);
    const QVariant name = QStringLiteral("Saved.taDOC"), cancel = QString();
    // The four cases run once for opening another project and once for closing the window, which
    // gives eight rows.
    for (bool viaOpen : {false, true}) {
        const char* how = viaOpen ? "open: " : "close: ";
        QTest::addRow("%snothing to lose, nothing asked", how)
            << viaOpen << false << QVariantList{} << true << false;
        QTest::addRow("%sYes, save dialog cancelled", how)
            << viaOpen << true << QVariantList{yes, cancel} << false << false;
        QTest::addRow("%sYes, saved", how) << viaOpen << true << QVariantList{yes, name} << true << true;
        QTest::addRow("%sNo discards", how) << viaOpen << true << QVariantList{no} << true << false;
    }
}

void TestShell::untitledWorkIsOfferedForSaving() {
    QFETCH(bool, viaOpen);
    QFETCH(bool, work);
    QFETCH(QVariantList, answers);
    QFETCH(bool, proceeds);
    QFETCH(bool, saved);
    const QString other = novel("Other.taDOC");
    const QString target = projects->filePath("Saved.taDOC");
    // A non-empty name becomes a path in the projects folder; the empty string for a cancelled
    // dialog and the Yes or No answers pass through unchanged.
    for (QVariant a : answers)
        dialogs->answers << (a.typeId() == QMetaType::QString && !a.toString().isEmpty()
                                 ? QVariant(projects->filePath(a.toString()))
                                 : a);
    TfrmMain w({});
    w.show();
    if (work) addPart(w);
    if (viaOpen) {
        w.OpenProject(other);
        // The open goes ahead unless the save was cancelled; if it does not, the window stays
        // untitled.
        QCOMPARE(w.ProjectFileName(), proceeds ? other : QString());
    } else {
        w.close();
        // A close that does not go ahead leaves the window visible.
        QCOMPARE(w.isVisible(), !proceeds);
    }
    // Without work nothing is asked. With work, the first question is always whether to save.
    QCOMPARE(dialogs->asked.isEmpty(), !work);
    if (work) QCOMPARE(dialogs->asked[0], "question: Tamsel DUZU | Would you like to save first?");
    QCOMPARE(QFileInfo::exists(target), saved);
    if (saved) {
        ProjectDocument doc;
        doc.load(target);
        QCOMPARE(treeTexts(doc), QStringList{"Part One"});
    }
}

void TestShell::autoSaveKeepsRecoveryCopiesOfUntitledWork() {
    TestClock clock(QDateTime(QDate(2026, 12, 13), QTime(14, 0)));
    TfrmMain w({}, clock);
    QDir blackBox(profile->file("BlackBox"));
    // The tree is still empty, so the tick writes no recovery copy.
    w.tmrAutoSaveTimer(); // nothing written yet: nothing to keep
    QVERIFY(blackBox.isEmpty());

    addPart(w);
    // An empty copy of a named project is seeded here; it must not be taken for an untitled copy
    // and removed.
    QFile other(blackBox.filePath("Novel.taDOC")); // a saved project's copy is not a recovery copy
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();
    // Seven ticks run at 14:00, 14:05 and so on up to 14:30, each writing a recovery copy named
    // after the clock's date and minute.
    for (int minute = 0; minute <= 30; minute += 5) {
        clock.set(QDateTime(QDate(2026, 12, 13), QTime(14, minute)));
        w.tmrAutoSaveTimer();
    }
    w.session().waitForSaves();
    // Of the seven copies only the five newest, 1410 to 1430, are expected to remain; the seeded
    // Novel.taDOC stays as well.
    QCOMPARE(blackBox.entryList(QDir::Files, QDir::Name),
             (QStringList{"Novel.taDOC", "Untitled 2026-12-13 1410.taDOC", "Untitled 2026-12-13 1415.taDOC",
                          "Untitled 2026-12-13 1420.taDOC", "Untitled 2026-12-13 1425.taDOC",
                          "Untitled 2026-12-13 1430.taDOC"}));
    ProjectDocument copy;
    copy.load(blackBox.filePath("Untitled 2026-12-13 1430.taDOC"));
    QCOMPARE(treeTexts(copy), QStringList{"Part One"});
    // Recovery copies do not give the project a file name, show no saved message and add nothing
    // to the recent list.
    QCOMPARE(w.ProjectFileName(), QString()); // still a project that was never saved
    QVERIFY(!Child<QWidget>(w, "pnlSubtleMessage")->isVisibleTo(&w));
    QVERIFY(ReadRecentFiles(settingsPath()).isEmpty());
}

void TestShell::autoSaveMessageOnlyAfterAWrite() {
    const QString path = novel("Novel.taDOC");
    TfrmMain w({path});
    w.FormShow();
    // A tick that arrives while the save has a box open (here: inside the save) writes nothing,
    // so it must not claim it did.
    w.session().addViewFlusher([&w] { w.tmrAutoSaveTimer(); });
    w.btnSaveClick();
    w.session().waitForSaves();
    QVERIFY(!Child<QWidget>(w, "pnlSubtleMessage")->isVisibleTo(&w));
}

void TestShell::autoSaveNeverWritesDuringLoad() {
    const QString a = novel("A.taDOC", novelXml(FormatDayDate(QDate(2024, 1, 2))));
    // B has an Index with a goal of 7 but no Tree, so loading it opens an "Error with file" box.
    const QString b = novel("B.taDOC", R"(<TamselDUZU><Index HighPart="0" HighChapter="0" HighScene="0"
        HighCharacter="0" HighLocation="0" HighItem="0"><Goals Count="7"/></Index></TamselDUZU>)");
    const QByteArray before = readFile(b);
    TfrmMain w({a});
    w.FormShow();
    // B has no tree: its "Error with file" box is open while the auto-save and the progress
    // header's refresh tick.
    auto* refresh = Child<QTimer>(w, "tmrREallySlowUpdate");
    // While that box is open, the auto-save tick fires and the header refresh is invoked by hand.
    // Neither may write B or mix in A's figures.
    dialogs->whileShown = [&w, refresh] {
        w.tmrAutoSaveTimer();
        QVERIFY(QMetaObject::invokeMethod(refresh, "timeout"));
    };
    w.LoadProject(b);
    dialogs->whileShown = nullptr;
    // The only dialog is the box about the file; no save question and no error follow from the
    // ticks.
    QCOMPARE(dialogs->asked, QStringList{"message: Error with file"});
    QCOMPARE(readFile(b), before);
    QCOMPARE(w.session().wordGoal(), 7);
    // B has no scenes, so its day starts at 0 words and its goal is 7, both taken from B alone.
    QCOMPARE(w.session().dayStartWords(), 0);
    // B's day is logged with B's figures only.
    QVERIFY(ReadLogLines(w.ProjectDoc()).first().endsWith("|0|0|Daily Word Count"));
    // A's playlist is not carried over to B.
    QVERIFY(w.session().playlist().isEmpty());
}

void TestShell::handlerErrorsReachErrorDialog() {
    const QString damaged = writeRaw("Broken.taDOC", "not a project");
    TfrmMain w({});
    // The failed open is reported once from inside the command, and the exception does not escape.
    openThroughCommand(w, damaged); // the error stays inside the command
    QCOMPARE(dialogs->asked.size(), 1);
    QVERIFY2(dialogs->asked[0].startsWith("error: ") && dialogs->asked[0].contains("Broken.taDOC"),
             qPrintable(dialogs->asked[0]));

    QDir(projects->path()).mkdir("sub");
    const QString path = novel("sub/Novel.taDOC");
    w.LoadProject(path);
    // The loaded project's folder is removed, so the next auto-save cannot be written.
    QVERIFY(QDir(projects->filePath("sub")).removeRecursively());
    w.tmrAutoSaveTimer(); // a save that cannot be written: reported, and no "Auto Saved"
    w.session().waitForSaves();
    QCOMPARE(dialogs->asked.size(), 2);
    QVERIFY2(dialogs->asked[1].startsWith("error: "), qPrintable(dialogs->asked[1]));
    // The failed auto-save is reported as an error and shows no saved message.
    QVERIFY(!Child<QWidget>(w, "pnlSubtleMessage")->isVisibleTo(&w));
}

int main(int argc, char** argv) {
    // The application's own class, so that errors escaping handlers reach the error dialog.
    TamselApplication app(argc, argv);
    TestShell test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shell.moc"
