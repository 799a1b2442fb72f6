// The manuscript as a writer uses it in the real main window: building the tree through the
// tool bar, writing scenes, saving, and finding everything again in a new session.

#include "app/TamselApplication.h"
#include "app/uMain.h"
#include "manuscript/NodeViews.h"
#include "manuscript/ScenePage.h"
#include "manuscript/TreeEditor.h"
#include "platform/RichEdit.h"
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

using namespace tamsel;
using namespace tamsel::test;

namespace {

void click(ImageTreeWidget* tree, QTreeWidgetItem* item) {
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

// Adds through the add dialog, as the writer does: choose the kind, type the title, OK.
void addThroughDialog(TfrmMain& w, QToolButton* TfrmAddToTree::*kind, const QString& title) {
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
};

void TestManuscriptWindow::writeSaveAndReopen() {
    TempProfile profile;
    ScriptedDialogs dialogs;
    QTemporaryDir projects;
    const QString file = projects.filePath("Novel.taDOC");
    {
        TfrmMain w({});
        w.show();
        ImageTreeWidget* tv = w.tvProject;
        addThroughDialog(w, &TfrmAddToTree::btnAddPart, "Part One");
        tv->setCurrentItem(tv->topLevelItem(0));
        addThroughDialog(w, &TfrmAddToTree::btnAddChapter, "The Letter");
        QTreeWidgetItem* chapter = tv->topLevelItem(0)->child(0);
        tv->setCurrentItem(chapter);
        QTest::mouseClick(w.treeEditor()->ToolButton5, Qt::RightButton); // quick Scene
        addThroughDialog(w, &TfrmAddToTree::btnAddData, "Ledger");
        QCOMPARE(chapter->childCount(), 2);
        auto* scene = static_cast<TMyTreeNode*>(chapter->child(0));
        auto* ledger = static_cast<TMyTreeNode*>(chapter->child(1));
        QCOMPARE(scene->NodeID, 3);
        QCOMPARE(ledger->NodeID, 4);

        chapter->setExpanded(true);
        click(tv, scene);
        NodeViews* views = w.nodeViews();
        TScenePage* page = views->scenePage();
        QCOMPARE(w.nbPartChapterScene->currentWidget(), static_cast<QWidget*>(page));
        QVERIFY(page->isAncestorOf(w.hcScene)); // the statistics header sits under the scene text
        QTest::keyClicks(page->reEdit, "The ferry came in. ");
        page->reEdit->setSelectionItalic(true);
        QTest::keyClicks(page->reEdit, "Fog.");
        page->cboSceneStatus->setCurrentIndex(1);
        QCOMPARE(w.ActiveEditor.data(), static_cast<QTextEdit*>(page->reEdit)); // typing made it active
        click(tv, ledger);
        QVERIFY(page->reEdit->plainTextMode());
        QTest::keyClicks(page->reEdit, "1805;cargo;12");

        dialogs.answers << file; // the save dialog of a project without a file
        w.actSave->trigger(); // Ctrl+S
        QCOMPARE(w.ProjectFileName(), file);
        dialogs.answers << QVariant::fromValue(DialogService::Answer::No); // "save first?" on close
        w.close();
    }
    TfrmMain w({file});
    w.show();
    QTRY_COMPARE(w.ProjectFileName(), file);
    ImageTreeWidget* tv = w.tvProject;
    QTreeWidgetItem* chapter = tv->topLevelItem(0)->child(0);
    QCOMPARE(chapter->text(0), QString("The Letter"));
    chapter->setExpanded(true);
    click(tv, chapter->child(0));
    TScenePage* page = w.nodeViews()->scenePage();
    QCOMPARE(page->reEdit->plainText(), QString("The ferry came in. Fog."));
    QTextCursor c(page->reEdit->document());
    c.setPosition(21);
    QVERIFY(c.charFormat().fontItalic());
    QCOMPARE(page->cboSceneStatus->currentIndex(), 1);
    click(tv, chapter->child(1));
    QVERIFY(page->reEdit->plainTextMode());
    QCOMPARE(page->reEdit->plainText(), QString("1805;cargo;12"));
    dialogs.answers << QVariant::fromValue(DialogService::Answer::No);
    w.close();
    QVERIFY(dialogs.answers.isEmpty());
}

int main(int argc, char** argv) {
    TamselApplication app(argc, argv);
    TestManuscriptWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_manuscript_window.moc"
