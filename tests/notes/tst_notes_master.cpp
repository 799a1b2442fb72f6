/*
 * Tests the Notes Master, a tree of notes whose selected node's text is edited in a rich-text
 * editor and stored per node in the project document. The tests drive it through a Fixture that
 * builds a session, a command registry, scripted one-line dialogs and a temporary profile around
 * one NotesMaster. Fixture::add queues the dialog answer before asking for a new node, click
 * selects a node and fires the click handler, and noteText decodes a node's stored record back to
 * plain text. The tests cover how NodeIDs are drawn and icons set, how the NMTree record is
 * written and reloaded, and how note text moves between editor and record on click, delete and
 * project switch. They also cover how damaged or unreadable trees load.
 */
#include "document/ProjectError.h"
#include "document/Values.h"
#include "manuscript/TMyTreeNode.h"
#include "notes/NotesMaster.h"
#include "platform/CommandRegistry.h"
#include "platform/RichEdit.h"
#include "session/ProjectSession.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace tamsel;
using namespace tamsel::test;

namespace {

// A window with the Notes Master over a session, and scripted one-line dialogs.
struct Fixture {
    TestClock clock;
    ProjectSession session{QStringLiteral("writer"), clock};
    QWidget window;
    CommandRegistry commands{&window};
    int zoomed = 0;
    // The zoom callback only counts its calls, so a test can check that showing a note asked for a
    // zoom.
    NotesMaster notes{session, commands, [this] { ++zoomed; }, &window};
    ScriptedDialogs dialogs;
    TempProfile profile;

    // The answer must be queued before addUnderSelection asks for it; clearing the selection first
    // makes a null `under` add at the top level. The new node is taken as the parent's last child,
    // which relies on new nodes being appended.
    TMyTreeNode* add(const QString& title, TMyTreeNode* under = nullptr) {
        dialogs.answers.enqueue(title);
        notes.tvNotesMaster->clearSelection();
        if (under) under->setSelected(true);
        notes.addUnderSelection();
        QTreeWidgetItem* parent =
            under ? static_cast<QTreeWidgetItem*>(under) : notes.tvNotesMaster->invisibleRootItem();
        return static_cast<TMyTreeNode*>(parent->child(parent->childCount() - 1));
    }
    void click(TMyTreeNode* node) {
        notes.tvNotesMaster->clearSelection();
        node->setSelected(true);
        notes.tvNotesMasterClick();
    }
    // Waiting for the saves makes the document records and the file reflect this save before the
    // caller reads them.
    QString save(const QString& name) {
        const QString path = profile.file(name);
        session.save(path);
        session.waitForSaves();
        return path;
    }
    QString noteText(qint32 id) const {
        RichEdit reader;
        QByteArray rtf;
        const XmlElement* e = session.document().record(QStringLiteral("NMNote") + QString::number(id));
        if (!e) return QStringLiteral("<none>");
        Base64ElementToStream(*e, rtf);
        reader.loadStream(rtf);
        return reader.plainText();
    }
};

QStringList childNames(const XmlElement& e) {
    QStringList names;
    for (const auto& c : e.children())
        names << c->name();
    return names;
}

} // namespace

class TestNotesMaster : public QObject {
    Q_OBJECT

  private slots:
    // Add draws the next NodeID and gives icon 1; cancel uses no number; the selection change
    // sets icons 0/1 by children and keeps icons of 3 and more.
    void addCancelAndIcons() {
        Fixture f;
        // The next NodeID is drawn from HighChapter: 7 here gives the first note NodeID 8, and
        // HighChapter becomes 8.
        f.session.document().HighChapter = 7;
        QVERIFY(!f.session.untitledHoldsWork());
        TMyTreeNode* research = f.add(QStringLiteral("Research"));
        QVERIFY(f.session.untitledHoldsWork()); // a never-saved project with a note is work to keep
        QCOMPARE(research->text(0), QStringLiteral("Research"));
        QCOMPARE(research->NodeID, 8);
        QCOMPARE(research->imageIndex(), 1);
        QCOMPARE(research->level(), 0);

        // A null answer cancels: HighChapter stays 8 and no node is added, so the top level still
        // holds one node.
        f.dialogs.answers.enqueue(QString()); // cancel
        f.notes.addTopLevel();
        QCOMPARE(f.session.document().HighChapter, 8);
        QCOMPARE(f.notes.tvNotesMaster->topLevelItemCount(), 1);

        // QString("") is empty but not null, so unlike the cancel above it adds a node with an
        // empty title.
        TMyTreeNode* child = f.add(QString(""), research);
        QCOMPARE(child->text(0), QString());
        QCOMPARE(child->level(), 1);
        TMyTreeNode* custom = f.add(QStringLiteral("Custom"));
        custom->setImageIndex(5);
        // Changing the selection resets icons: Research now has a child and gets 0, the leaf gets
        // 1, and Custom's 5 is left alone.
        f.notes.tvNotesMaster->clearSelection();
        child->setSelected(true);
        QCOMPARE(research->imageIndex(), 0);
        QCOMPARE(child->imageIndex(), 1);
        QCOMPARE(custom->imageIndex(), 5);

        f.dialogs.answers.enqueue(QStringLiteral("Renamed"));
        f.notes.renameSelected();
        QCOMPARE(child->text(0), QStringLiteral("Renamed"));
        f.notes.exportWizard();
        QVERIFY(f.dialogs.asked.contains(QStringLiteral("message: Not Yet Implemented")));
    }

    // Save writes the tree in order with awkward titles; reopening rebuilds it exactly.
    void treeSurvivesSaveAndReopen() {
        Fixture f;
        // Even an empty tree is saved as an NMTree record holding only Settings with Count 0.
        const QString empty = f.save(QStringLiteral("empty.taDOC"));
        const XmlElement* tree = f.session.document().record(u"NMTree");
        QVERIFY(tree);
        QCOMPARE(childNames(*tree), QStringList{QStringLiteral("Settings")});
        QCOMPARE(tree->firstChild(u"Settings")->attribute(u"Count"), QStringLiteral("0"));

        // A title with XML special characters checks that the written attributes are escaped and
        // read back unchanged.
        TMyTreeNode* a = f.add(QStringLiteral("<A> & \"quoted\""));
        TMyTreeNode* b = f.add(QStringLiteral("B"), a);
        f.add(QStringLiteral("C"));
        b->setImageIndex(4);
        const QString path = f.save(QStringLiteral("tree.taDOC"));
        tree = f.session.document().record(u"NMTree");
        // Each node writes NMTree<i> followed by StateIndex<i> in tree order, so B (under A) is
        // NMTree1 and names A's NodeID as its Owner.
        QCOMPARE(childNames(*tree), (QStringList{"Settings", "NMTree0", "StateIndex0", "NMTree1",
                                                 "StateIndex1", "NMTree2", "StateIndex2"}));
        QCOMPARE(tree->firstChild(u"NMTree1")->attribute(u"Owner"), QString::number(a->NodeID));

        // Loading the empty project first clears the tree, so the checks below show that the
        // second load rebuilt it.
        f.session.load(empty);
        QCOMPARE(f.notes.tvNotesMaster->topLevelItemCount(), 0);
        f.session.load(path);
        QTreeWidget* tv = f.notes.tvNotesMaster;
        QCOMPARE(tv->topLevelItemCount(), 2);
        auto* a2 = static_cast<TMyTreeNode*>(tv->topLevelItem(0));
        QCOMPARE(a2->text(0), QStringLiteral("<A> & \"quoted\""));
        // After reload the nodes carry NodeIDs 1, 2 and 3 in the order they were written.
        QCOMPARE(a2->NodeID, 1);
        QCOMPARE(a2->childCount(), 1);
        auto* b2 = static_cast<TMyTreeNode*>(a2->child(0));
        QCOMPARE(b2->text(0), QStringLiteral("B"));
        QCOMPARE(b2->NodeID, 2);
        QCOMPARE(b2->imageIndex(), 4);
        QCOMPARE(static_cast<TMyTreeNode*>(tv->topLevelItem(1))->NodeID, 3);
    }

    // Leaving a note writes it; coming back loads it (and zooms).
    void clickSavesAndLoadsNotes() {
        Fixture f;
        TMyTreeNode* a = f.add(QStringLiteral("A"));
        TMyTreeNode* b = f.add(QStringLiteral("B"));
        f.click(a);
        QCOMPARE(f.notes.CurrentNMNode(), a);
        f.notes.reNotesMaster->setPlainText(QStringLiteral("alpha"));
        // Leaving A writes the editor text into A's NMNote record and clears the editor for B.
        f.click(b);
        QCOMPARE(f.noteText(a->NodeID), QStringLiteral("alpha"));
        QVERIFY(f.notes.reNotesMaster->plainText().isEmpty());
        f.click(a);
        QCOMPARE(f.notes.reNotesMaster->plainText(), QStringLiteral("alpha"));
        QVERIFY(f.zoomed > 0);
    }

    // Deleting the shown note's ancestor writes the note first and drops the reference; the
    // record stays, and a later node gets a new NodeID.
    void deletingTheShownNodeKeepsItsNote() {
        Fixture f;
        TMyTreeNode* parent = f.add(QStringLiteral("Parent"));
        TMyTreeNode* child = f.add(QStringLiteral("Child"), parent);
        const qint32 childId = child->NodeID;
        f.click(child);
        f.notes.reNotesMaster->setPlainText(QStringLiteral("unsaved words"));
        // The parent of the shown note is deleted, not the shown node itself; the editor's unsaved
        // text must still reach the child's record.
        f.notes.tvNotesMaster->clearSelection();
        parent->setSelected(true);
        f.notes.deleteSelected();
        QCOMPARE(f.notes.CurrentNMNode(), nullptr);
        QVERIFY(f.notes.reNotesMaster->plainText().isEmpty());
        QCOMPARE(f.notes.tvNotesMaster->topLevelItemCount(), 0);
        f.save(QStringLiteral("deleted.taDOC"));
        QCOMPARE(f.noteText(childId), QStringLiteral("unsaved words"));
        // The deleted child's NodeID is not handed out again.
        QVERIFY(f.add(QStringLiteral("Later"))->NodeID > childId);
    }

    // The note shown in one project never lands in the next one.
    void anotherProjectDropsTheShownNote() {
        Fixture f;
        const QString other = f.save(QStringLiteral("other.taDOC"));
        TMyTreeNode* a = f.add(QStringLiteral("A"));
        const qint32 id = a->NodeID;
        f.click(a);
        f.notes.reNotesMaster->setPlainText(QStringLiteral("first project"));
        // Loading another project drops the shown note without writing it into the newly loaded
        // document, and leaves the editor empty and read-only.
        f.session.load(other);
        QCOMPARE(f.notes.CurrentNMNode(), nullptr);
        QVERIFY(f.notes.reNotesMaster->plainText().isEmpty());
        QVERIFY(f.notes.reNotesMaster->isReadOnly());
        f.save(QStringLiteral("other.taDOC"));
        // The first project's note must not appear as a record in the other project after saving
        // it.
        QCOMPARE(f.noteText(id), QStringLiteral("<none>"));
    }

    // A node without its StateIndex element gets no state index; a negative level is skipped
    // and an Owner that names no earlier node puts the node at the top level.
    void loadsDamagedEntries() {
        Fixture f;
        // NMTree0 has a StateIndex0 child, giving state index 3; NMTree1 has none, giving -1;
        // NMTree2 has Level -1 and is skipped; NMTree3 names Owner 99, which no earlier node has,
        // so it goes to the top level. Three top-level nodes result.
        f.session.document() = DocumentFromXml(R"(<TamselDUZU><NMTree><Settings Count="4"/>
            <NMTree0 Text="A" Level="0" StateIndex="5" IconIndex="0"/><StateIndex0 StateIDX="3"/>
            <NMTree1 Text="B" Level="0" StateIndex="6" IconIndex="1"/>
            <NMTree2 Text="Gone" Level="-1" StateIndex="7" IconIndex="1"/><StateIndex2 StateIDX="-1"/>
            <NMTree3 Text="Orphan" Level="1" StateIndex="8" IconIndex="1" Owner="99"/><StateIndex3 StateIDX="-1"/>
            </NMTree></TamselDUZU>)");
        f.notes.LoadNMTree();
        QTreeWidget* tv = f.notes.tvNotesMaster;
        QCOMPARE(tv->topLevelItemCount(), 3);
        QCOMPARE(static_cast<TMyTreeNode*>(tv->topLevelItem(0))->stateIndex(), 3);
        QCOMPARE(static_cast<TMyTreeNode*>(tv->topLevelItem(1))->stateIndex(), -1);
        QCOMPARE(tv->topLevelItem(2)->text(0), QStringLiteral("Orphan"));
        // FindNMNode(8) matches the StateIndex attribute 8 written on NMTree3.
        QCOMPARE(f.notes.FindNMNode(8), tv->topLevelItem(2));
    }

    // An unreadable notes tree fails the load before anything of the open project changes.
    void unreadableTreeFailsTheLoad() {
        Fixture f;
        TMyTreeNode* kept = f.add(QStringLiteral("Kept"));
        // Level="zero" is not a number, so the load throws ProjectError; the same Kept item still
        // heads the tree, showing nothing was replaced.
        const QString bad = WriteProjectFile(
            f.profile.file(QStringLiteral("bad.taDOC")),
            R"(<TamselDUZU><Index HighPart="0" HighChapter="5" HighScene="0" HighCharacter="0" HighLocation="0" HighItem="0"/>
            <NMTree><Settings Count="1"/><NMTree0 Text="A" Level="zero" StateIndex="5" IconIndex="0"/></NMTree></TamselDUZU>)");
        QVERIFY_THROWS_EXCEPTION(ProjectError, f.session.load(bad));
        QCOMPARE(f.notes.tvNotesMaster->topLevelItem(0), kept);
    }
};

QTEST_MAIN(TestNotesMaster)
#include "tst_notes_master.moc"
