/*
 * Checks CharacterRecord's mapping to a CharN element. Single fields are grouped as attributes of
 * Names, OriGoal, Types, Status, Desc01, Desc02 and Actor, while lists become the Tags, Goals,
 * Biography, Personality, Notes and Media children. The tests pin a new record's default layout
 * and a round trip of a record whose fields all differ. They also check byte-identical rewriting
 * of serialised text and reads of elements missing whole attribute groups. Finally they cover the
 * name reported for a missing list child and the error for numbers that do not parse.
 */
#include "core/TextUtils.h"
#include "document/CharacterRecord.h"
#include "document/ProjectError.h"
#include "support/TestSupport.h"

#include <QTest>

using namespace tamsel;
using namespace tamsel::test;

namespace {

// Every field different, so a field written under another field's name cannot pass.
CharacterRecord everyField() {
    CharacterRecord r;
    r.shortName = QStringLiteral("Ann");
    r.firstName = QStringLiteral("Ann & \"Annie\"");
    r.middleName = QStringLiteral("Maë");
    r.lastName = QStringLiteral("O'Neil 100% +");
    r.nick = QStringLiteral("Nan");
    r.alternates = QStringLiteral("The Widow;Mrs O");
    r.titles = QStringLiteral("Lady");
    r.origins = QStringLiteral("Cork");
    r.goalInStory = QStringLiteral("find <the> ring");
    r.type = 0;
    // Sub-Type-Prot and Sub-Type-Love are set while Sub-Type-Ant and Sub-Type-Filler stay false,
    // so a flag written under a neighbour's attribute would be caught.
    r.subProtagonist = true;
    r.subLoveInterest = true;
    // The layout test shows a new record writes Type 1 and Gender 0, so type 0 and gender 3 here
    // prove that the written values are the fields' own and not the defaults.
    r.gender = 3;
    r.marital = QStringLiteral("Widowed");
    r.children = QStringLiteral("Two Children");
    r.education = QStringLiteral("College");
    r.age = 41;
    r.tags = QStringLiteral("[lead],[irish]");
    r.eyeColor = QStringLiteral("Green");
    r.hairColor = QStringLiteral("Auburn");
    r.facialShape = QStringLiteral("Oval");
    r.complexion = QStringLiteral("Fair");
    r.eyeWear = QStringLiteral("Monocle");
    r.promFeatures = QStringLiteral("Freckles");
    r.scars = QStringLiteral("Left cheek");
    // This is written under the attribute spelled Peircings, with its place in PWhere, as the
    // layout test pins.
    r.piercings = true;
    r.piercingsWhere = QStringLiteral("Ears");
    r.tattoo = QStringLiteral("Anchor");
    r.hairStyle = QStringLiteral("Bun");
    r.height = QStringLiteral("180 cm");
    r.weight = QStringLiteral("75 kg");
    r.actor = QStringLiteral("Some Actress");
    r.goals = {QStringLiteral("goal 1"), QStringLiteral("goal 2")};
    // An empty line between two filled ones checks that blank list entries survive the trip.
    r.biography = {QStringLiteral("born"), QString(), QStringLiteral("grew up")};
    r.personality = {QStringLiteral("stubborn")};
    r.notes = {QStringLiteral("note")};
    r.media = {QStringLiteral("/pics/a.png"), QStringLiteral("/pics/b.jpg")};
    return r;
}

} // namespace

class TestCharacterRecord : public QObject {
    Q_OBJECT
  private slots:
    void newRecordLayout();
    void everyFieldRoundTrips();
    void storedRecordIsRewrittenByteForByte();
    void missingAttributeElementsReadEmpty();
    void missingTextChildIsNamed();
    void badNumberIsAnError();
};

void TestCharacterRecord::newRecordLayout() {
    // A default record is not all empty. It writes Type 1, Marital Single, Children No+Children,
    // Education None and EyeWear Nothing, and writes every flag as the text False.
    const auto e = CharacterRecord().toElement(3);
    const auto expected = ElementFromXml(
        "<Char3><Names Short=\"\" First=\"\" Middle=\"\" Last=\"\" Nick=\"\" Alternates=\"\" Titles=\"\"/>"
        "<OriGoal Origins=\"\" GoalInStory=\"\"/>"
        "<Types Type=\"1\" Sub-Type-Prot=\"False\" Sub-Type-Ant=\"False\" Sub-Type-Love=\"False\" "
        "Sub-Type-Filler=\"False\" Gender=\"0\"/>"
        "<Status Marital=\"Single\" Children=\"No+Children\" Education=\"None\" Age=\"0\"/>"
        "<Tags/>"
        "<Desc01 EyeColor=\"\" HairColor=\"\" FacialShape=\"\" Complexion=\"\" EyeWear=\"Nothing\"/>"
        "<Desc02 PromFeatures=\"\" Scars=\"\" Peircings=\"False\" PWhere=\"\" Tattoo=\"\" HairStyle=\"\" "
        "Height=\"\" Weight=\"\"/>"
        "<Actor Act=\"\"/><Goals/><Biography/><Personality/><Notes/><Media/></Char3>");
    QVERIFY2(e->equals(*expected), SerializeXml(*e).constData());
}

void TestCharacterRecord::everyFieldRoundTrips() {
    const CharacterRecord r = everyField();
    const auto e = r.toElement(7);
    QCOMPARE(e->name(), QString("Char7"));
    // Height and weight land under their own names, encoded.
    const XmlElement* d2 = e->firstChild(u"Desc02");
    QCOMPARE(d2->attribute(u"Height"), QString("180+cm"));
    QCOMPARE(d2->attribute(u"Weight"), QString("75+kg"));
    // The comparison is against UrlEncodeString rather than a literal, so it holds whatever that
    // function does with the apostrophe, % and +.
    QCOMPARE(e->firstChild(u"Names")->attribute(u"Last"), UrlEncodeString(r.lastName));
    QCOMPARE(e->firstChild(u"Types")->attribute(u"Sub-Type-Love"), QString("True"));
    QCOMPARE(e->firstChild(u"Types")->attribute(u"Sub-Type-Ant"), QString("False"));

    const CharacterRecord back = CharacterRecord::fromElement(*e);
    QCOMPARE(back.height, r.height);
    QCOMPARE(back.weight, r.weight);
    QVERIFY(back == r);
}

void TestCharacterRecord::storedRecordIsRewrittenByteForByte() {
    // The stored bytes come from the record's own writer. Parsing them and writing again must give
    // them back unchanged, which needs every attribute and child in the same order.
    const QByteArray stored = SerializeXml(*everyField().toElement(2));
    const auto parsed = ParseXml(stored);
    QCOMPARE(SerializeXml(*CharacterRecord::fromElement(*parsed).toElement(2)), stored);
}

void TestCharacterRecord::missingAttributeElementsReadEmpty() {
    // Only the text children: names, goal, status and descriptions all come back empty.
    const auto e = ElementFromXml("<Char1><Tags/><Goals/><Biography/><Personality/><Notes/><Media/></Char1>");
    // Absent attribute groups give empty strings and 0, not the defaults a new record writes. For
    // example, Marital is empty here, not Single.
    const CharacterRecord r = CharacterRecord::fromElement(*e);
    QVERIFY(r.shortName.isEmpty() && r.firstName.isEmpty() && r.goalInStory.isEmpty());
    QVERIFY(r.marital.isEmpty() && r.children.isEmpty() && r.education.isEmpty() && r.eyeWear.isEmpty());
    QCOMPARE(r.age, 0);
    QVERIFY(r.actor.isEmpty() && r.height.isEmpty());
    // A partly filled element keeps what it has.
    const auto partial = ElementFromXml("<Char1><Names First=\"Bo\"/><Status Age=\"30\"/></Char1>");
    const CharacterRecord p = CharacterRecord::fromElement(*partial);
    QCOMPARE(p.firstName, QString("Bo"));
    // Inside a group that is present, the attributes it lacks also read empty.
    QVERIFY(p.shortName.isEmpty() && p.marital.isEmpty());
    QCOMPARE(p.age, 30);
}

void TestCharacterRecord::missingTextChildIsNamed() {
    // A record's own output has every list child, so nothing is reported and the result is a null
    // QString.
    QCOMPARE(CharacterRecord::missingTextChild(*CharacterRecord().toElement(1)), QString());
    const auto noBio = ElementFromXml("<Char1><Names/><Goals/><Personality/><Notes/><Media/></Char1>");
    // Both elements also lack Tags, yet the names returned are Biography and Media, so Tags is not
    // what gets reported in these cases.
    QCOMPARE(CharacterRecord::missingTextChild(*noBio), QString("Biography"));
    const auto noMedia = ElementFromXml("<Char1><Goals/><Biography/><Personality/><Notes/></Char1>");
    QCOMPARE(CharacterRecord::missingTextChild(*noMedia), QString("Media"));
}

void TestCharacterRecord::badNumberIsAnError() {
    // A missing attribute reads 0, but a value that is present and not an integer throws
    // ProjectError. Trailing text, as in 1x, also counts as unparseable.
    QVERIFY_THROWS_EXCEPTION(ProjectError, CharacterRecord::fromElement(
                                               *ElementFromXml("<Char1><Status Age=\"forty\"/></Char1>")));
    QVERIFY_THROWS_EXCEPTION(
        ProjectError, CharacterRecord::fromElement(*ElementFromXml("<Char1><Types Gender=\"1x\"/></Char1>")));
}

QTEST_GUILESS_MAIN(TestCharacterRecord)
#include "tst_character_record.moc"
