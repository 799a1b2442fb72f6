/*
 * Tests for the character-bible rules without a GUI: loading the shipped name lists, proper-casing
 * names, random character generation, digit reduction and letter sums for numerology, the
 * numerology report layout, and per-character scene usage over a document and a tree. Each slot
 * builds its own inputs. Shipped data comes from the folder named by TAMSEL_TEST_DATA, while a
 * private numerology table keeps the sum checks independent of that file. QTEST_GUILESS_MAIN runs
 * the slots in declaration order without a widget application.
 */
#include "bible/CharacterUsage.h"
#include "bible/NameGenerator.h"
#include "bible/Numerology.h"
#include "document/ProjectError.h"
#include "document/SceneRecord.h"
#include "support/TestSupport.h"

#include <QSet>
#include <QTest>

using namespace tamsel;
using namespace tamsel::test;

namespace {

const QString kData = QStringLiteral(TAMSEL_TEST_DATA);

// A table of our own making, so the sums below do not depend on the shipped file.
NumerologyTable testTable() {
    NumerologyTable t;
    // Index i lists the letters worth i+1, matched without regard to case: "ppppea" gives 4×8 + 5
    // + 1 = 38.
    t.letters = {QStringLiteral("AIJQY"), QStringLiteral("BKR"),  QStringLiteral("CGLS"),
                 QStringLiteral("DMT"),   QStringLiteral("EHNX"), QStringLiteral("UVW"),
                 QStringLiteral("OZ"),    QStringLiteral("FP")};
    // Digit 7 gets no text, so a name whose sum reduces to 7 falls back to "Unknown", as the last
    // row of numerologySums_data expects.
    for (int d = 0; d <= 9; ++d)
        if (d != 7) t.meanings[size_t(d)] = QStringLiteral("text %1").arg(d);
    return t;
}

// Stores a scene under id with the given viewpoint, characters and word count. When withStats is
// false the Stats child is removed before storing, so the usage test can check that such a scene
// is skipped.
void putScene(ProjectDocument& doc, qint32 id, const QString& viewpoint, const QStringList& chars,
              qint64 words, bool withStats = true) {
    SceneRecord r;
    r.viewPoint = viewpoint;
    r.chars = chars;
    r.wordCount = words;
    auto e = r.toElement(id);
    // The removal happens on the element after toElement, because SceneRecord itself always writes
    // Stats here.
    if (!withStats) e->takeChild(e->firstChild(u"Stats"));
    doc.putRecord(std::move(e));
}

} // namespace

class TestBibleRules : public QObject {
    Q_OBJECT
  private slots:
    void shippedNameLists();
    void properCase_data();
    void properCase();
    void generatorPicksFromTheRightLists();
    void everyEntryCanBeDrawn();
    void missingNameListIsAnError();
    void reduction_data();
    void reduction();
    void numerologySums_data();
    void numerologySums();
    void shippedNumerologyFile();
    void missingNumerologyFile();
    void numerologyReport();
    void characterUsage();
};

void TestBibleRules::shippedNameLists() {
    const NameLists lists = NameLists::fromFolder(kData + QStringLiteral("/names"));
    QCOMPARE(lists.male.size(), 981);
    QCOMPARE(lists.female.size(), 1201);
    QCOMPARE(lists.surnames.size(), 2015);
    QCOMPARE(FirstField(lists.male.last()), QString("Zion"));
    // The surname file holds capitals, which is why ProperCase is applied when names are
    // generated.
    QCOMPARE(FirstField(lists.surnames.first()), QString("ABBOTT"));
}

// Only ASCII letters change case: the first character is upper-cased and the rest lower-cased. In
// "ÉCLAIR-D" the É is the first character and is left alone, C through R and the D after the
// hyphen are lowered, and the hyphen stays.
void TestBibleRules::properCase_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("capitals") << "ABBOTT"
                              << "Abbott";
    QTest::newRow("lower") << "smith"
                           << "Smith";
    QTest::newRow("mixed") << "mACdONALD"
                           << "Macdonald";
    QTest::newRow("one letter") << "x"
                                << "X";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("only ASCII letters change") << "ÉCLAIR-D"
                                               << "Éclair-d";
}

void TestBibleRules::properCase() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(ProperCase(text), expected);
}

void TestBibleRules::generatorPicksFromTheRightLists() {
    // The braces fill male, female and surnames in that order. The loop shows that gender 0 draws
    // male names and genders 1 to 3 draw female ones, and that "EVANS" comes out as "Evans". The
    // fixed seed makes a failure repeat on every run.
    const NameLists lists{{"Adam|", "Bert|"}, {"Cara|", "Dora|"}, {"EVANS|British|", "FOX|British|"}};
    QRandomGenerator random(7);
    for (int gender = 0; gender < 4; ++gender) {
        for (int i = 0; i < 200; ++i) {
            const GeneratedCharacter g = GenerateCharacter(lists, gender, random);
            const QStringList given = gender == 0 ? QStringList{"Adam", "Bert"} : QStringList{"Cara", "Dora"};
            QVERIFY2(given.contains(g.firstName) && given.contains(g.middleName), qPrintable(g.firstName));
            QVERIFY(g.lastName == "Evans" || g.lastName == "Fox");
            // Ages are drawn from 25 to 49 inclusive.
            QVERIFY2(g.age >= 25 && g.age <= 49, qPrintable(QString::number(g.age)));
            QVERIFY(kMaritalStatuses.contains(g.marital) && kChildrenChoices.contains(g.children) &&
                    kEducationChoices.contains(g.education));
            QVERIFY(kEyeColours.contains(g.eyeColour) && kHairColours.contains(g.hairColour));
        }
    }
}

void TestBibleRules::everyEntryCanBeDrawn() {
    const NameLists lists = NameLists::fromFolder(kData + QStringLiteral("/names"));
    QRandomGenerator random(2026);
    QSet<QString> male, female, surnames, ages, eyes, hair;
    // 40000 draws per gender with seed 2026 are expected to reach every entry, so the counts match
    // the file sizes checked in shippedNameLists.
    for (int i = 0; i < 40000; ++i) {
        const GeneratedCharacter m = GenerateCharacter(lists, 0, random);
        // Gender 3 draws from the female list, as in the previous test.
        const GeneratedCharacter f = GenerateCharacter(lists, 3, random);
        male << m.firstName << m.middleName;
        female << f.firstName << f.middleName;
        surnames << m.lastName << f.lastName;
        ages << QString::number(m.age);
        eyes << m.eyeColour;
        hair << m.hairColour;
    }
    QCOMPARE(male.size(), 981);
    QCOMPARE(female.size(), 1201);
    QCOMPARE(surnames.size(), 2015);
    QCOMPARE(ages.size(), 25); // 25 … 49
    QCOMPARE(eyes.size(), 6);
    QCOMPARE(hair.size(), 11); // "Green" is listed twice
    QVERIFY(male.contains("Zion") && hair.contains("Wheat"));
}

void TestBibleRules::missingNameListIsAnError() {
    TempProfile empty;
    // An empty folder has none of the name files, and fromFolder throws ProjectError instead of
    // returning empty lists.
    QVERIFY_THROWS_EXCEPTION(ProjectError, NameLists::fromFolder(empty.path()));
}

// ReduceToDigit adds the decimal digits again and again until one digit is left, so 0 stays 0 and
// 10 gives 1.
void TestBibleRules::reduction_data() {
    QTest::addColumn<int>("sum");
    QTest::addColumn<int>("digit");
    QTest::newRow("38 → 11 → 2") << 38 << 2;
    QTest::newRow("single digit") << 9 << 9;
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("10") << 10 << 1;
    QTest::newRow("99 → 18 → 9") << 99 << 9;
    QTest::newRow("1999 → 28 → 10 → 1") << 1999 << 1;
}

void TestBibleRules::reduction() {
    QFETCH(int, sum);
    QFETCH(int, digit);
    QCOMPARE(ReduceToDigit(sum), digit);
}

// Characters outside the table add nothing: "a 1 b!" is 1 + 2 = 3, and "123 ?" sums to 0, which
// finds "text 0".
void TestBibleRules::numerologySums_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("sum");
    QTest::addColumn<QString>("meaning");
    QTest::newRow("adds to 38, shows 2") << "ppppea" << 38 << "text 2";
    QTest::newRow("nine letters all count") << "AAAAAAAAA" << 9 << "text 9";
    QTest::newRow("one letter") << "q" << 1 << "text 1";
    QTest::newRow("blanks and digits add nothing") << "a 1 b!" << 3 << "text 3";
    QTest::newRow("no letters in the table") << "123 ?" << 0 << "text 0";
    QTest::newRow("a number without a text") << "o" << 7 << "Unknown";
}

void TestBibleRules::numerologySums() {
    QFETCH(QString, name);
    QFETCH(int, sum);
    QFETCH(QString, meaning);
    const NumerologyTable t = testTable();
    QCOMPARE(NumerologySum(name, t), sum);
    QCOMPARE(NumerologyMeaning(name, t), meaning);
    // A letter listed under two numbers adds both.
    NumerologyTable twice = t;
    // letters[1] is worth 2, so with A also listed there "a" counts 1 + 2 = 3.
    twice.letters[1] += u'A';
    QCOMPARE(NumerologySum(QStringLiteral("a"), twice), 3);
}

void TestBibleRules::shippedNumerologyFile() {
    const std::optional<NumerologyTable> t = NumerologyTable::read(kData + QStringLiteral("/Numerology.ini"));
    QVERIFY(t);
    // Every letter is worth exactly one number.
    for (char16_t c = u'A'; c <= u'Z'; ++c) {
        int listed = 0;
        for (const QString& letters : t->letters)
            listed += int(letters.count(QChar(c)));
        QVERIFY2(listed == 1, qPrintable(QString(QChar(c))));
    }
    // Every one of the ten meanings, 7 included, must have text in the shipped file.
    for (const QString& text : t->meanings)
        QVERIFY(!text.isEmpty());
    QCOMPARE(NumerologySum(QStringLiteral("Ann Lee"), *t), 1 + 5 + 5 + 3 + 5 + 5);
}

void TestBibleRules::missingNumerologyFile() {
    TempProfile empty;
    // A missing file and an empty path both give an empty optional rather than an exception,
    // unlike the name lists.
    QVERIFY(!NumerologyTable::read(empty.file("Numerology.ini")));
    QVERIFY(!NumerologyTable::read(QString()));
}

void TestBibleRules::numerologyReport() {
    QStringList asked;
    // Used as the meaning lookup. It records each name it is asked for and returns the name in
    // angle brackets, so the report shows where each value lands.
    const auto value = [&asked](const QString& name) {
        asked << name;
        return QStringLiteral("<%1>").arg(name);
    };
    const QStringList report = NumerologyReport("Ann", "", "Lee", value);
    // Each part gets a heading with the name in parentheses, its value or "Blank" when the name is
    // empty, a "* * *" line and a blank line. The whole-name heading joins all three parts with
    // single spaces, hence the double space.
    QCOMPARE(report, (QStringList{"Numerology", "===========", "", "First Name (Ann)", "<Ann>", "* * *", "",
                                  "Middle Name ()", "Blank", "* * *", "", "Last Name (Lee)", "<Lee>", "* * *",
                                  "", "Whole Name (Ann  Lee)", "<Ann Lee>"}));
    // The whole name is first and last name; the empty middle name is never looked up.
    QCOMPARE(asked, (QStringList{"Ann", "Lee", "Ann Lee"}));
    // With an empty first or last name, the report ends in "Incomplete Data" in place of the
    // whole-name value.
    QCOMPARE(NumerologyReport("", "May", "Lee", value).last(), QString("Incomplete Data"));
    QCOMPARE(NumerologyReport("Ann", "May", "", value).last(), QString("Incomplete Data"));
}

void TestBibleRules::characterUsage() {
    ProjectDocument doc;
    putScene(doc, 1, "Ann", {"Ann", "Bob"}, 12000);
    putScene(doc, 2, "", {"Ann"}, 500, /*withStats=*/false); // skipped
    putScene(doc, 3, "", {"Bob", "ann"}, 345);
    putScene(doc, 4, "Bob", {"Ann"}, 1000);
    putScene(doc, 9, "Ann", {"Ann"}, 7); // its node is a chapter: not a scene of the tree
    // Nodes are (caption, level, id), and level 2 marks scenes. Record 9 belongs to a level-1 node
    // and is not counted, and node 77 has no record.
    const QList<TreeNodeRecord> nodes{{"Part", 0, 10}, {"Ch", 1, 9}, {"S1", 2, 1},   {"S2", 2, 2},
                                      {"S3", 2, 3},    {"S4", 2, 4}, {"gone", 2, 77}};
    const QList<CharacterUsage> usage = ComputeCharacterUsage(doc, nodes, {"Ann", "Bob", "Cy", ""});
    QCOMPARE(usage.size(), 4);
    // Ann is the viewpoint of scene 1, so it counts there and not under "Used In".
    QCOMPARE(usage[0], (CharacterUsage{1, 1000, 1, 12000}));
    // Bob appears in scenes 1 and 3 (12000 + 345 = 12345) and is the viewpoint of scene 4 (1000).
    // "ann" in scene 3 does not count for Ann, so names must match in case.
    QCOMPARE(usage[1], (CharacterUsage{2, 12345, 1, 1000}));
    QCOMPARE(usage[2], CharacterUsage{});
    // A character saved without a short name tells no scene that has no viewpoint.
    QCOMPARE(usage[3], CharacterUsage{});
}

QTEST_GUILESS_MAIN(TestBibleRules)
#include "tst_bible_rules.moc"
