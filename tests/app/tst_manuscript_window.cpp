// The manuscript as a writer uses it in the real main window: building the tree through the
// tool bar, writing scenes, saving, and finding everything again in a new session.

#include "app/TamselApplication.h"
#include "app/uMain.h"
#include "manuscript/NodeViews.h"
#include "manuscript/ScenePage.h"
#include "manuscript/TreeEditor.h"
#include "platform/HeaderBar.h"
#include "platform/RichEdit.h"
#include "progress/SceneTimer.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace tamsel;
using namespace tamsel::test;

namespace {

// Scrolls the item into view so the center of its rectangle is on screen when clicked.
void click(ImageTreeWidget* tree, QTreeWidgetItem* item) {
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

// Adds through the add dialog, as the writer does: choose the kind, type the title, OK.
void addThroughDialog(TfrmMain& w, QToolButton* TfrmAddToTree::*kind, const QString& title) {
    // ToolButton5's click blocks in the dialog's exec, so this lambda, queued with zero delay,
    // runs inside that modal loop. Capturing kind and title by reference holds because this
    // function has not returned yet.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<TfrmAddToTree*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        (dlg->*kind)->click();
        QTest::keyClicks(dlg->txtTitle, title);
        dlg->BitBtn1->click();
    });
    w.treeEditor()->ToolButton5->click();
}

} // namespace

class TestManuscriptWindow : public QObject {
    Q_OBJECT
  private slots:
    void writeSaveAndReopen();
    void statisticsAndReportsFollowTheShownNode();
    void openingAnotherProjectOffersToSaveFirst();
};

void TestManuscriptWindow::writeSaveAndReopen() {
    TempProfile profile;
    ScriptedDialogs dialogs;
    QTemporaryDir projects;
    const QString file = projects.filePath("Novel.taDOC");
    {
        TfrmMain w({});
        w.show();
        ImageTreeWidget* tv = Child<ImageTreeWidget>(w, "tvProject");
        // Each addition goes under the item chosen before it: first the part, then the chapter
        // under it, then the scene and the data node under the chapter.
        addThroughDialog(w, &TfrmAddToTree::btnAddPart, "Part One");
        tv->setCurrentItem(tv->topLevelItem(0));
        addThroughDialog(w, &TfrmAddToTree::btnAddChapter, "The Letter");
        QTreeWidgetItem* chapter = tv->topLevelItem(0)->child(0);
        tv->setCurrentItem(chapter);
        // A right click on the add button adds a scene without the dialog.
        QTest::mouseClick(w.treeEditor()->ToolButton5, Qt::RightButton); // quick Scene
        addThroughDialog(w, &TfrmAddToTree::btnAddData, "Ledger");
        QCOMPARE(chapter->childCount(), 2);
        auto* scene = static_cast<TMyTreeNode*>(chapter->child(0));
        auto* ledger = static_cast<TMyTreeNode*>(chapter->child(1));
        // The ids follow the order of adding: the scene is 3 and the data node is 4.
        QCOMPARE(scene->NodeID, 3);
        QCOMPARE(ledger->NodeID, 4);

        // Expanded so the children have rows to click.
        chapter->setExpanded(true);
        click(tv, scene);
        NodeViews* views = w.nodeViews();
        TScenePage* page = views->scenePage();
        QCOMPARE(Child<QStackedWidget>(w, "nbPartChapterScene")->currentWidget(),
                 static_cast<QWidget*>(page));
        QVERIFY(page->isAncestorOf(
            Child<QHeaderView>(w, "hcScene"))); // the statistics header sits under the scene text
        QTest::keyClicks(page->reEdit, "The ferry came in. ");
        // Italic is switched on between the two typings, so only "Fog." is italic.
        page->reEdit->setSelectionItalic(true);
        QTest::keyClicks(page->reEdit, "Fog.");
        page->cboSceneStatus->setCurrentIndex(1);
        QCOMPARE(w.activeEditor(), static_cast<QTextEdit*>(page->reEdit)); // typing made it active
        click(tv, ledger);
        // The data node is shown in the same editor, switched to plain text.
        QVERIFY(page->reEdit->plainTextMode());
        QTest::keyClicks(page->reEdit, "1805;cargo;12");

        // The project has no file yet, so Save asks for a name, and the queued path answers that
        // dialog.
        dialogs.answers << file;                 // the save dialog of a project without a file
        Child<QAction>(w, "actSave")->trigger(); // Ctrl+S
        // Waiting for the saves makes sure the file is complete before the window closes.
        w.session().waitForSaves();
        QCOMPARE(w.ProjectFileName(), file);
        dialogs.answers << QVariant::fromValue(DialogService::Answer::No); // "save first?" on close
        w.close();
    }
    // A new window reads the file back, as a new session would.
    TfrmMain w({file});
    w.show();
    QTRY_COMPARE(w.ProjectFileName(), file);
    ImageTreeWidget* tv = Child<ImageTreeWidget>(w, "tvProject");
    QTreeWidgetItem* chapter = tv->topLevelItem(0)->child(0);
    QCOMPARE(chapter->text(0), QString("The Letter"));
    chapter->setExpanded(true);
    click(tv, chapter->child(0));
    TScenePage* page = w.nodeViews()->scenePage();
    QCOMPARE(page->reEdit->plainText(), QString("The ferry came in. Fog."));
    QTextCursor c(page->reEdit->document());
    // "The ferry came in. " is 19 characters long, so "Fog." starts at 19. A cursor at 21 reports
    // the format of the character before it, the "o", which must be italic.
    c.setPosition(21);
    QVERIFY(c.charFormat().fontItalic());
    QCOMPARE(page->cboSceneStatus->currentIndex(), 1);
    click(tv, chapter->child(1));
    QVERIFY(page->reEdit->plainTextMode());
    QCOMPARE(page->reEdit->plainText(), QString("1805;cargo;12"));
    dialogs.answers << QVariant::fromValue(DialogService::Answer::No);
    w.close();
    // Every queued answer was used, so each dialog the test expected did open.
    QVERIFY(dialogs.answers.isEmpty());
}

void TestManuscriptWindow::statisticsAndReportsFollowTheShownNode() {
    TempProfile profile;
    ScriptedDialogs dialogs;
    QTemporaryDir projects;
    // Part One has a record and Part Two (id 5) has none. The two scenes carry 1200 and 300 words,
    // and Scene3 holds a stored time of 3725 seconds.
    const QString file = WriteProjectFile(projects.filePath("Novel.taDOC"), R"(<TamselDUZU>
<Index HighPart="5" HighChapter="0" HighScene="0" HighCharacter="0" HighLocation="0" HighItem="0"/>
<Tree><Settings Count="5"/>
<Tree0 Text="Part One" Level="0" StateIndex="1" IconIndex="0"/><StateIndex0 StateIDX="-1"/>
<Tree1 Text="The Letter" Level="1" StateIndex="2" IconIndex="1" Owner="1"/><StateIndex1 StateIDX="-1"/>
<Tree2 Text="Arrival" Level="2" StateIndex="3" IconIndex="3" Owner="2"/><StateIndex2 StateIDX="-1"/>
<Tree3 Text="Harbour" Level="2" StateIndex="4" IconIndex="3" Owner="2"/><StateIndex3 StateIDX="-1"/>
<Tree4 Text="Part Two" Level="0" StateIndex="5" IconIndex="0"/><StateIndex4 StateIDX="-1"/>
</Tree>
<Part1/><Chapter2/>
<Scene3><Edit>SGVsbG8gd29ybGQ=</Edit><Stats WordCount="1200" WPM="20" KPM="6000" Time="3725"/></Scene3>
<Scene4><Stats WordCount="300" WPM="5" KPM="1500" Time="60"/></Scene4>
</TamselDUZU>)");
    TfrmMain w({file});
    w.show();
    QTRY_COMPARE(w.ProjectFileName(), file);
    ImageTreeWidget* tv = Child<ImageTreeWidget>(w, "tvProject");
    QTreeWidgetItem* part = tv->topLevelItem(0);
    QTreeWidgetItem* chapter = part->child(0);
    auto* lvChapters = w.findChild<QTreeWidget*>("lvChapters");
    auto* lvScene = w.findChild<QTreeWidget*>("lvScene");
    auto* hcPart = w.findChild<QHeaderView*>("hcPart");

    click(tv, part); // a Part with a record: its report is built
    QCOMPARE(lvChapters->topLevelItemCount(), 1);
    // The part's total adds up its scenes: 1200 + 300 = 1,500.
    QCOMPARE(HeaderText(hcPart, 0), QString("Total Words:1,500"));
    click(tv, tv->topLevelItem(1)); // no record: an empty report, not the last Part's sums
    QCOMPARE(lvChapters->topLevelItemCount(), 0);
    QCOMPARE(HeaderText(hcPart, 0), QString("Total Words:"));

    chapter->setExpanded(true);
    click(tv, chapter);
    // The chapter lists both of its scenes.
    QCOMPARE(lvScene->topLevelItemCount(), 2);

    // The scene timer counts on from the stored time while the scene's text is shown.
    click(tv, chapter->child(0));
    auto* timer = w.findChild<SceneTimer*>();
    QVERIFY(timer);
    QVERIFY(Child<QTimer>(w, "tmrScene")->isActive());
    // One tick is run by hand instead of waiting a second: 3725 + 1 = 3726 seconds, shown as
    // 01:02:06.
    timer->tmrSceneTimer();
    QCOMPARE(HeaderText(Child<QHeaderView>(w, "hcScene"), 6), QString("01:02:06"));
    // The word count comes from the scene's shown text, not from the stored 1200.
    QCOMPARE(HeaderText(Child<QHeaderView>(w, "hcScene"), 2), QString("Words: 2"));
    // Switching the scene page to its properties stops the timer, and switching back to the text
    // starts it again.
    w.nodeViews()->scenePage()->SpeedButton6Click(1); // the properties: time stands still
    QVERIFY(!Child<QTimer>(w, "tmrScene")->isActive());
    w.nodeViews()->scenePage()->SpeedButton6Click(0);
    QVERIFY(Child<QTimer>(w, "tmrScene")->isActive());
    click(tv, chapter); // leaving the scene stores its time; the next tick stops the timer
    // The stored time is the 3726 reached by the single tick.
    QCOMPARE(w.ProjectDoc().record(u"Scene3")->firstChild(u"Stats")->attribute(u"Time"), QString("3726"));
    // No scene text is shown now, so this tick stops the timer.
    timer->tmrSceneTimer();
    QVERIFY(!Child<QTimer>(w, "tmrScene")->isActive());
    dialogs.answers << QVariant::fromValue(DialogService::Answer::No);
    w.close();
}

void TestManuscriptWindow::openingAnotherProjectOffersToSaveFirst() {
    TempProfile profile;
    ScriptedDialogs dialogs;
    QTemporaryDir projects;
    // Both files hold only the tree, with no scene record, so a Scene3 record in the saved file
    // can only come from saving.
    const QByteArray oneScene = R"(<TamselDUZU>
<Index HighPart="3" HighChapter="0" HighScene="0" HighCharacter="0" HighLocation="0" HighItem="0"/>
<Tree><Settings Count="3"/>
<Tree0 Text="P" Level="0" StateIndex="1" IconIndex="0"/><Tree1 Text="C" Level="1" StateIndex="2" IconIndex="1" Owner="1"/>
<Tree2 Text="S" Level="2" StateIndex="3" IconIndex="3" Owner="2"/></Tree></TamselDUZU>)";
    const QString first = WriteProjectFile(projects.filePath("First.taDOC"), oneScene);
    const QString second = WriteProjectFile(projects.filePath("Second.taDOC"), oneScene);
    TfrmMain w({first});
    w.show();
    QTRY_COMPARE(w.ProjectFileName(), first);
    QTreeWidgetItem* chapter = Child<ImageTreeWidget>(w, "tvProject")->topLevelItem(0)->child(0);
    chapter->setExpanded(true);
    click(Child<ImageTreeWidget>(w, "tvProject"), chapter->child(0));
    QTest::keyClicks(w.nodeViews()->scenePage()->reEdit, "Typed since the last save.");

    // Answering Yes to "save first?" makes OpenProject save the first project before it loads the
    // second.
    dialogs.answers << QVariant::fromValue(DialogService::Answer::Yes);
    w.OpenProject(second);
    QCOMPARE(dialogs.asked.last(), QString("question: Tamsel DUZU | Would you like to save first?"));
    QCOMPARE(w.ProjectFileName(), second);
    ProjectDocument saved;
    // Reads the first file into a separate document, apart from the window.
    saved.load(first);
    QVERIFY(saved.record(u"Scene3")); // the typed scene reached the first project's file
    dialogs.answers << QVariant::fromValue(DialogService::Answer::No);
    w.close();
}

// Builds a TamselApplication rather than the plain QApplication that QTEST_MAIN would make, then
// runs the test slots under it.
int main(int argc, char** argv) {
    TamselApplication app(argc, argv);
    TestManuscriptWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_manuscript_window.moc"
