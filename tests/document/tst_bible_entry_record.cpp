/*
 * Checks that BibleEntryRecord writes a record as an element named by a prefix and an index. The
 * name goes in as an encoded attribute, and tags, notes and media go in as child elements.
 * fromElement must read every field back, whether from the element itself, from re-parsed text, or
 * from a bare element with no children.
 */
#include "document/BibleEntryRecord.h"
#include "support/TestSupport.h"

#include <QTest>

using namespace tamsel;
using namespace tamsel::test;

class TestBibleEntryRecord : public QObject {
    Q_OBJECT
  private slots:
    void layout();
    void roundTrip();
    void missingChildrenReadEmpty();
};

void TestBibleEntryRecord::layout() {
    BibleEntryRecord r;
    r.name = QStringLiteral("Old Mill");
    r.tags = QStringLiteral("[a]");
    r.notes = {QStringLiteral("x")};
    // kLocationPrefix with index 2 gives the element name Locations2, and the space in the name is
    // written as '+'.
    const auto e = r.toElement(kLocationPrefix, 2);
    const auto expected =
        ElementFromXml("<Locations2><Name Name=\"Old+Mill\" Alternates=\"\"/><Tags>W2Fd</Tags>"
                       "<Notes>eA0K</Notes><Media/></Locations2>");
    QVERIFY2(e->equals(*expected), SerializeXml(*e).constData());
    QCOMPARE(BibleEntryRecord().toElement(kItemPrefix, 5)->name(), QString("Items5"));
}

void TestBibleEntryRecord::roundTrip() {
    BibleEntryRecord r;
    r.name = QStringLiteral("Tom & \"Jerry\" 100% + <Gaël>");
    r.alternates = QStringLiteral("a;b");
    r.tags = QStringLiteral("[x],y");
    r.notes = {QStringLiteral("one"), QString(), QStringLiteral("three")};
    r.media = {QStringLiteral("/p/a.png")};
    const auto e = r.toElement(kItemPrefix, 1);
    QVERIFY(BibleEntryRecord::fromElement(*e) == r);
    // Serialising, parsing, reading and writing again must give the same bytes, so the encoding of
    // &, quotes, %, + and angle brackets has to reverse exactly.
    QCOMPARE(
        SerializeXml(*BibleEntryRecord::fromElement(*ParseXml(SerializeXml(*e))).toElement(kItemPrefix, 1)),
        SerializeXml(*e));
}

void TestBibleEntryRecord::missingChildrenReadEmpty() {
    // An element with no children reads as a default record, with no error for the missing parts.
    QVERIFY(BibleEntryRecord::fromElement(*ElementFromXml("<Items1/>")) == BibleEntryRecord());
}

QTEST_GUILESS_MAIN(TestBibleEntryRecord)
#include "tst_bible_entry_record.moc"
