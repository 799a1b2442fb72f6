// Formatting in the real main window: the ribbon pages show the shared actions, the Insert
// key shows "Ovr", and the zoom survives a restart.

#include "app/uMain.h"
#include "manuscript/FormattingBar.h"
#include "manuscript/NodeViews.h"
#include "manuscript/ScenePage.h"
#include "manuscript/TreeEditor.h"
#include "platform/HeaderBar.h"
#include "platform/IniFile.h"
#include "platform/RichEdit.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QDesktopServices>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

using namespace tamsel;
using namespace tamsel::test;

namespace {

// One part holding one chapter, which holds one scene, with no text and no stored properties.
// Every test that shows a scene uses the scene at topLevelItem(0)->child(0)->child(0).
const QByteArray kNovel = R"(<TamselDUZU>
<Index HighPart="3" HighChapter="0" HighScene="0" HighCharacter="0" HighLocation="0" HighItem="0"/>
<Tree><Settings Count="3"/>
<Tree0 Text="Part One" Level="0" StateIndex="1" IconIndex="0"/><StateIndex0 StateIDX="-1"/>
<Tree1 Text="The Letter" Level="1" StateIndex="2" IconIndex="1" Owner="1"/><StateIndex1 StateIDX="-1"/>
<Tree2 Text="Arrival" Level="2" StateIndex="3" IconIndex="3" Owner="2"/><StateIndex2 StateIDX="-1"/>
</Tree>
</TamselDUZU>)";

// Shows the scene; returns the editor that formatting now acts on.
RichEdit* showScene(TfrmMain& w) {
    auto* tree = Child<ImageTreeWidget>(w, "tvProject");
    tree->setCurrentItem(tree->topLevelItem(0)->child(0)->child(0));
    // Calling tvProjectClick directly shows the selected node without a mouse click.
    w.nodeViews()->tvProjectClick();
    auto* editor = qobject_cast<RichEdit*>(w.activeEditor());
    // QVERIFY can only be used in functions returning void, so a missing editor ends the whole run
    // with qFatal instead.
    if (!editor) qFatal("no active editor");
    return editor;
}

} // namespace

class TestFormattingWindow : public QObject {
    Q_OBJECT
  private slots:
    void bothPagesShowTheSameActions();
    void insertKeyShowsOvr();
    void zoomIsStoredAndRestored();
    void externalRoundTripThroughTheButton();
    void sceneTextSitsInTheSetColumn_data();
    void sceneTextSitsInTheSetColumn();
};

// Stands in for the desktop's RTF program: rewrites the file it is asked to open.
class StandInProgram : public QObject {
    Q_OBJECT
  public:
    // Local path of the last file handed to open. It stays empty until the window opens one.
    QString opened;
  public slots:
    // Called by name through QDesktopServices once registered as the file handler. It overwrites
    // the file with a fixed RTF document so the read-back can be checked.
    void open(const QUrl& url) {
        opened = url.toLocalFile();
        QFile f(opened);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write("{\\rtf1\\ansi Rewritten\\par}");
    }
};

void TestFormattingWindow::bothPagesShowTheSameActions() {
    TempProfile profile;
    ScriptedDialogs dialogs;
    // The window is never shown: the test checks only how its widgets and actions are wired.
    TfrmMain w({});
    // Each row names the General page's button, the Format page's button, and the action both must
    // carry.
    const struct {
        const char* general;
        const char* format;
        const char* action;
    } pairs[] = {{"btnBold", "btnBold1", "actBold"},
                 {"btnItalic", "btnItalic1", "actItalic"},
                 {"btnUnderline", "ToolButton84", "actUnderline"},
                 {"ToolButton2", "ToolButton15", "actStrikeout"},
                 {"btnBullets", "btnBullets1", "actBullets"},
                 {"btnLeftAlign", "btnLeftAlign2", "actAlignLeft"},
                 {"btnCenterAlign", "btnCenterAlign2", "actAlignCenter"},
                 {"btnRightAlign", "btnRightAlign2", "actAlignRight"},
                 {"btnFullJustify", "btnFullJustify2", "actAlignJustify"}};
    auto* pages = Child<QWidget>(w, "nbToolbars");
    for (const auto& p : pairs) {
        QAction* action = Child<QAction>(w, p.action);
        QToolButton* general = Child<QToolButton>(w, p.general);
        QToolButton* format = Child<QToolButton>(w, p.format);
        // Because both buttons share one QAction, their checked and enabled states stay the same
        // on both pages.
        QCOMPARE(general->defaultAction(), action);
        QCOMPARE(format->defaultAction(), action);
        // The two buttons sit on different tool bars, yet both lie under the nbToolbars pages.
        QVERIFY(general->parentWidget() != format->parentWidget());
        QVERIFY(pages->isAncestorOf(general) && pages->isAncestorOf(format));
    }
    // Controls that appear once need only sit somewhere under the pages. QVERIFY2 names the one
    // that fails.
    for (const char* name : {"btnCut", "btnCopy", "btnPaste", "ToolButton7", "cboFont", "cboFont1", "cbBG1",
                             "seFirstIndent", "seLeftIndent", "seRightIndent"})
        QVERIFY2(pages->isAncestorOf(Child<QWidget>(w, name)), name);
}

void TestFormattingWindow::insertKeyShowsOvr() {
    TempProfile profile;
    ScriptedDialogs dialogs;
    QTemporaryDir projects;
    TfrmMain w({});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.LoadProject(WriteProjectFile(projects.filePath("Novel.taDOC"), kNovel));
    RichEdit* editor = showScene(w);
    editor->setFocus();
    auto* hcScene = Child<QHeaderView>(w, "hcScene");
    // The first Insert switches to overwrite and the second switches back to insert. Header
    // section 3 shows the mode.
    QTest::keyClick(editor, Qt::Key_Insert);
    QTRY_COMPARE(HeaderText(hcScene, 3), QStringLiteral("Ovr")); // the 100 ms refresh
    QTest::keyClick(editor, Qt::Key_Insert);
    QTRY_COMPARE(HeaderText(hcScene, 3), QStringLiteral("Ins"));
}

void TestFormattingWindow::zoomIsStoredAndRestored() {
    TempProfile profile;
    ScriptedDialogs dialogs;
    QTemporaryDir projects;
    const QString file = WriteProjectFile(projects.filePath("Novel.taDOC"), kNovel);
    {
        TfrmMain w({file});
        w.show();
        QTRY_COMPARE(w.ProjectFileName(), file);
        RichEdit* editor = showScene(w);
        // The zoom menu's last entry is 300%.
        QAction* item300 = w.formattingBar()->popZoom->actions().last();
        QCOMPARE(item300->text(), QStringLiteral("300%"));
        item300->trigger();
        QCOMPARE(w.currentZoom(), 300);
        // 300% reaches the editor as the ratio 3:1.
        QCOMPARE(std::pair(editor->zoomNumerator(), editor->zoomDenominator()), std::pair(3, 1));
        dialogs.answers << QVariant::fromValue(DialogService::Answer::No); // "save first?"
        w.close();
    }
    IniFile ini(profile.file("TamselDUZU.settings"));
    // A default of 0 makes a missing key fail the comparison, rather than matching some fallback
    // zoom.
    QCOMPARE(ini.readInteger("Zoom", "CurrentZoom", 0), 300);

    TfrmMain w({file});
    w.show();
    QTRY_COMPARE(w.ProjectFileName(), file);
    // The restored zoom is in force before any scene is shown, and the editor picks it up once one
    // is shown.
    QCOMPARE(w.currentZoom(), 300);
    RichEdit* editor = showScene(w);
    QCOMPARE(std::pair(editor->zoomNumerator(), editor->zoomDenominator()), std::pair(3, 1));
}

void TestFormattingWindow::externalRoundTripThroughTheButton() {
    TempProfile profile;
    ScriptedDialogs dialogs;
    QTemporaryDir projects;
    StandInProgram program;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &program, "open");
    TfrmMain w({});
    w.show();
    auto* button = Child<QToolButton>(w, "btnExportToExternal");
    // With no editor there is nothing to export.
    QVERIFY(!button->isEnabled()); // no editor yet
    w.LoadProject(WriteProjectFile(projects.filePath("Novel.taDOC"), kNovel));
    RichEdit* editor = showScene(w);
    editor->setPlainText(QStringLiteral("Draft"));
    // The button is enabled asynchronously, hence the polling.
    QTRY_VERIFY(button->isEnabled());
    auto* tree = Child<ImageTreeWidget>(w, "tvProject");
    // The first click exports the scene and opens the file. While the file is out, the tree and
    // ToolBar6 are disabled, so no other node can be chosen.
    button->click();
    QVERIFY(!tree->isEnabled() && !w.treeEditor()->ToolBar6->isEnabled());
    QTRY_VERIFY(!program.opened.isEmpty());
    // The second click reads the rewritten file back into the same editor and enables the tree
    // again.
    button->click();
    QTRY_VERIFY(tree->isEnabled());
    QVERIFY(w.treeEditor()->ToolBar6->isEnabled());
    QCOMPARE(editor->plainText(), QStringLiteral("Rewritten"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void TestFormattingWindow::sceneTextSitsInTheSetColumn_data() {
    QTest::addColumn<QString>("setting"); // the settings file's [Editor] ColumnWidth; empty: none
    QTest::addColumn<int>("points");
    // With no setting the column is 480 points, and 0 means the text fills the viewport.
    QTest::newRow("default") << QString() << 480;
    QTest::newRow("set") << "300" << 300;
    QTest::newRow("whole width") << "0" << 0;
}

void TestFormattingWindow::sceneTextSitsInTheSetColumn() {
    QFETCH(QString, setting);
    QFETCH(int, points);
    TempProfile profile;
    ScriptedDialogs dialogs;
    QTemporaryDir projects;
    // commit writes the file before the window is built, so the window starts with the setting.
    if (!setting.isEmpty()) {
        IniFile ini(profile.file("TamselDUZU.settings"));
        ini.writeString("Editor", "ColumnWidth", setting);
        QVERIFY(ini.commit());
    }
    TfrmMain w({});
    // A width of 1920 pixels leaves room for a 480-point column and makes the whole-width case
    // exceed 1000 pixels.
    w.resize(1920, 1080);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.LoadProject(WriteProjectFile(projects.filePath("Novel.taDOC"), kNovel));
    showScene(w);
    RichEdit* editor = w.nodeViews()->scenePage()->reEdit;
    QCOMPARE(editor->columnWidth(), points);
    const int width = editor->viewport()->width();
    // Points become pixels at 72 to the inch. For example, 300 points at 96 dpi give 300 * 96 / 72
    // = 400 pixels, and integer division drops any fraction.
    if (points == 0)
        QVERIFY(width > 1000);
    else
        QCOMPARE(width, points * editor->logicalDpiX() / 72);
}

QTEST_MAIN(TestFormattingWindow)
#include "tst_formatting_window.moc"
