#include "document/ProjectError.h"
#include "document/Values.h"
#include "manuscript/ChapterPage.h"
#include "manuscript/NodeViews.h"
#include "manuscript/PartPage.h"
#include "manuscript/ProjectTree.h"
#include "manuscript/ScenePage.h"
#include "platform/RichEdit.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

using namespace tamsel;
using namespace tamsel::test;

namespace {

// A window with the tree, the page stack (welcome page first), the views and the tree editor,
// over a project of one Part with a Chapter holding Scenes A, B and a data Scene.
struct Fixture {
    QWidget window;
    ImageTreeWidget* tree = new ImageTreeWidget(&window);
    QStackedWidget* stack = new QStackedWidget(&window);
    ProjectDocument doc;
    int zoom = 100;
    NodeViews views{tree, &doc, stack, &zoom, &window};
    TreeEditor editor{tree, &doc, &views, &window};
    TMyTreeNode *part, *chapter, *sceneA, *sceneB, *data;

    Fixture() {
        stack->insertWidget(0, new QWidget); // the welcome page
        stack->setCurrentIndex(0);
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(tree);
        layout->addWidget(stack, 1);
        window.resize(1100, 700);
        part = node(nullptr, "Part One", 0);
        chapter = node(part, "Chapter One", 1);
        sceneA = node(chapter, "Scene A", 3);
        sceneB = node(chapter, "Scene B", 3);
        data = node(chapter, "Data", 5);
        tree->expandAll();
        window.show();
    }
    TMyTreeNode* node(TMyTreeNode* parent, const char* title, int image) {
        return TMyTreeNode::append(*tree, parent, QString::fromLatin1(title),
                                   doc.NextNodeID(ProjectDocument::Counter::Part), image);
    }
    void click(QTreeWidgetItem* item) {
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    }
    TScenePage* scene() const { return views.scenePage(); }
    QString sceneText() const { return scene()->reEdit->plainText(); }
};

} // namespace

class TestNodeViews : public QObject {
    Q_OBJECT
  private slots:
    void switchingScenesKeepsEveryCharacter();
    void keyboardSelectionShowsNothing();
    void newNodesShowResetPages();
    void deletedNodePageIsNeverWritten();
    void dataSceneKeepsPlainText();
    void sceneSaveDetectsCharactersAndFillsViewpoint();
    void everyFieldSurvivesSaveAndReopen();
    void unreadableRecordNeverTakesAnotherNodesPage();
    void activeEditorFollowsPagesAndClicks();
    void chapterSplitterShowsColourCode();
};

void TestNodeViews::switchingScenesKeepsEveryCharacter() {
    Fixture f;
    f.click(f.sceneA);
    QCOMPARE(f.stack->currentWidget(), static_cast<QWidget*>(f.scene()));
    RichEdit* edit = f.scene()->reEdit;
    QTest::keyClicks(edit, "Plain ");
    edit->setSelectionBold(true);
    QTest::keyClicks(edit, "bold ");
    edit->insertPlainText(QStringLiteral("é😀")); // typed through an input method
    f.click(f.sceneB);
    QVERIFY(f.sceneText().isEmpty());
    QTest::keyClicks(edit, "Scene B text");
    f.click(f.sceneA);
    QCOMPARE(f.sceneText(), QString("Plain bold é😀"));
    QTextCursor c(edit->document());
    c.setPosition(8);
    QVERIFY(c.charFormat().fontWeight() >= QFont::Bold);
    c.setPosition(3);
    QVERIFY(c.charFormat().fontWeight() < QFont::Bold);
    f.click(f.sceneB);
    QCOMPARE(f.sceneText(), QString("Scene B text"));
}

void TestNodeViews::keyboardSelectionShowsNothing() {
    Fixture f;
    f.click(f.sceneA);
    QTest::keyClicks(f.scene()->reEdit, "written to A");
    f.tree->setFocus();
    QTest::keyClick(f.tree, Qt::Key_Down); // to Scene B: nothing is shown or written
    QCOMPARE(f.tree->currentItem(), f.sceneB);
    QCOMPARE(f.views.CurrentNode, f.sceneA);
    QVERIFY(!f.doc.record(u"Scene3"));
    f.click(f.part); // the page goes to A's record, not B's
    QVERIFY(f.doc.record(u"Scene3"));
    QVERIFY(!f.doc.record(u"Scene4"));
    f.click(f.sceneA);
    QCOMPARE(f.sceneText(), QString("written to A"));
}

void TestNodeViews::newNodesShowResetPages() {
    Fixture f;
    TPartPage* p = f.views.partPage();
    TChapterPage* c = f.views.chapterPage();
    f.click(f.part);
    QCOMPARE(p->txtPartTitle->text(), QString("Part One"));
    QTest::keyClicks(p->rePartNotes, "part notes");
    p->txtPartRed->setText("Tom & \"Jerry\" 100% + é");
    p->chkPartExportUsePart->setChecked(false);
    p->SpeedButton3Click(2);
    f.click(f.chapter);
    QCOMPARE(c->txtChapterTitle->text(), QString("Chapter One"));
    c->chkChapWarnings->item(1)->setCheckState(Qt::Checked);
    QTest::keyClicks(c->reChapterNotes, "chapter notes");
    auto* second = f.node(f.part, "Chapter Two", 1);
    f.click(second); // nothing of the Chapter shown before leaks into a new one
    QVERIFY(c->reChapterNotes->plainText().isEmpty());
    QCOMPARE(c->chkChapWarnings->item(1)->checkState(), Qt::Unchecked);
    QVERIFY(c->chkChapExportUseTitle->isChecked() && c->chkChapExportUsePart->isChecked());
    QCOMPARE(p->nbPart->currentIndex(), 0); // the Part page went back to its notes too

    // The Part shown and left wrote its record: notes, unchecked export box, colour key.
    const PartRecord stored = PartRecord::fromElement(*f.doc.record(u"Part1"));
    QVERIFY(!stored.usePart && stored.useTitle);
    QCOMPARE(stored.colourKey[0], QString("Tom & \"Jerry\" 100% + é"));
    auto* fresh = f.node(nullptr, "Part Two", 0);
    f.click(fresh);
    QVERIFY(p->rePartNotes->plainText().isEmpty());
    QVERIFY(p->txtPartRed->text().isEmpty());
    QVERIFY(p->chkPartExportUsePart->isChecked());
    f.click(f.part);
    QCOMPARE(p->rePartNotes->plainText(), QString("part notes"));
    QVERIFY(!p->chkPartExportUsePart->isChecked());
}

void TestNodeViews::deletedNodePageIsNeverWritten() {
    ScriptedDialogs dialogs;
    Fixture f;
    f.click(f.sceneA);
    f.click(f.chapter); // the Chapter is shown; Scene A has a record now
    QVERIFY(f.doc.record(u"Scene3"));
    f.tree->setCurrentItem(f.chapter);
    dialogs.answers << QVariant::fromValue(DialogService::Answer::Yes);
    f.editor.ToolButton10Click(); // the Chapter with its three Scenes
    QVERIFY(!f.views.CurrentNode);
    QVERIFY(!f.doc.record(u"Chapter2") && !f.doc.record(u"Scene3"));
    f.click(f.part);
    QVERIFY(!f.doc.record(u"Chapter2")); // the deleted Chapter's page went nowhere
    QVERIFY(!f.doc.record(u"Scene3"));
}

void TestNodeViews::dataSceneKeepsPlainText() {
    Fixture f;
    f.click(f.data);
    RichEdit* edit = f.scene()->reEdit;
    QVERIFY(edit->plainTextMode());
    QTest::keyClicks(edit, "{\\rtf1 not rtf} ");
    edit->setSelectionBold(true);
    QTest::keyClicks(edit, "bold?");
    f.click(f.sceneA);
    QVERIFY(!edit->plainTextMode());
    QByteArray stored;
    Base64ElementToStream(*f.doc.record(u"Scene5")->firstChild(u"Edit"), stored);
    QCOMPARE(stored, QByteArray("{\\rtf1 not rtf} bold?"));
    f.click(f.data);
    QCOMPARE(f.sceneText(), QString("{\\rtf1 not rtf} bold?"));

    // Toggled to a normal Scene, the page is written and read back in RTF mode.
    f.tree->setCurrentItem(f.data);
    f.editor.MenuItem36Click();
    QCOMPARE(f.data->imageIndex(), 3);
    QVERIFY(!edit->plainTextMode());
}

void TestNodeViews::sceneSaveDetectsCharactersAndFillsViewpoint() {
    Fixture f;
    f.doc.putRecord(ElementFromXml("<Char1><Names Short=\"Ann\" First=\"Annabel\" Last=\"Lee\"/></Char1>"));
    f.doc.putRecord(ElementFromXml("<Char2><Names Short=\"Bob\" Alternates=\"Robert%3B+Bobby\"/></Char2>"));
    f.doc.HighCharacter = 2;
    f.click(f.sceneA);
    QTest::keyClicks(f.scene()->reEdit, "Then Bobby met Ann.");
    f.click(f.sceneB);
    f.click(f.sceneA);
    QCOMPARE(f.scene()->charactersInScene(), QStringList{"Bob"});     // "Ann." has no blank after it
    QCOMPARE(f.scene()->cboViewpoint->currentText(), QString("Ann")); // empty viewpoint: first character
    QCOMPARE(ListLines(f.scene()->lbCharOut), (QStringList{"Ann", "Bob"}));
    // Detected once, kept after the name leaves the text.
    f.scene()->reEdit->loadStream(QByteArray("Nobody here."));
    f.click(f.sceneB);
    f.click(f.sceneA);
    QCOMPARE(f.scene()->charactersInScene(), QStringList{"Bob"});
    QCOMPARE(TextAttr(*f.doc.record(u"Scene3")->firstChild(u"Status"), u"ViewPoint"), QString("Ann"));
}

void TestNodeViews::everyFieldSurvivesSaveAndReopen() {
    QTemporaryDir dir;
    const QString file = dir.filePath("Novel.taDOC");
    const QString awkward = QStringLiteral("Tom & \"Jerry\" 100% + é");
    {
        Fixture f;
        f.click(f.sceneA);
        TScenePage* s = f.scene();
        QTest::keyClicks(s->reEdit, "The scene text.");
        s->reNotes->loadStream(QByteArray("scene notes"));
        s->cboSceneStatus->setCurrentIndex(4);
        s->cboViewpoint->setEditText(awkward);
        s->btntxtTags->setText("night,rain");
        s->rdoSceneType->setItemIndex(1);
        s->rdoImportance->setItemIndex(1);
        s->txtStartDate->setDate(QDate(2025, 2, 28));
        s->txtEndDate->setDate(QDate(2025, 3, 1));
        s->txtStartTime->setText(awkward);
        s->txtEndTime->setText("dusk");
        s->sbRating03->setValue(7);
        s->txtGoalOne->setText("goal");
        s->txtGoalTwo->setText("conflict");
        s->txtGoalThree->setText("outcome");
        f.views.SceneSeconds = 125;
        f.views.SaveNodeRecord(f.views.CurrentNode); // what a project save does first
        SaveTree(*f.tree, f.doc);
        f.doc.save(file, {});
    }
    Fixture g; // a fresh window, loading the file
    g.doc.load(file);
    LoadTree(*g.tree, g.doc);
    g.tree->expandAll();
    TMyTreeNode* a = FindProjectNode(*g.tree, 3);
    QVERIFY(a);
    g.click(a);
    TScenePage* s = g.scene();
    QCOMPARE(g.sceneText(), QString("The scene text."));
    QCOMPARE(s->reNotes->plainText(), QString("scene notes"));
    QCOMPARE(s->cboSceneStatus->currentIndex(), 4);
    QCOMPARE(s->cboViewpoint->currentText(), awkward);
    QCOMPARE(s->btntxtTags->text(), QString("night,rain"));
    QCOMPARE(s->rdoSceneType->itemIndex(), 1);
    QCOMPARE(s->rdoImportance->itemIndex(), 1);
    QCOMPARE(s->txtStartDate->date(), QDate(2025, 2, 28));
    QCOMPARE(s->txtEndDate->date(), QDate(2025, 3, 1));
    QCOMPARE(s->txtStartTime->text(), awkward);
    QCOMPARE(s->txtEndTime->text(), QString("dusk"));
    QCOMPARE(s->sbRating03->value(), 7);
    QCOMPARE(s->txtGoalOne->text() + s->txtGoalTwo->text() + s->txtGoalThree->text(),
             QString("goalconflictoutcome"));
    QCOMPARE(g.views.SceneSeconds, 125);
    const XmlElement* stats = g.doc.record(u"Scene3")->firstChild(u"Stats");
    QCOMPARE(stats->attribute(u"WordCount"), QString("3"));
    QCOMPARE(stats->attribute(u"WPM"), QString("1")); // 3 words in 2 whole minutes
}

void TestNodeViews::unreadableRecordNeverTakesAnotherNodesPage() {
    ScriptedDialogs dialogs;
    Fixture f;
    f.doc.putRecord(ElementFromXml("<Scene4><Edit>QkJC</Edit><Rating Rating01=\"high\"/></Scene4>"));
    f.click(f.sceneA);
    QTest::keyClicks(f.scene()->reEdit, "A's text");
    f.click(f.sceneB);
    QCOMPARE(dialogs.asked.size(), 1);
    QVERIFY(dialogs.asked.first().startsWith("error: ") && dialogs.asked.first().contains("high"));
    QCOMPARE(f.views.CurrentNode, f.sceneA); // the page is A's again
    QCOMPARE(f.sceneText(), QString("A's text"));
    f.scene()->reEdit->moveCursor(QTextCursor::End);
    QTest::keyClicks(f.scene()->reEdit, " more");
    f.click(f.part);
    QCOMPARE(f.doc.record(u"Scene4")->firstChild(u"Rating")->attribute(u"Rating01"),
             QString("high")); // untouched
    f.click(f.sceneA);
    QCOMPARE(f.sceneText(), QString("A's text more"));

    // With nothing shown before, the welcome page comes back and nothing is written anywhere.
    Fixture g;
    g.doc.putRecord(ElementFromXml("<Scene4><Status Status=\"x\"/></Scene4>"));
    g.click(g.sceneB);
    QVERIFY(!g.views.CurrentNode);
    QCOMPARE(g.stack->currentIndex(), 0);
    g.click(g.sceneA);
    QCOMPARE(g.doc.record(u"Scene4")->firstChild(u"Status")->attribute(u"Status"), QString("x"));
}

void TestNodeViews::activeEditorFollowsPagesAndClicks() {
    Fixture f;
    f.zoom = 200;
    f.click(f.sceneA);
    QCOMPARE(f.views.ActiveEditor.data(), f.scene()->reNotes); // the notes editor until the text is used
    QTest::mouseClick(f.scene()->reEdit->viewport(), Qt::LeftButton);
    QCOMPARE(f.views.ActiveEditor.data(), f.scene()->reEdit);
    QCOMPARE(f.scene()->reEdit->zoomNumerator(), 2);
    f.click(f.part);
    TPartPage* p = f.views.partPage();
    QCOMPARE(f.views.ActiveEditor.data(), p->rePartNotes);
    p->SpeedButton4->click();
    QCOMPARE(f.views.ActiveEditor.data(), p->rePartPlan);
    p->SpeedButton5->click(); // the colour key leaves the active editor alone
    QCOMPARE(f.views.ActiveEditor.data(), p->rePartPlan);
    QCOMPARE(p->nbPart->currentIndex(), 2);
    f.zoom = 33; // no ratio for 33 %: zoom off
    f.views.ApplyZoom(f.zoom);
    QCOMPARE(p->rePartPlan->zoomNumerator(), 0);
}

void TestNodeViews::chapterSplitterShowsColourCode() {
    Fixture f;
    f.tree->setCurrentItem(f.chapter);
    f.editor.MenuItem8Click(7); // Cyan
    QVERIFY(f.views.chapterPage()->Splitter5->styleSheet().contains(QColor(38, 158, 217).name()));
    f.editor.MenuItem8Click(0);
    QVERIFY(f.views.chapterPage()->Splitter5->styleSheet().contains(TChapterPage::splitterColour(1).name()));
}

QTEST_MAIN(TestNodeViews)
#include "tst_node_views.moc"
