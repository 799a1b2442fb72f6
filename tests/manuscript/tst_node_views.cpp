/*
 * Drives NodeViews, which shows a project tree's Part, Chapter and Scene nodes on pages of a
 * stacked widget and writes each page back into the ProjectDocument's records when the user clicks
 * away, saves or deletes. The Fixture builds a window with the tree, a stack whose index 0 is a
 * welcome page, the NodeViews, a CommandRegistry and a TreeEditor over one Part, one Chapter and
 * three Scenes, whose IDs are 1 to 5 in creation order. Mouse clicks on the tree show a node and
 * leave the previous one, while keyboard movement only changes the current item. ScriptedDialogs
 * supplies the answers to delete and rename prompts and records the errors shown. The tests check
 * that edits survive switching and reopening, that new or failing nodes never take over another
 * node's page, and that dates, colours, statistics and the active editor follow the page shown.
 */
#include "document/ChapterRecord.h"
#include "document/PartRecord.h"
#include "document/ProjectError.h"
#include "document/SceneRecord.h"
#include "document/TreeImages.h"
#include "document/Values.h"
#include "manuscript/ChapterPage.h"
#include "manuscript/NodeViews.h"
#include "manuscript/PartPage.h"
#include "manuscript/ProjectTree.h"
#include "manuscript/ScenePage.h"
#include "platform/CommandRegistry.h"
#include "platform/RichEdit.h"
#include "support/TestSupport.h"

#include "manuscript/DayDateEdit.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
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
    TestClock clock;
    // The zoom is read through a lambda, so later changes to zoom are seen by the views without
    // rebuilding them.
    NodeViews views{tree, &doc, stack, [this] { return zoom; }, &window, clock};
    CommandRegistry commands{&window};
    // Declared after views because the tree editor takes a pointer to it; members are built in
    // declaration order.
    TreeEditor editor{tree, &doc, &views, commands, &window};
    TMyTreeNode *part, *chapter, *sceneA, *sceneB, *data;

    Fixture() {
        // The welcome page takes index 0, so the Part, Chapter and Scene pages sit at 1, 2 and 3.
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
        // Shown so that mouse clicks on the tree's viewport land on real item rectangles.
        window.show();
    }
    // Every node draws its ID from the Part counter, so the fixture's nodes get 1 to 5: Part1,
    // Chapter 2, Scene3, Scene4 and Scene5 in the records.
    TMyTreeNode* node(TMyTreeNode* parent, const char* title, int image) {
        return TMyTreeNode::append(*tree, parent, QString::fromLatin1(title),
                                   doc.NextNodeID(ProjectDocument::Counter::Part), image);
    }
    void click(QTreeWidgetItem* item) {
        // Scrolls first so the item's visual rectangle lies inside the viewport and the click
        // reaches it.
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    }
    TScenePage* scene() const { return views.scenePage(); }
    QString sceneText() const { return scene()->reEdit->plainText(); }
    // Where a user types on the node's page: the scene text, or the notes.
    RichEdit* typingEditor(const TMyTreeNode* shown) const {
        // Level 2 is a Scene, whose text lives in reEdit; for a Part or Chapter the views' active
        // editor is the notes editor the user types into.
        return shown->level() == 2 ? scene()->reEdit : views.ActiveEditor();
    }
    void deleteNode(QTreeWidgetItem* item, ScriptedDialogs& dialogs) {
        tree->setCurrentItem(item);
        // The Yes is queued before the delete button is pressed, since the confirmation is asked
        // during the click.
        dialogs.answers << QVariant::fromValue(DialogService::Answer::Yes);
        editor.ToolButton10Click();
    }
    // Selects everything in a line edit and types over it, as a user does.
    static void retype(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
        // Return commits the edit the way a user would.
        QTest::keyClick(box, Qt::Key_Return);
    }
};

// What a record holds, field by field (the scene statistics are left out: they are recounted).
QVariantList values(const XmlElement& e) {
    // Scene statistics are left out because the scene page recounts them on every write.
    QVariantList v;
    if (e.name().startsWith(u"Part")) {
        const PartRecord r = PartRecord::fromElement(e);
        v << r.notes << r.plan << r.useTitle << r.usePart;
        for (const QString& c : r.colourKey)
            v << c;
    } else if (e.name().startsWith(u"Chapter")) {
        const ChapterRecord r = ChapterRecord::fromElement(e);
        v << r.notes << r.plan << r.useTitle << r.useChapter;
        for (bool w : r.warnings)
            v << w;
    } else {
        const SceneRecord r = SceneRecord::fromElement(e);
        v << r.edit << r.notes << r.chars << r.threads << r.locations << r.items << r.tags << r.status
          << r.viewPoint << r.type << r.importance << r.startDate << r.endDate << r.startTime << r.endTime;
        for (int x : r.ratings)
            v << x;
        for (const QString& g : r.goals)
            v << g;
    }
    return v;
}

using RecordMaker = std::function<std::unique_ptr<XmlElement>()>;

} // namespace

// Registers the record factory so it can be a column of QTest data rows.
Q_DECLARE_METATYPE(RecordMaker)

class TestNodeViews : public QObject {
    Q_OBJECT
  private slots:
    void switchingScenesKeepsEveryCharacter();
    void keyboardSelectionShowsNothing();
    void newNodesShowResetPages();
    void deletingTheShownNodeShowsTheSelectedOne_data();
    void deletingTheShownNodeShowsTheSelectedOne();
    void recoveryReloadsTheShownNodeAsItIs_data();
    void recoveryReloadsTheShownNodeAsItIs();
    void titleBoxRenamesItsNode_data();
    void titleBoxRenamesItsNode();
    void datesFromYearOneTo9999_data();
    void datesFromYearOneTo9999();
    void showingAndLeavingWritesBackTheSameValues_data();
    void showingAndLeavingWritesBackTheSameValues();
    void colourKeyLabelsBesideTheirFields();
    void chapterColoursAgree();
    void newSceneDatesFromTheClock();
    void dataSceneKeepsPlainText();
    void sceneSaveDetectsCharactersAndFillsViewpoint();
    void everyFieldSurvivesSaveAndReopen();
    void projectTotalsFollowTheScenePage();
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
    // Inserted as text because key clicks cannot produce the accented letter and emoji.
    edit->insertPlainText(QStringLiteral("é😀")); // typed through an input method
    f.click(f.sceneB);
    QVERIFY(f.sceneText().isEmpty());
    // The same editor object is reused for Scene B, so the earlier pointer still reaches the text
    // shown.
    QTest::keyClicks(edit, "Scene B text");
    f.click(f.sceneA);
    QCOMPARE(f.sceneText(), QString("Plain bold é😀"));
    QTextCursor c(edit->document());
    // charFormat gives the format of the character before the position: position 8 follows the "o"
    // of "bold", and position 3 follows the "a" of "Plain".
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
    QCOMPARE(f.views.CurrentNode(), f.sceneA);
    // A's record does not exist yet: only leaving a page with a mouse click writes it.
    QVERIFY(!f.doc.record(u"Scene3"));
    // Clicking the Part leaves A, so A's page is written under A's ID and B still has no record.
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
    // Quotes, an ampersand, a percent sign and an accent test that the colour key is stored as the
    // exact text.
    p->txtPartRed->setText("Tom & \"Jerry\" 100% + é");
    p->chkPartExportUsePart->setChecked(false);
    p->SpeedButton3Click(2);
    f.click(f.chapter);
    QCOMPARE(c->txtChapterTitle->text(), QString("Chapter One"));
    c->chkChapWarnings->item(1)->setCheckState(Qt::Checked);
    QTest::keyClicks(c->reChapterNotes, "chapter notes");
    auto* second = f.node(f.part, "Chapter Two", 1);
    // The new Chapter has no record, so every field must come from the defaults, not from the
    // Chapter One page shown before.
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

void TestNodeViews::deletingTheShownNodeShowsTheSelectedOne_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QString>("expected"); // empty: the welcome page
    QTest::newRow("the shown scene") << "Scene A"
                                     << "Scene A"
                                     << "Scene B";
    QTest::newRow("the chapter of the shown scene") << "Scene A"
                                                    << "Chapter One"
                                                    << "Part One";
    QTest::newRow("the shown chapter") << "Chapter One"
                                       << "Chapter One"
                                       << "Part One";
    QTest::newRow("the part of the shown scene") << "Scene A"
                                                 << "Part One"
                                                 << "";
}

void TestNodeViews::deletingTheShownNodeShowsTheSelectedOne() {
    QFETCH(QString, shown);
    QFETCH(QString, deleted);
    QFETCH(QString, expected);
    ScriptedDialogs dialogs;
    Fixture f;
    auto byTitle = [&](const QString& title) {
        const auto found = f.tree->findItems(title, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : static_cast<TMyTreeNode*>(found.first());
    };
    // Gives Scene B stored text so that, when it becomes the node shown after a deletion, the test
    // can see that its record was loaded.
    f.doc.putRecord(ElementFromXml("<Scene4><Edit>QidzIHRleHQ=</Edit></Scene4>")); // "B's text"
    f.click(byTitle(shown));
    // Text typed on the shown page before the delete, which must not be written back under an ID
    // that is gone.
    QTest::keyClicks(f.typingEditor(f.views.CurrentNode()), "ghost");
    QList<qint32> gone;
    // Collects the ID of every fixture node that is the deleted node or lies below it, by walking
    // up its parents.
    for (TMyTreeNode* n : {f.part, f.chapter, f.sceneA, f.sceneB, f.data})
        for (QTreeWidgetItem* up = n; up; up = up->parent())
            if (up->text(0) == deleted) gone << n->NodeID;
    f.deleteNode(byTitle(deleted), dialogs);

    // Deleting the Part removes every node, so nothing is current, the welcome page returns and
    // there is no editor to type into.
    if (expected.isEmpty()) {
        QVERIFY(!f.views.CurrentNode());
        QCOMPARE(f.stack->currentIndex(), 0);
        QVERIFY(!f.views.ActiveEditor());
        return;
    }
    TMyTreeNode* now = byTitle(expected);
    QCOMPARE(f.tree->currentItem(), now);
    QCOMPARE(f.views.CurrentNode(), now);
    // Page index is level plus one, with Scenes and anything deeper sharing index 3: Part 1,
    // Chapter 2, Scene 3.
    QCOMPARE(f.stack->currentIndex(), std::min(now->level(), 2) + 1);
    if (now->level() == 2) QCOMPARE(f.sceneText(), QString("B's text"));
    // Typing now goes to the node shown, and no record of a deleted node comes back.
    QTest::keyClicks(f.typingEditor(now), "typed");
    // Moves to Part One, or to the top-level item when Part One is the node shown, and then writes
    // whatever is shown, so any record a deleted node left behind would now appear.
    f.click(byTitle("Part One") == now ? f.tree->topLevelItem(0) : byTitle("Part One"));
    f.views.SaveNodeRecord(f.views.CurrentNode());
    for (qint32 id : gone) {
        QVERIFY(!f.doc.record(SceneRecord::elementName(id)));
        QVERIFY(!f.doc.record(ChapterRecord::elementName(id)));
        QVERIFY(!f.doc.record(PartRecord::elementName(id)));
    }
}

void TestNodeViews::recoveryReloadsTheShownNodeAsItIs_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("unreadable");
    QTest::newRow("a data scene, plain text") << "Data"
                                              << "Scene B";
    QTest::newRow("a normal scene, rich text") << "Scene A"
                                               << "Data";
    QTest::newRow("a colour-coded chapter") << "Chapter One"
                                            << "Scene B";
}

void TestNodeViews::recoveryReloadsTheShownNodeAsItIs() {
    QFETCH(QString, shown);
    QFETCH(QString, unreadable);
    ScriptedDialogs dialogs;
    Fixture f;
    // The Chapter gets a colour image so the chapter row can check that the reload keeps its
    // splitter colour.
    f.chapter->setImageIndex(13); // Cyan
    auto byTitle = [&](const QString& title) {
        return static_cast<TMyTreeNode*>(
            f.tree->findItems(title, Qt::MatchExactly | Qt::MatchRecursive).first());
    };
    TMyTreeNode* bad = byTitle(unreadable);
    const QByteArray badName = SceneRecord::elementName(bad->NodeID).toLatin1();
    // The rating value cannot be read, so showing this node fails.
    f.doc.putRecord(ElementFromXml("<" + badName + "><Rating Rating01=\"high\"/></" + badName + ">"));
    TMyTreeNode* node = byTitle(shown);
    // Looks like RTF, so a data scene must keep it literally while a normal scene wraps it in real
    // RTF.
    const QString typed = QStringLiteral("{\\rtf1 typed}");
    f.click(node);
    QTest::keyClicks(f.typingEditor(node), typed);
    // The failed node reports one error and the page reloads the node shown before, as it was
    // typed.
    f.click(bad);
    QCOMPARE(dialogs.asked.size(), 1);
    QCOMPARE(f.views.CurrentNode(), node);
    // A Chapter has no scene text to check, so only its splitter colour is compared.
    if (node->level() == 1) {
        QVERIFY(f.views.chapterPage()->Splitter5->styleSheet().contains(QColor(38, 158, 217).name()));
        return;
    }
    // Image 5 is the one the fixture gives the Data scene.
    const bool data = node->imageIndex() == 5;
    QCOMPARE(f.scene()->reEdit->plainTextMode(), data);
    QCOMPARE(f.sceneText(), typed);
    // Leaving the node writes its page, so the stored Edit bytes can be decoded.
    f.click(f.part);
    QByteArray stored;
    Base64ElementToStream(*f.doc.record(SceneRecord::elementName(node->NodeID))->firstChild(u"Edit"), stored);
    if (data)
        QCOMPARE(stored, typed.toUtf8()); // no RTF code around the text
    else
        QVERIFY(stored.startsWith("{\\rtf1") && stored != typed.toUtf8());
    f.click(node);
    QCOMPARE(f.sceneText(), typed);
}

void TestNodeViews::titleBoxRenamesItsNode_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("treeRename"); // renamed in the tree while shown, before typing
    QTest::addColumn<QString>("expected");
    QTest::newRow("part") << 0 << "The Beginning"
                          << ""
                          << "The Beginning";
    QTest::newRow("chapter") << 1 << "A Letter Arrives"
                             << ""
                             << "A Letter Arrives";
    // An empty string is typed, clearing the box, yet the node keeps its old title.
    QTest::newRow("empty title changes nothing") << 0 << ""
                                                 << ""
                                                 << "Part One";
    // A null string means nothing is typed at all, unlike the empty string in the row above.
    QTest::newRow("tree rename shows in the box") << 1 << QString() << "From The Tree"
                                                  << "From The Tree";
    QTest::newRow("tree rename, then typed") << 1 << "Typed"
                                             << "From The Tree"
                                             << "Typed";
}

void TestNodeViews::titleBoxRenamesItsNode() {
    QFETCH(int, level);
    QFETCH(QString, typed);
    QFETCH(QString, treeRename);
    QFETCH(QString, expected);
    ScriptedDialogs dialogs;
    Fixture f;
    TMyTreeNode* node = level == 0 ? f.part : f.chapter;
    auto* box = f.window.findChild<QLineEdit*>(level == 0 ? "txtPartTitle" : "txtChapterTitle");
    QVERIFY(box && !box->isReadOnly());
    f.click(node);
    if (!treeRename.isEmpty()) {
        // The scripted answer is the new title the tree's rename prompt receives.
        dialogs.answers << treeRename;
        f.editor.ToolButton11Click();
        QCOMPARE(box->text(), treeRename);
    }
    // isNull, not isEmpty: the empty row still retypes the box, only the null one skips typing.
    if (!typed.isNull()) Fixture::retype(box, typed);
    // The title is applied to the node when its page is left.
    f.click(f.sceneA); // leaving the page
    QCOMPARE(node->text(0), expected);
    f.click(node);
    QCOMPARE(box->text(), expected);
}

void TestNodeViews::datesFromYearOneTo9999_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("1600") << "01/01/1600" << QDate(1600, 1, 1);
    QTest::newRow("the day before 14 Sep 1752") << "13/09/1752" << QDate(1752, 9, 13);
    QTest::newRow("year 1") << "01/01/0001" << QDate(1, 1, 1);
    QTest::newRow("year 99") << "31/12/0099" << QDate(99, 12, 31);
    QTest::newRow("year 9999") << "31/12/9999" << QDate(9999, 12, 31);
    QTest::newRow("year first, in full") << "1600-01-31" << QDate(1600, 1, 31);
    QTest::newRow("emptied") << "" << QDate();
    // Refused with a message in the field; the date shown before stays.
    QTest::newRow("no such day") << "31/02/2020" << QDate(2020, 5, 6);
    QTest::newRow("year 10000") << "01/01/10000" << QDate(2020, 5, 6);
}

void TestNodeViews::datesFromYearOneTo9999() {
    QFETCH(QString, typed);
    QFETCH(QDate, expected);
    Fixture f;
    SceneRecord before;
    before.startDate = QDate(2020, 5, 6);
    // Scene A's record starts on 6 May 2020, the date the refused rows expect to keep.
    f.doc.putRecord(before.toElement(3));
    f.click(f.sceneA);
    f.scene()->SpeedButton7->click();
    // Selects the first child of the property tree's first top-level item.
    f.scene()->tvScene_Prop->setCurrentItem(f.scene()->tvScene_Prop->topLevelItem(0)->child(0));
    f.scene()->tvScene_PropClick(); // the Timeline page
    auto* field = f.window.findChild<QWidget*>("txtStartDate");
    QVERIFY(field && field->isVisible());
    auto* text = field->findChild<QLineEdit*>();
    Fixture::retype(text, typed);
    if (expected == before.startDate) QVERIFY(text->toolTip().contains(typed));
    // Reads the date as stored in Scene A's Timeline element, so the check sees what the page
    // wrote, not what it shows.
    auto stored = [&] {
        return ParseDayDate(f.doc.record(u"Scene3")->firstChild(u"Timeline")->attribute(u"StartDate"));
    };
    f.click(f.sceneB);
    QCOMPARE(stored(), expected);
    f.click(f.sceneA);
    // Showing and leaving a second time proves that reading the stored date and writing it back
    // does not change it.
    f.click(f.sceneB); // shown and left again: still the same day
    QCOMPARE(stored(), expected);
}

void TestNodeViews::showingAndLeavingWritesBackTheSameValues_data() {
    QTest::addColumn<RecordMaker>("record");
    // A text of 40003 characters, to show that long values are written back whole.
    const QString longText = QString(40000, QChar(u'x')) + QStringLiteral("end");
    auto scene = [](const std::function<void(SceneRecord&)>& change,
                    const std::function<void(XmlElement&)>& raw = {}) {
        // Each call builds a fresh element: baseline dates first, then the row's record change,
        // then any raw edit of the XML.
        return RecordMaker([=] {
            SceneRecord r;
            r.startDate = QDate(2020, 5, 6);
            r.endDate = QDate(2020, 5, 7);
            change(r);
            auto e = r.toElement(3);
            if (raw) raw(*e);
            return e;
        });
    };
    auto timeline = [](const QString& start, const QString& end) {
        return [=](XmlElement& e) {
            e.firstChild(u"Timeline")->setAttribute(QStringLiteral("StartDate"), start);
            e.firstChild(u"Timeline")->setAttribute(QStringLiteral("EndDate"), end);
        };
    };
    QTest::newRow("scene, old dates") << scene([](SceneRecord&) {}, timeline("1/1/1600", "31/12/0005"));
    QTest::newRow("scene, empty dates") << scene([](SceneRecord&) {}, timeline("", ""));
    QTest::newRow("scene, no timeline")
        << scene([](SceneRecord&) {}, [](XmlElement& e) { e.takeChild(e.firstChild(u"Timeline")); });
    QTest::newRow("scene, other date formats")
        << scene([](SceneRecord&) {}, timeline("1600-01-01", "2.3.1700"));
    QTest::newRow("scene, odd ratings and choices") << scene([](SceneRecord& r) {
        r.ratings = {15, -3, 10, 0};
        r.status = 9;
        r.type = 2;
        r.importance = -1;
    });
    QTest::newRow("scene, long texts") << scene([=](SceneRecord& r) {
        r.goals = {longText, longText + "2", longText + "3"};
        r.viewPoint = longText;
        r.startTime = longText;
        r.tags = longText;
    });
    QTest::newRow("scene, text that is not RTF") << scene([](SceneRecord& r) {
        r.edit = "plain words, no RTF";
        r.notes = "{\\rtf1 {\\b unclosed";
    });
    QTest::newRow("part, long colour key and odd notes") << RecordMaker([=] {
        PartRecord r;
        r.colourKey[2] = longText;
        r.colourKey[7] = "Tom & \"Jerry\" 100% + é";
        r.notes = "not RTF";
        r.usePart = false;
        return r.toElement(1);
    });
    QTest::newRow("chapter, odd notes") << RecordMaker([] {
        ChapterRecord r;
        r.plan = "{\\rtf1 {\\b unclosed";
        r.warnings = {true, false, true, false, true};
        return r.toElement(2);
    });
}

void TestNodeViews::showingAndLeavingWritesBackTheSameValues() {
    QFETCH(RecordMaker, record);
    Fixture f;
    auto e = record();
    const QString name = e->name();
    const QVariantList before = values(*e);
    f.doc.putRecord(std::move(e));
    // The record name picks the node: a Part record for Part One, a Chapter record for Chapter
    // One, and anything else for Scene A, which has ID 3.
    TMyTreeNode* node = name.startsWith(u"Part")      ? f.part
                        : name.startsWith(u"Chapter") ? f.chapter
                                                      : f.sceneA;
    f.click(node);
    // Leaving the node writes its page back, which must give the same field values as before it
    // was shown.
    f.click(node == f.sceneA ? f.sceneB : f.sceneA);
    QCOMPARE(values(*f.doc.record(name)), before);
}

void TestNodeViews::colourKeyLabelsBesideTheirFields() {
    Fixture f;
    // A fixed window size, so the colour key page's layout is checked at that size.
    f.window.resize(1058, 819);
    f.click(f.part);
    TPartPage* p = f.views.partPage();
    p->SpeedButton5->click();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QWidget* keyPage = p->nbPart->currentWidget();
    for (int i = 0; i < 8; ++i) {
        QLineEdit* field = p->colourFields[i];
        const QString colour = QString::fromLatin1(kChapterColours[i].name);
        QLabel* label = nullptr;
        // Each label is matched to its field through the label's buddy.
        for (QLabel* l : keyPage->findChildren<QLabel*>())
            if (l->buddy() == field) label = l;
        QVERIFY2(label, qPrintable(colour));
        QVERIFY(label->text().contains(colour));
        QVERIFY(label->text().contains(QLatin1String(kChapterColours[i].rgb))); // its swatch
        // Both rectangles are mapped into the key page's coordinates, so labels and fields inside
        // different child layouts can be compared.
        const QRect labelRect(label->mapTo(keyPage, QPoint()), label->size());
        const QRect fieldRect(field->mapTo(keyPage, QPoint()), field->size());
        QVERIFY2(!labelRect.intersects(fieldRect), qPrintable(colour));
        QVERIFY(label->width() >= label->sizeHint().width()); // nothing cut
        QVERIFY(keyPage->rect().contains(fieldRect) && fieldRect.width() >= 100);
    }
}

void TestNodeViews::dataSceneKeepsPlainText() {
    Fixture f;
    f.click(f.data);
    RichEdit* edit = f.scene()->reEdit;
    QVERIFY(edit->plainTextMode());
    // RTF-looking text and a bold change: a data scene keeps plain text, so the stored bytes must
    // be exactly what was typed.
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
    // Turns the selected data scene into a normal one, with image 3 like the other Scenes.
    f.editor.MenuItem36Click();
    QCOMPARE(f.data->imageIndex(), 3);
    QVERIFY(!edit->plainTextMode());
}

void TestNodeViews::sceneSaveDetectsCharactersAndFillsViewpoint() {
    Fixture f;
    f.doc.putRecord(ElementFromXml("<Char1><Names Short=\"Ann\" First=\"Annabel\" Last=\"Lee\"/></Char1>"));
    // Bob's record lists alternate names, through which "Bobby" in the text counts as Bob.
    f.doc.putRecord(ElementFromXml("<Char2><Names Short=\"Bob\" Alternates=\"Robert%3B+Bobby\"/></Char2>"));
    // Sets how many character records are searched, so both Char1 and Char2 are read.
    f.doc.HighCharacter = 2;
    f.click(f.sceneA);
    QTest::keyClicks(f.scene()->reEdit, "Then Bobby met Ann.");
    // Leaving writes the scene, which runs the character detection, and coming back shows the
    // updated lists.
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
    // The viewpoint filled in on the page is stored in the Status element.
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
        // 125 seconds is two whole minutes plus 5 seconds; with the 3 words written, the rate
        // below comes out as 1.
        for (int i = 0; i < 125; ++i)
            f.views.spendSceneSecond();
        // The page is written first so the tree and document save the current field values.
        f.views.SaveNodeRecord(f.views.CurrentNode()); // what a project save does first
        SaveTree(*f.tree, f.doc);
        f.doc.save(file, {});
    }
    // A second fixture with its own document and tree, so only the file carries the values across.
    Fixture g; // a fresh window, loading the file
    g.doc.load(file);
    LoadTree(*g.tree, g.doc);
    g.tree->expandAll();
    // Looks up Scene A by its ID 3 in the reloaded tree.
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
    QCOMPARE(g.views.SceneSeconds(), 125);
    const XmlElement* stats = g.doc.record(u"Scene3")->firstChild(u"Stats");
    QCOMPARE(stats->attribute(u"WordCount"), QString("3"));
    QCOMPARE(stats->attribute(u"WPM"), QString("1")); // 3 words in 2 whole minutes
}

void TestNodeViews::projectTotalsFollowTheScenePage() {
    // The scene page writes the words it counts and the scene timer's seconds into "Stats"
    // whenever it writes the scene back; the project totals see every such write.
    ScriptedDialogs dialogs;
    Fixture f;
    // Only the two text scenes are counted.
    const QList<qint32> scenes = {f.sceneA->NodeID, f.sceneB->NodeID};
    const auto totals = [&] {
        const ProjectTotals t = GetProjectTotals(f.doc, scenes);
        return QStringLiteral("%1 words, %2 s").arg(t.words).arg(t.seconds);
    };
    f.click(f.sceneA);
    QTest::keyClicks(f.scene()->reEdit, "one two three");
    for (int i = 0; i < 90; ++i)
        f.views.spendSceneSecond();
    f.views.SaveNodeRecord(f.views.CurrentNode()); // what every save does first
    // Three words and 90 seconds from Scene A alone.
    QCOMPARE(totals(), QString("3 words, 90 s"));
    QTest::keyClicks(f.scene()->reEdit, " four");
    f.views.spendSceneSecond();
    f.click(f.sceneB); // leaving a scene writes it back
    // "one two three four" gives 4 words, and 90 plus 1 gives 91 seconds.
    QCOMPARE(totals(), QString("4 words, 91 s"));
    QTest::keyClicks(f.scene()->reEdit, "five six");
    f.views.spendSceneSecond();
    f.click(f.sceneA);
    // Scene B adds 2 words and 1 second: 6 words and 92 seconds.
    QCOMPARE(totals(), QString("6 words, 92 s"));
    f.deleteNode(f.sceneA, dialogs);
    // Only Scene B is left: its 2 words and its 1 second.
    QCOMPARE(totals(), QString("2 words, 1 s"));
}

void TestNodeViews::unreadableRecordNeverTakesAnotherNodesPage() {
    ScriptedDialogs dialogs;
    Fixture f;
    // Scene B's record has text but an unreadable rating.
    f.doc.putRecord(ElementFromXml("<Scene4><Edit>QkJC</Edit><Rating Rating01=\"high\"/></Scene4>"));
    f.click(f.sceneA);
    QTest::keyClicks(f.scene()->reEdit, "A's text");
    f.click(f.sceneB);
    QCOMPARE(dialogs.asked.size(), 1);
    // The error message starts with "error: " and names the value that failed.
    QVERIFY(dialogs.asked.first().startsWith("error: ") && dialogs.asked.first().contains("high"));
    QCOMPARE(f.views.CurrentNode(), f.sceneA); // the page is A's again
    QCOMPARE(f.sceneText(), QString("A's text"));
    f.scene()->reEdit->moveCursor(QTextCursor::End);
    QTest::keyClicks(f.scene()->reEdit, " more");
    // Leaving writes A's page under A's ID; B's record keeps its unreadable rating unchanged.
    f.click(f.part);
    QCOMPARE(f.doc.record(u"Scene4")->firstChild(u"Rating")->attribute(u"Rating01"),
             QString("high")); // untouched
    f.click(f.sceneA);
    QCOMPARE(f.sceneText(), QString("A's text more"));

    // With nothing shown before, the welcome page comes back and nothing is written anywhere.
    Fixture g;
    // A fresh fixture with nothing shown yet, and B's record unreadable through its status value.
    g.doc.putRecord(ElementFromXml("<Scene4><Status Status=\"x\"/></Scene4>"));
    g.click(g.sceneB);
    QVERIFY(!g.views.CurrentNode());
    QCOMPARE(g.stack->currentIndex(), 0);
    g.click(g.sceneA);
    // Clicking A leaves no page, so B's stored status stays as it was.
    QCOMPARE(g.doc.record(u"Scene4")->firstChild(u"Status")->attribute(u"Status"), QString("x"));
}

void TestNodeViews::activeEditorFollowsPagesAndClicks() {
    Fixture f;
    // Set before the first page is shown, so the editors get this zoom as they are shown.
    f.zoom = 200;
    f.click(f.sceneA);
    QCOMPARE(f.views.ActiveEditor(), f.scene()->reNotes); // the notes editor until the text is used
    QTest::mouseClick(f.scene()->reEdit->viewport(), Qt::LeftButton);
    QCOMPARE(f.views.ActiveEditor(), f.scene()->reEdit);
    // At 200 % the editor's zoom numerator is 2.
    QCOMPARE(f.scene()->reEdit->zoomNumerator(), 2);
    f.click(f.part);
    TPartPage* p = f.views.partPage();
    QCOMPARE(f.views.ActiveEditor(), p->rePartNotes);
    p->SpeedButton4->click();
    QCOMPARE(f.views.ActiveEditor(), p->rePartPlan);
    p->SpeedButton5->click(); // the colour key leaves the active editor alone
    QCOMPARE(f.views.ActiveEditor(), p->rePartPlan);
    QCOMPARE(p->nbPart->currentIndex(), 2);
    // With no ratio for the value, ApplyZoom sets the numerator to 0.
    f.zoom = 33; // no ratio for 33 %: zoom off
    f.views.ApplyZoom(f.zoom);
    QCOMPARE(p->rePartPlan->zoomNumerator(), 0);
}

void TestNodeViews::chapterSplitterShowsColourCode() {
    Fixture f;
    f.tree->setCurrentItem(f.chapter);
    // Picks a colour code for the selected Chapter through the tree editor's menu handler.
    f.editor.MenuItem8Click(7); // Cyan
    QVERIFY(f.views.chapterPage()->Splitter5->styleSheet().contains(QColor(38, 158, 217).name()));
    // Code 0 sets the Chapter back to image 1, the plain Chapter image the fixture uses, whose
    // splitter colour is checked.
    f.editor.MenuItem8Click(0);
    QVERIFY(f.views.chapterPage()->Splitter5->styleSheet().contains(TChapterPage::splitterColour(1).name()));
}

// The tree's colour icons, the Chapter page's splitter and the Part page's key show one colour
// per code.
void TestNodeViews::chapterColoursAgree() {
    const QDir icons(QStringLiteral(":/manuscript/icons"));
    for (int code = 0; code < int(kChapterColours.size()); ++code) {
        // Colour code n uses image FirstColourChapter plus n, and its icon file name carries that
        // image number padded to two digits, so image 7 gives "tree-07-*.svg".
        const int image = TreeImage::FirstColourChapter + code;
        const QColor colour(QLatin1String(kChapterColours[code].rgb));
        QCOMPARE(TChapterPage::splitterColour(image), colour);
        const QStringList files =
            icons.entryList({QStringLiteral("tree-%1-*.svg").arg(image, 2, 10, QChar('0'))});
        QCOMPARE(files.size(), 1);
        QFile svg(icons.filePath(files.first()));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        // The icon's SVG must fill with the same RGB text as the colour table, so tree, splitter
        // and key agree.
        QVERIFY2(svg.readAll().contains(QByteArray("fill=\"") + kChapterColours[code].rgb + '"'),
                 qPrintable(files.first()));
    }
    // The plain Chapter image has no colour code, and its splitter uses the window colour of the
    // application palette.
    QCOMPARE(TChapterPage::splitterColour(TreeImage::Chapter),
             QApplication::palette().color(QPalette::Window));
}

// A Scene without a record starts on the clock's day, not the machine's.
void TestNodeViews::newSceneDatesFromTheClock() {
    Fixture f;
    // A fake time far from today, so a date taken from the machine's clock would not match.
    f.clock.set(QDateTime(QDate(1999, 12, 31), QTime(23, 59)));
    // Scene B has no record, so its page starts from the defaults and both dates come from the
    // clock.
    f.click(f.sceneB);
    QCOMPARE(f.scene()->txtStartDate->date(), QDate(1999, 12, 31));
    QCOMPARE(f.scene()->txtEndDate->date(), QDate(1999, 12, 31));
}

QTEST_MAIN(TestNodeViews)
#include "tst_node_views.moc"
