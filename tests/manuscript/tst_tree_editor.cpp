/*
 * Tests TreeEditor, which changes the project tree through the add dialog, delete, rename, move
 * and the popup menu, and keeps the document's per-node records and the page views in step.
 * Fixture builds a window holding the tree, a document, fake views, a command registry and the
 * editor. Its add() numbers each node from the document's Part counter and stores one record per
 * node. ScriptedDialogs supplies queued answers and logs each message, question and input prompt.
 * The modal add dialog is driven by a zero-delay timer that fires inside the dialog's own event
 * loop.
 */
#include "manuscript/TreeEditor.h"
#include "platform/CommandRegistry.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace tamsel;
using namespace tamsel::test;

namespace {

// Stands in for the page views: it holds the current node and counts tvProjectClick calls, so
// tests can see when the editor asks the views to show the selection again.
struct FakeViews : NodeViewHost {
    TMyTreeNode* current = nullptr;
    int clicks = 0;
    TMyTreeNode* CurrentNode() const override { return current; }
    void forgetCurrentNode() override { current = nullptr; }
    void tvProjectClick() override { ++clicks; }
};

// A window with the tree, a document holding one record per node, and the editor.
struct Fixture {
    QWidget window;
    // The window is the parent and deletes the tree when the Fixture goes away.
    ImageTreeWidget* tree = new ImageTreeWidget(&window);
    ProjectDocument doc;
    FakeViews views;
    CommandRegistry commands{&window};
    // Declared last, so the tree, document, views and registry already exist when the editor is
    // built and are destroyed after it.
    TreeEditor editor{tree, &doc, &views, commands, &window};

    TMyTreeNode* add(TMyTreeNode* parent, const QString& title, int image) {
        auto* n =
            TMyTreeNode::append(*tree, parent, title, doc.NextNodeID(ProjectDocument::Counter::Part), image);
        // Gives record names such as Part1, Chapter2 and Scene3, which the delete tests look up.
        doc.putRecord(std::make_unique<XmlElement>(RecordNameFor(n)));
        return n;
    }
    void select(QTreeWidgetItem* item) { tree->setCurrentItem(item); }
    QStringList titles(QTreeWidgetItem* parent) const {
        QStringList t;
        for (int i = 0; i < parent->childCount(); ++i)
            t << parent->child(i)->text(0);
        return t;
    }
};

// Runs the add dialog, doing `steps` to it while it is open.
void withAddDialog(Fixture& f, const std::function<void(TfrmAddToTree*)>& steps) {
    bool ran = false;
    // ToolButton5Click blocks until the dialog closes, so the steps must run from a queued call
    // inside its event loop.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<TfrmAddToTree*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        steps(dlg);
        ran = true;
        // Closes a dialog the steps left open, so ToolButton5Click returns and the test cannot
        // hang.
        if (dlg->isVisible()) dlg->reject();
    });
    f.editor.ToolButton5Click();
    // Stays false if the timer never fired, which would mean the dialog never ran modally.
    QVERIFY(ran);
}

} // namespace

class TestTreeEditor : public QObject {
    Q_OBJECT
  private slots:
    void commandsAreRegisteredActions();
    void addDialogRefusesAndKeepsOpen();
    void addDialogKindsShowTheirNames();
    void addPlacesNodesAndNumbersThem();
    void quickScene();
    void deleteRemovesSubtreeRecords();
    void deleteResetsCurrentNodeOnlyWhenGone();
    void renameAndMove();
    void toggles_data();
    void toggles();
    void chapterCodingAndFlags();
};

void TestTreeEditor::addDialogRefusesAndKeepsOpen() {
    ScriptedDialogs dialogs;
    Fixture f;
    withAddDialog(f, [&](TfrmAddToTree* dlg) {
        QVERIFY(dlg->btnAddPart->isChecked()); // Part is the default kind
        // No title: refused with "Must have title text".
        dlg->BitBtn1->click();
        dlg->btnAddChapter->click();
        dlg->txtTitle->setText("Chapter One");
        // A Chapter with nothing selected is refused.
        dlg->BitBtn1->click();
        dlg->btnAddData->click();
        // Data with nothing selected is refused as well.
        dlg->BitBtn1->click();
        QVERIFY(dlg->isVisible()); // every refusal keeps it open with the title
        QCOMPARE(dlg->txtTitle->text(), QString("Chapter One"));
        dlg->btnAddPart->click();
        // A Part needs no selection; it is accepted and keeps the title typed for the Chapter.
        dlg->BitBtn1->click();
        QVERIFY(!dlg->isVisible());
    });
    QCOMPARE(dialogs.asked,
             (QStringList{"message: Must have title text",
                          "message: Cannot Add Chapter at nil level, or below a Part",
                          "message: Cannnot add to nothing, must be at chapter level or below"}));
    QCOMPARE(f.tree->topLevelItemCount(), 1);
    QCOMPARE(f.tree->topLevelItem(0)->text(0), QString("Chapter One"));

    f.select(f.tree->topLevelItem(0)); // a Part: scenes are refused
    withAddDialog(f, [&](TfrmAddToTree* dlg) {
        dlg->btnAddNormal->click();
        dlg->txtTitle->setText("S");
        dlg->BitBtn1->click();
        QVERIFY(dlg->isVisible());
        dlg->BitBtn2->click(); // Cancel adds nothing
    });
    // Messages are compared word for word, so changing any prompt text breaks these expectations.
    QCOMPARE(dialogs.asked.last(), QString("message: CAnnot add to a part, must be a chapter"));
    QCOMPARE(f.tree->topLevelItem(0)->childCount(), 0);
}

void TestTreeEditor::addDialogKindsShowTheirNames() {
    Fixture f;
    withAddDialog(f, [&](TfrmAddToTree* dlg) {
        const struct {
            const char* button;
            const char* name;
        } kinds[] = {{"btnAddPart", "Part"},
                     {"btnAddChapter", "Chapter"},
                     {"btnAddNormal", "Scene"},
                     {"btnAddDisabled", "Disabled"},
                     {"btnAddData", "Data"}};
        int left = -1;
        for (const auto& k : kinds) {
            // Buttons are looked up by object name, so renaming one fails here.
            auto* b = dlg->findChild<QToolButton*>(k.button);
            QVERIFY(b);
            QCOMPARE(b->text(), QString(k.name));
            QCOMPARE(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
            QVERIFY(!b->icon().isNull());
            // The whole name fits, and the buttons stand in the order above.
            QVERIFY(b->width() >= b->fontMetrics().horizontalAdvance(b->text()));
            QVERIFY(b->height() >= b->iconSize().height() + b->fontMetrics().height());
            // Strictly increasing x positions prove left-to-right order.
            QVERIFY(b->x() > left);
            left = b->x();
        }
    });
}

void TestTreeEditor::addPlacesNodesAndNumbersThem() {
    Fixture f;
    auto* part = f.add(nullptr, "P1", 0);
    auto* ch1 = f.add(part, "C1", 1);
    auto* sc = f.add(ch1, "S1", 3);
    f.add(part, "C2", 1);
    // The next ids come from this counter, so the three new nodes below are numbered 41, 42 and
    // 43.
    f.doc.HighPart = 40;
    using K = TfrmAddToTree::Kind;

    f.select(ch1);
    auto* chapter = f.editor.addNode(K::Chapter, "C3"); // after the Part's last Chapter
    f.select(sc);
    // With a Scene selected, the Chapter goes to that Scene's Part, after C3.
    auto* fromScene = f.editor.addNode(K::Chapter, "C4"); // a Chapter never sits at Scene level
    // A data scene is placed in the selected Scene's Chapter, after S1, and gets icon 5.
    auto* data = f.editor.addNode(K::DataScene, "Data");
    QCOMPARE(f.titles(part), (QStringList{"C1", "C2", "C3", "C4"}));
    QCOMPARE(f.titles(ch1), (QStringList{"S1", "Data"}));
    QCOMPARE((QList<qint32>{chapter->NodeID, fromScene->NodeID, data->NodeID}), (QList<qint32>{41, 42, 43}));
    QCOMPARE(data->imageIndex(), 5);
    QCOMPARE(chapter->imageIndex(), 1);
    QCOMPARE(f.tree->currentItem(), sc);  // the new node is not selected
    QVERIFY(!f.doc.record(u"Chapter41")); // nor has it a record yet

    f.select(ch1);
    // A disabled scene added under a Chapter gets icon 4.
    QCOMPARE(f.editor.addNode(K::DisabledScene, "Off")->imageIndex(), 4);
    f.tree->setCurrentItem(nullptr);
    // A Chapter with no selection is refused, and null is returned.
    QVERIFY(!f.editor.addNode(K::Chapter, "x"));
    // A Part with no selection is appended at top level.
    QCOMPARE(f.editor.addNode(K::Part, "P2")->imageIndex(), 0);
    QCOMPARE(f.tree->topLevelItem(1)->text(0), QString("P2"));
}

void TestTreeEditor::quickScene() {
    Fixture f;
    auto* part = f.add(nullptr, "P", 0);
    auto* ch = f.add(part, "C", 1);
    auto* s1 = f.add(ch, "S1", 5);
    f.select(s1);
    // A left-button press does not add a quick scene.
    f.editor.ToolButton5MouseDown(Qt::LeftButton);
    QCOMPARE(ch->childCount(), 1);
    // A right click adds a Scene with icon 3 after the selected node in the same Chapter; ids 1 to
    // 3 are taken, so it gets 4.
    QTest::mouseClick(f.editor.ToolButton5, Qt::RightButton); // through the real button
    QCOMPARE(f.titles(ch), (QStringList{"S1", "Scene"}));
    QCOMPARE(static_cast<TMyTreeNode*>(ch->child(1))->imageIndex(), 3);
    QCOMPARE(static_cast<TMyTreeNode*>(ch->child(1))->NodeID, 4);
    f.select(part);
    // With a Part selected, the right button adds nothing, so the Part keeps only its Chapter.
    f.editor.ToolButton5MouseDown(Qt::RightButton);
    QCOMPARE(part->childCount(), 1);
}

void TestTreeEditor::deleteRemovesSubtreeRecords() {
    ScriptedDialogs dialogs;
    Fixture f;
    auto* part = f.add(nullptr, "P", 0);
    auto* ch = f.add(part, "C", 1);
    f.add(ch, "S1", 3);
    f.add(ch, "S2", 3);
    auto* other = f.add(part, "Other", 1);
    f.select(ch);
    // Answers are used in order; No leaves the tree and all five records untouched.
    dialogs.answers << QVariant::fromValue(DialogService::Answer::No);
    f.editor.ToolButton10Click();
    QCOMPARE(dialogs.asked, QStringList{"question: Tamsel DUZU - 2K15 | Are you sure?"});
    QCOMPARE(f.doc.recordCount(), 5);
    QCOMPARE(part->childCount(), 2);

    dialogs.answers << QVariant::fromValue(DialogService::Answer::Yes);
    f.editor.ToolButton10Click();
    QCOMPARE(f.doc.recordCount(), 2); // Chapter2, Scene3 and Scene4 gone
    // Part1 and Chapter5 are the "P" and "Other" nodes, which lie outside the deleted subtree.
    QVERIFY(f.doc.record(u"Part1") && f.doc.record(u"Chapter5"));
    QCOMPARE(f.titles(part), QStringList{"Other"});
    Q_UNUSED(other);
}

void TestTreeEditor::deleteResetsCurrentNodeOnlyWhenGone() {
    ScriptedDialogs dialogs;
    Fixture f;
    auto* part = f.add(nullptr, "P", 0);
    auto* ch = f.add(part, "C", 1);
    auto* shown = f.add(ch, "Shown", 3);
    auto* other = f.add(ch, "Other", 3);
    f.views.current = shown;
    f.select(other); // reached by keyboard: the page still belongs to "Shown"
    dialogs.answers << QVariant::fromValue(DialogService::Answer::Yes);
    f.editor.ToolButton10Click();
    // Deleting "Other" leaves the views' node untouched because it was not the node shown.
    QCOMPARE(f.views.current, shown);
    QCOMPARE(f.views.clicks, 0); // the page shown stays
    f.select(part);
    dialogs.answers << QVariant::fromValue(DialogService::Answer::Yes);
    // Deleting the Part also removes "Shown", so the current node is forgotten and the views are
    // asked to show the selection.
    f.editor.ToolButton10Click();
    QVERIFY(!f.views.current);
    QCOMPARE(f.views.clicks, 1); // the views show what the tree selects now
    // All four records are gone with the subtree.
    QCOMPARE(f.doc.recordCount(), 0);
}

void TestTreeEditor::renameAndMove() {
    ScriptedDialogs dialogs;
    Fixture f;
    auto* a = f.add(nullptr, "A", 0);
    auto* b = f.add(nullptr, "B", 0);
    auto* c1 = f.add(b, "C1", 1);
    f.add(b, "C2", 1);
    f.select(a);
    // Three input answers in order: a new name, a null string for Cancel, and an empty string.
    dialogs.answers << QString("Alpha") << QString() << QString("");
    f.editor.ToolButton11Click();
    f.editor.ToolButton11Click(); // cancelled
    f.editor.ToolButton11Click(); // emptied: ignored
    QCOMPARE(a->text(0), QString("Alpha"));
    // The prompt carries the node's current title.
    QCOMPARE(dialogs.asked.first(), QString("input: taMsel DUZU | Enter Name | A"));

    f.editor.btnMoveUpClick(); // already first
    QCOMPARE(f.tree->indexOfTopLevelItem(a), 0);
    // Moving down swaps the node with its next sibling.
    f.editor.btnMoveDownClick();
    QCOMPARE(f.tree->indexOfTopLevelItem(a), 1);
    QCOMPARE(b->childCount(), 2); // the subtree moved along
    f.select(c1);
    f.editor.btnMoveDownClick();
    f.editor.btnMoveDownClick(); // already last: stays, and stays a Chapter
    QCOMPARE(f.titles(b), (QStringList{"C2", "C1"}));
    QCOMPARE(c1->level(), 1);
    // Plain up and down moves leave the general move button disabled.
    QVERIFY(!f.editor.btnMove->isEnabled());
}

void TestTreeEditor::toggles_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("unused");
    QTest::addColumn<int>("after");
    // MenuItem34 toggles icon 4 and MenuItem36 toggles icon 5; applying either to a scene already
    // in the other mode resets it to 3.
    QTest::newRow("unused on normal") << 3 << true << 4;
    QTest::newRow("unused on unused") << 4 << true << 3;
    QTest::newRow("unused on data") << 5 << true << 3;
    QTest::newRow("data on normal") << 3 << false << 5;
    QTest::newRow("data on data") << 5 << false << 3;
    QTest::newRow("data on unused") << 4 << false << 3;
}

void TestTreeEditor::toggles() {
    QFETCH(int, before);
    QFETCH(bool, unused);
    QFETCH(int, after);
    Fixture f;
    auto* ch = f.add(f.add(nullptr, "P", 0), "C", 1);
    auto* s = f.add(ch, "S", before);
    f.select(s);
    unused ? f.editor.MenuItem34Click() : f.editor.MenuItem36Click();
    QCOMPARE(s->imageIndex(), after);
    QCOMPARE(f.views.clicks, 1); // shown again, so the page reloads in the new mode
    f.select(ch);
    f.editor.MenuItem34Click(); // a Chapter is only shown again
    QCOMPARE(ch->imageIndex(), 1);
}

void TestTreeEditor::chapterCodingAndFlags() {
    Fixture f;
    auto* part = f.add(nullptr, "P", 0);
    auto* ch = f.add(part, "C", 1);
    auto* s = f.add(ch, "S", 3);
    for (auto* n : {part, s}) {
        f.select(n);
        // Coding is applied only to Chapters: the Part and the Scene keep their icons, and the
        // views are not asked to reshow.
        f.editor.MenuItem8Click(3);
    }
    QCOMPARE(part->imageIndex(), 0);
    QCOMPARE(s->imageIndex(), 3);
    QCOMPARE(f.views.clicks, 0);
    f.select(ch);
    // Tag 0 restores the plain Chapter icon 1, and tags 1 to 8 map to icons 7 to 14.
    const int expected[] = {1, 7, 8, 9, 10, 11, 12, 13, 14};
    for (int tag = 0; tag < 9; ++tag) {
        f.editor.MenuItem8Click(tag);
        QCOMPARE(ch->imageIndex(), expected[tag]);
    }
    // Flags through the real menu: "00" and "100%" give the same picture.
    auto flagFromMenu = [&](const QString& path) {
        // Walks popTree by action text, going into each submenu and triggering the last step; an
        // unknown step fails with its name.
        QMenu* menu = f.editor.popTree;
        const QStringList steps = path.split('/');
        for (const QString& step : steps) {
            QAction* found = nullptr;
            for (QAction* a : menu->actions())
                if (a->text() == step) found = a;
            QVERIFY2(found, qPrintable(step));
            if (found->menu())
                menu = found->menu();
            else
                found->trigger();
        }
    };
    f.select(s);
    flagFromMenu("Flagging/Numbers/00");
    QCOMPARE(s->stateIndex(), 13);
    flagFromMenu("Flagging/Progress/100%");
    QCOMPARE(s->stateIndex(), 13);
    flagFromMenu("Flagging/Numbers/09");
    // "09" gives 22, nine above the 13 of "00".
    QCOMPARE(s->stateIndex(), 22);
    flagFromMenu("Flagging/General/Thumbs Down");
    QCOMPARE(s->stateIndex(), 2);
    flagFromMenu("Flagging/None");
    // "None" clears the flag to -1.
    QCOMPARE(s->stateIndex(), -1);
}

// The tool buttons and every menu entry show actions of the window's command registry.
void TestTreeEditor::commandsAreRegisteredActions() {
    Fixture f;
    const std::pair<const char*, const char*> buttons[] = {
        {"ToolButton5", "actTreeAdd"},  {"ToolButton10", "actTreeDelete"},  {"ToolButton11", "actTreeRename"},
        {"btnMoveUp", "actTreeMoveUp"}, {"btnMoveDown", "actTreeMoveDown"}, {"btnMove", "actTreeMove"}};
    // Each button must show the registry's action with that id, so button and menu share one
    // handler.
    for (auto [name, id] : buttons) {
        auto* b = f.window.findChild<QToolButton*>(QLatin1String(name));
        QVERIFY2(b && b->defaultAction(), name);
        QCOMPARE(b->defaultAction(), f.commands.action(QString::fromLatin1(id)));
        QVERIFY(!b->icon().isNull());
    }
    QCOMPARE(f.editor.ToolButton5->toolTip(), QStringLiteral("Add to project (right click: quick Scene)"));
    QVERIFY(!f.editor.btnMove->isEnabled());

    int entries = 0;
    QList<QMenu*> menus{f.editor.popTree};
    // Breadth-first walk through popTree and its submenus, counting leaf entries that are not
    // separators; each one must belong to the registry.
    while (!menus.isEmpty())
        for (QAction* a : menus.takeFirst()->actions()) {
            if (a->menu())
                menus << a->menu();
            else if (!a->isSeparator()) {
                QVERIFY2(f.commands.actions().contains(a), qPrintable(a->text()));
                ++entries;
            }
        }
    QCOMPARE(entries, 2 + 9 + 25 + 2);
    QCOMPARE(f.commands.action(u"actTreeColourCyan")->text(), QStringLiteral("Cyan"));

    // Triggering an action runs its handler.
    auto* part = f.add(nullptr, "P", 0);
    auto* a = f.add(part, "A", 1);
    f.add(part, "B", 1);
    f.select(a);
    f.commands.action(u"actTreeMoveDown")->trigger();
    QCOMPARE(f.titles(part), (QStringList{"B", "A"}));
    f.commands.action(u"actTreeColourCyan")->trigger();
    // Cyan gives the selected Chapter icon 13, the same icon as coding tag 7 above.
    QCOMPARE(a->imageIndex(), 13);
}

QTEST_MAIN(TestTreeEditor)
#include "tst_tree_editor.moc"
