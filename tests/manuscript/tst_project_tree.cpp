/*
 * Tests the round trip between the project tree widget and the project document. SaveTree writes
 * the nodes into a document, DocumentFromXml reparses its XML text, and LoadTree clears and
 * rebuilds a widget. The two trees are then compared line by line through describe(). Further
 * cases cover a missing or malformed tree record, owners that match no node, lookup by NodeID with
 * scene listing, and a generated tree of 5010 nodes.
 */
#include "document/ProjectError.h"
#include "manuscript/ProjectTree.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QTest>

using namespace tamsel;
using namespace tamsel::test;

namespace {

// A textual picture of the view: one line per node, indented by level.
QStringList describe(const ImageTreeWidget& tree) {
    QStringList lines;
    // Lines follow the order allNodes yields, so comparing two descriptions also checks sibling
    // order and nesting.
    for (ImageTreeItem* item : tree.allNodes()) {
        auto* n = static_cast<TMyTreeNode*>(item);
        // Level 2 gives four leading blanks before the title, so depth shows in the text without
        // any separate level field.
        lines << QStringLiteral("%1%2 #%3 icon%4 state%5%6")
                     .arg(QString(n->level() * 2, ' '), n->text(0))
                     .arg(n->NodeID)
                     .arg(n->imageIndex())
                     .arg(n->stateIndex())
                     .arg(n->isExpanded() ? " open" : "");
    }
    return lines;
}

} // namespace

class TestProjectTree : public QObject {
    Q_OBJECT
  private slots:
    void saveAndLoadRebuildTheSameTree();
    void missingTreeShowsErrorAndLeavesTreeEmpty();
    void unknownOwnerGoesToTopLevel();
    void findProjectNodeAndScenes();
    void largeTreeLoadsWithOwnersResolved();
};

void TestProjectTree::saveAndLoadRebuildTheSameTree() {
    ImageTreeWidget tv;
    // Markup characters and the umlaut in titles must survive XML escaping and parsing unchanged.
    auto* part = TMyTreeNode::append(tv, nullptr, QStringLiteral("Part <One> & \"Two\""), 1, 0, 3);
    auto* ch = TMyTreeNode::append(tv, part, QStringLiteral("Kapitel ü"), 2, 8);
    TMyTreeNode::append(tv, ch, QStringLiteral("Scene"), 3, 3);
    TMyTreeNode::append(tv, ch, QStringLiteral("Unused"), 5, 4, 22);
    TMyTreeNode::append(tv, part, QStringLiteral("Empty chapter"), 6, 1);
    TMyTreeNode::append(tv, nullptr, QStringLiteral("Empty part"), 9, 0);
    const QStringList before = describe(tv);

    ProjectDocument doc;
    SaveTree(tv, doc);
    ProjectDocument reopened = DocumentFromXml(doc.toXml()); // through text, as a file would go

    ImageTreeWidget loaded;
    TMyTreeNode::append(loaded, nullptr, QStringLiteral("stale"), 99, 0); // cleared by the load
    LoadTree(loaded, reopened);
    QStringList expected = before;
    // After a load Parts are open and Chapters closed.
    expected[0] += " open";
    // Index 5 is the second top-level node, "Empty part"; indices 1 and 4 are Chapters and keep
    // their closed state.
    expected[5] += " open";
    QCOMPARE(describe(loaded), expected);
}

void TestProjectTree::missingTreeShowsErrorAndLeavesTreeEmpty() {
    ScriptedDialogs dialogs;
    ImageTreeWidget tv;
    TMyTreeNode::append(tv, nullptr, QStringLiteral("old"), 1, 0);
    // A root with no Tree element shows the error message but still clears the old node.
    LoadTree(tv, DocumentFromXml("<TamselDUZU/>"));
    QCOMPARE(dialogs.asked, QStringList{"message: Error with file"});
    QCOMPARE(tv.topLevelItemCount(), 0);

    LoadTree(tv, DocumentFromXml("<TamselDUZU><Tree/></TamselDUZU>")); // no Settings: silently empty
    // Still one entry, so the Tree without Settings raised no second message.
    QCOMPARE(dialogs.asked.size(), 1);
    QCOMPARE(tv.topLevelItemCount(), 0);

    // A Level that is not a number aborts the load with ProjectError rather than skipping the
    // node.
    QVERIFY_THROWS_EXCEPTION(ProjectError,
                             LoadTree(tv, DocumentFromXml("<TamselDUZU><Tree><Settings Count=\"1\"/>"
                                                          "<Tree0 Text=\"x\" Level=\"?\" StateIndex=\"1\" "
                                                          "IconIndex=\"0\"/></Tree></TamselDUZU>")));
}

void TestProjectTree::unknownOwnerGoesToTopLevel() {
    ImageTreeWidget tv;
    // Owner 42 matches no loaded node, so the node is placed at top level after "P" despite its
    // Level of 2.
    LoadTree(tv, DocumentFromXml(
                     "<TamselDUZU><Tree><Settings Count=\"2\"/>"
                     "<Tree0 Text=\"P\" Level=\"0\" StateIndex=\"1\" IconIndex=\"0\"/>"
                     "<Tree1 Text=\"Orphan\" Level=\"2\" StateIndex=\"7\" IconIndex=\"3\" Owner=\"42\"/>"
                     "</Tree></TamselDUZU>"));
    QCOMPARE(tv.topLevelItemCount(), 2);
    QCOMPARE(tv.topLevelItem(1)->text(0), QString("Orphan"));
}

void TestProjectTree::findProjectNodeAndScenes() {
    ImageTreeWidget tv;
    auto* part = TMyTreeNode::append(tv, nullptr, "P", 1, 0);
    auto* ch = TMyTreeNode::append(tv, part, "C", 2, 1);
    TMyTreeNode::append(tv, ch, "S1", 3, 3);
    TMyTreeNode::append(tv, ch, "S2", 4, 5);
    auto* ch2 = TMyTreeNode::append(tv, part, "C2", 5, 1);
    TMyTreeNode::append(tv, ch2, "S3", 6, 3);
    QCOMPARE(FindProjectNode(tv, 4)->text(0), QString("S2"));
    // An id that no node carries gives a null pointer.
    QVERIFY(!FindProjectNode(tv, 77));
    // S2 has icon 5 yet is listed, and the ids come in tree order: 3, 4, 6.
    QCOMPARE(SceneNodeIds(tv), (QList<qint32>{3, 4, 6}));
}

void TestProjectTree::largeTreeLoadsWithOwnersResolved() {
    QList<TreeNodeRecord> nodes;
    qint32 id = 0;
    for (int p = 0; p < 10; ++p) {
        const qint32 pid = ++id;
        // Ids grow in pre-order, so each Chapter and Scene names an owner written before it: 10
        // Parts, 200 Chapters and 4800 Scenes.
        nodes.append({QStringLiteral("P%1").arg(p), 0, pid, 0, 0, -1});
        for (int c = 0; c < 20; ++c) {
            const qint32 cid = ++id;
            nodes.append({QStringLiteral("C%1").arg(c), 1, cid, 1, pid, -1});
            for (int s = 0; s < 24; ++s)
                nodes.append({QStringLiteral("S%1").arg(s), 2, ++id, 3, cid, -1});
        }
    }
    ProjectDocument doc;
    doc.putRecord(WriteTreeElement(nodes, QStringLiteral("Tree")));
    ImageTreeWidget tv;
    LoadTree(tv, doc);
    QCOMPARE(tv.topLevelItemCount(), 10);
    QCOMPARE(tv.allNodes().size(), nodes.size());
    // Reading the records back from the widget gives the same list in the same order, so every
    // owner was resolved to the right parent.
    QCOMPARE(CollectTreeNodes(tv), nodes);
}

QTEST_MAIN(TestProjectTree)
#include "tst_project_tree.moc"
