#include "document/ProjectError.h"
#include "document/TreeCodec.h"
#include "support/TestSupport.h"

#include <QTest>

using namespace tamsel;
using namespace tamsel::test;

class TestTreeCodec : public QObject {
    Q_OBJECT
  private slots:
    void writesTheDocumentedLayout();
    void roundTripEveryKindOfNode();
    void toleratesGapsAndMissingStateImages();
    void rejectsUnreadableAttributes();
    void hugeIndicesCostOnlyTheEntriesThatExist();
};

void TestTreeCodec::writesTheDocumentedLayout() {
    const QList<TreeNodeRecord> nodes{
        {"Part One", 0, 1, 0, 0, -1}, {"Ch", 1, 2, 1, 1, -1}, {"Sc", 2, 3, 3, 2, 5}};
    const auto tree = WriteTreeElement(nodes, QStringLiteral("Tree"));
    const auto expected = ElementFromXml("<Tree><Settings Count=\"3\"/>"
                                         "<Tree0 Text=\"Part One\" Level=\"0\" StateIndex=\"1\" "
                                         "IconIndex=\"0\"/><StateIndex0 StateIDX=\"-1\"/>"
                                         "<Tree1 Text=\"Ch\" Level=\"1\" StateIndex=\"2\" IconIndex=\"1\" "
                                         "Owner=\"1\"/><StateIndex1 StateIDX=\"-1\"/>"
                                         "<Tree2 Text=\"Sc\" Level=\"2\" StateIndex=\"3\" IconIndex=\"3\" "
                                         "Owner=\"2\"/><StateIndex2 StateIDX=\"5\"/>"
                                         "</Tree>");
    QVERIFY2(tree->equals(*expected), SerializeXml(*tree).constData());
    // The Notes Master uses the same layout under its own prefix.
    const auto nm = WriteTreeElement(nodes, QStringLiteral("NMTree"));
    QVERIFY(nm->firstChild(u"NMTree2") && nm->firstChild(u"StateIndex2"));
    QCOMPARE(ReadTreeElement(*nm, QStringLiteral("NMTree")), nodes);
}

void TestTreeCodec::roundTripEveryKindOfNode() {
    const QList<TreeNodeRecord> nodes{
        {QStringLiteral("Part \"One\" & <Two>"), 0, 1, 0, 0, 2},
        {QStringLiteral("Chapitre été"), 1, 2, 9, 1, -1}, // colour-coded chapter
        {QStringLiteral("Scene"), 2, 3, 3, 2, 22},
        {QStringLiteral("Unused scene"), 2, 7, 4, 2, -1},
        {QStringLiteral("Data scene"), 2, 9, 5, 2, 0},
        {QStringLiteral("Empty chapter"), 1, 12, 1, 1, -1},
        {QStringLiteral("Empty part 日本"), 0, 40, 0, 0, -1},
    };
    // Through the full file writer and parser, so escaping is part of the trip.
    ProjectDocument doc;
    doc.putRecord(WriteTreeElement(nodes, QStringLiteral("Tree")));
    ProjectDocument loaded = DocumentFromXml(doc.toXml());
    QCOMPARE(ReadTreeElement(*loaded.record(u"Tree"), QStringLiteral("Tree")), nodes);
}

void TestTreeCodec::toleratesGapsAndMissingStateImages() {
    // Count larger than the entries, a gap at index 1, no StateIndex elements at all, and an
    // entry at index Count itself (read: the loop runs up to and including Count).
    const auto tree =
        ElementFromXml("<Tree><Settings Count=\"2\"/>"
                       "<Tree0 Text=\"A\" Level=\"0\" StateIndex=\"4\" IconIndex=\"0\"/>"
                       "<Tree2 Text=\"B\" Level=\"1\" StateIndex=\"5\" IconIndex=\"1\" Owner=\"4\"/>"
                       "<Tree3 Text=\"beyond\" Level=\"0\" StateIndex=\"6\" IconIndex=\"0\"/>"
                       "</Tree>");
    const QList<TreeNodeRecord> nodes = ReadTreeElement(*tree, QStringLiteral("Tree"));
    QCOMPARE(nodes, (QList<TreeNodeRecord>{{"A", 0, 4, 0, 0, -1}, {"B", 1, 5, 1, 4, -1}}));

    QVERIFY(ReadTreeElement(*ElementFromXml("<Tree><Tree0 Text=\"x\"/></Tree>"), "Tree")
                .isEmpty()); // no Settings
    // A damaged, huge Count reads what exists instead of looping for ages.
    const auto huge =
        ElementFromXml("<Tree><Settings Count=\"2147483647\"/>"
                       "<Tree0 Text=\"A\" Level=\"0\" StateIndex=\"1\" IconIndex=\"0\"/></Tree>");
    QCOMPARE(ReadTreeElement(*huge, QStringLiteral("Tree")).size(), 1);
}

void TestTreeCodec::rejectsUnreadableAttributes() {
    const char* const bad[] = {
        "<Tree><Settings Count=\"x\"/></Tree>",
        "<Tree><Settings Count=\"1\"/><Tree0 Text=\"A\" Level=\"one\" StateIndex=\"1\" "
        "IconIndex=\"0\"/></Tree>",
        "<Tree><Settings Count=\"1\"/><Tree0 Text=\"A\" Level=\"1\" StateIndex=\"1\" "
        "IconIndex=\"0\"/></Tree>", // no Owner
        "<Tree><Settings Count=\"1\"/><Tree0 Text=\"A\" Level=\"0\" StateIndex=\"1\" IconIndex=\"0\"/>"
        "<StateIndex0 StateIDX=\"\"/></Tree>",
    };
    for (const char* xml : bad)
        QVERIFY_THROWS_EXCEPTION(ProjectError, ReadTreeElement(*ElementFromXml(xml), QStringLiteral("Tree")));
}

void TestTreeCodec::hugeIndicesCostOnlyTheEntriesThatExist() {
    // A crafted Count with entries at the far end of the index range: the work must follow the
    // two entries that exist, not the two billion indices before them. Entries beyond Count and
    // names that are not a plain index are not entries.
    const auto tree =
        ElementFromXml("<Tree><Settings Count=\"2147483647\"/>"
                       "<Tree2147483646 Text=\"B\" Level=\"1\" StateIndex=\"8\" IconIndex=\"1\" Owner=\"7\"/>"
                       "<StateIndex2147483646 StateIDX=\"3\"/>"
                       "<Tree2147483648 Text=\"beyond\" Level=\"0\" StateIndex=\"9\" IconIndex=\"0\"/>"
                       "<Tree05 Text=\"padded\" Level=\"0\" StateIndex=\"9\" IconIndex=\"0\"/>"
                       "<Tree-6 Text=\"signed\" Level=\"0\" StateIndex=\"9\" IconIndex=\"0\"/>"
                       "<Tree12 Text=\"A\" Level=\"0\" StateIndex=\"7\" IconIndex=\"0\"/>"
                       "</Tree>");
    QCOMPARE(ReadTreeElement(*tree, QStringLiteral("Tree")),
             (QList<TreeNodeRecord>{{"A", 0, 7, 0, 0, -1}, {"B", 1, 8, 1, 7, 3}}));
}

QTEST_GUILESS_MAIN(TestTreeCodec)
#include "tst_tree_codec.moc"
