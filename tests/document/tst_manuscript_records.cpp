/*
 * Checks the Part, Chapter and Scene records. Each writes a PartN, ChapterN or SceneN element with
 * fixed children and reads it back through fromElement. Booleans read true only for "True", and
 * list children split on any line end. Stats figures that cannot be read count as 0, both in the
 * scene and in GetProjectTotals, while a bad Rating, Status or StartDate throws ProjectError.
 * ComputeSceneRates supplies the wpm and kpm figures.
 */
#include "core/TextUtils.h"
#include "document/ChapterRecord.h"
#include "document/PartRecord.h"
#include "document/ProjectError.h"
#include "document/SceneRecord.h"
#include "document/Values.h"
#include "support/TestSupport.h"

#include <QTest>

using namespace tamsel;
using namespace tamsel::test;

namespace {
// Holds characters that XML escaping or the '+'-for-space encoding could mangle; it is used
// wherever a text value must survive unchanged.
const QString kAwkward = QStringLiteral("Tom & \"Jerry\" 100% + <é>");

// Compares by tree equality and, on failure, prints the actual element serialised so the
// difference can be read.
void expectXml(const XmlElement& actual, const QByteArray& expected) {
    const auto e = ElementFromXml(expected);
    QVERIFY2(actual.equals(*e), SerializeXml(actual).constData());
}
} // namespace

class TestManuscriptRecords : public QObject {
    Q_OBJECT
  private slots:
    void newPartRecordLayout();
    void partRoundTripAndStrictBooleans();
    void chapterRecord();
    void newSceneRecordLayout();
    void sceneRoundTrip();
    void sceneListsAcceptEveryLineEnd();
    void sceneStatsRules();
    void sceneRates_data();
    void sceneRates();
    void sceneReadErrors();
    void unreadableStatsCountZeroEverywhere_data();
    void unreadableStatsCountZeroEverywhere();
};

void TestManuscriptRecords::newPartRecordLayout() {
    // The export flags default to True, and the eight colour-key attributes are present but empty.
    expectXml(*PartRecord().toElement(4),
              "<Part4><Details/><ExportN UseTitle=\"True\" UsePart=\"True\"/><Notes/><Plan/>"
              "<ColorCode Red=\"\" Green=\"\" Blue=\"\" Yellow=\"\" Orange=\"\" Pink=\"\" Cyan=\"\" "
              "Purple=\"\"/></Part4>");
}

void TestManuscriptRecords::partRoundTripAndStrictBooleans() {
    PartRecord r;
    r.notes = "{\\rtf1 notes}";
    r.plan = "{\\rtf1 plan}";
    r.usePart = false;
    r.colourKey[0] = kAwkward;
    r.colourKey[7] = QStringLiteral("flashback");
    const auto e = r.toElement(1);
    // colourKey[0] lands on Red, encoded like other text attributes.
    QCOMPARE(e->firstChild(u"ColorCode")->attribute(u"Red"), UrlEncodeString(kAwkward));
    const PartRecord back = PartRecord::fromElement(*e);
    QCOMPARE(back.notes, r.notes);
    QCOMPARE(back.plan, r.plan);
    QVERIFY(back.useTitle && !back.usePart);
    QCOMPARE(back.colourKey, r.colourKey);

    // "true" in lower case reads as unchecked and is written back as "False".
    const PartRecord lower = PartRecord::fromElement(
        *ElementFromXml("<Part2><ExportN UseTitle=\"true\" UsePart=\"True\"/></Part2>"));
    QVERIFY(!lower.useTitle && lower.usePart);
    QCOMPARE(lower.toElement(2)->firstChild(u"ExportN")->attribute(u"UseTitle"), QString("False"));
    // Missing Plan and ColorCode leave them empty.
    QVERIFY(lower.plan.isEmpty() && lower.colourKey[0].isEmpty());
}

void TestManuscriptRecords::chapterRecord() {
    ChapterRecord r;
    // Warnings indexes 0 to 4 map to Sex, Violence, Horror, Disturb and Action, as the expected
    // XML below shows.
    r.warnings = {true, false, true, false, true};
    r.useChapter = false;
    r.notes = "{\\rtf1 n}";
    // Notes go in as Base64 text of the RTF, while Details and Plan stay empty elements.
    expectXml(*r.toElement(9), "<Chapter9><Details/><ExportN UseTitle=\"True\" "
                               "UseChapter=\"False\"/><Notes>e1xydGYxIG59</Notes><Plan/>"
                               "<Warnings Sex=\"True\" Violence=\"False\" Horror=\"True\" Disturb=\"False\" "
                               "Action=\"True\"/></Chapter9>");
    const ChapterRecord back = ChapterRecord::fromElement(*r.toElement(9));
    QCOMPARE(back.warnings, r.warnings);
    QVERIFY(back.useTitle && !back.useChapter);
    QCOMPARE(back.notes, r.notes);
    // With no Warnings element, all five flags read false.
    const ChapterRecord bare = ChapterRecord::fromElement(*ElementFromXml("<Chapter3><ExportN/></Chapter3>"));
    QCOMPARE(bare.warnings, (std::array<bool, 5>{}));
}

void TestManuscriptRecords::newSceneRecordLayout() {
    // No dates of its own: the Scene page gives a new scene today's.
    const auto e = SceneRecord().toElement(17);
    QStringList names;
    for (const auto& c : e->children())
        names << c->name();
    QCOMPARE(names, (QStringList{"Edit", "Notes", "Chars", "Threads", "Locations", "Items", "Desc", "Tags",
                                 "Rating", "Goals", "Status", "Timeline", "Stats"}));
    // The four Timeline attributes are written empty, and every Stats figure starts at 0.
    expectXml(*e, "<Scene17><Edit/><Notes/><Chars/><Threads/><Locations/><Items/><Desc/><Tags/>"
                  "<Rating Rating01=\"0\" Rating02=\"0\" Rating03=\"0\" Rating04=\"0\"/>"
                  "<Goals Goal01=\"\" Goal02=\"\" Goal03=\"\"/>"
                  "<Status Status=\"0\" ViewPoint=\"\" Type=\"0\" Importance=\"0\"/>"
                  "<Timeline StartDate=\"\" EndDate=\"\" StartTime=\"\" EndTime=\"\"/>"
                  "<Stats WordCount=\"0\" WPM=\"0\" KPM=\"0\" Time=\"0\"/></Scene17>");
}

void TestManuscriptRecords::sceneRoundTrip() {
    SceneRecord r;
    r.edit = "{\\rtf1\\ansi Hello \\b world\\b0\\par}";
    r.notes = "{\\rtf1 notes}";
    r.chars = {"Ann", "Zoë"};
    // An empty thread name checks that blank entries survive in a list.
    r.threads = {"thread one", ""};
    r.locations = {"Harbour"};
    r.items = {"Key", "Letter"};
    r.tags = QStringLiteral("mystery,night,été");
    r.ratings = {1, 10, 0, 7};
    r.goals = {kAwkward, QStringLiteral("Conflict"), QStringLiteral("Outcome")};
    r.status = 3;
    r.viewPoint = kAwkward;
    r.type = 1;
    r.importance = 1;
    // A leap day, so reading the date cannot depend on a day that is valid in every year.
    r.startDate = QDate(2024, 2, 29);
    r.endDate = QDate(2031, 12, 1);
    r.startTime = kAwkward;
    r.endTime = QStringLiteral("dawn");
    r.wordCount = 500;
    r.seconds = 150;
    // Through the serialised text, so encodings are part of the trip.
    const SceneRecord b = SceneRecord::fromElement(*ElementFromXml(SerializeXml(*r.toElement(5))));
    QCOMPARE(b.edit, r.edit);
    QCOMPARE(b.notes, r.notes);
    QCOMPARE(b.chars, r.chars);
    QCOMPARE(b.threads, r.threads);
    QCOMPARE(b.locations, r.locations);
    QCOMPARE(b.items, r.items);
    QCOMPARE(b.tags, r.tags);
    QCOMPARE(b.ratings, r.ratings);
    QCOMPARE(b.goals, r.goals);
    QCOMPARE(b.status, 3);
    QCOMPARE(b.viewPoint, kAwkward);
    QCOMPARE(b.type, 1);
    QCOMPARE(b.importance, 1);
    QCOMPARE(b.startDate, r.startDate);
    QCOMPARE(b.endDate, r.endDate);
    QCOMPARE(b.startTime, kAwkward);
    QCOMPARE(b.endTime, QString("dawn"));
    QCOMPARE(b.wordCount, 500);
    // wpm and kpm were never set on r. They come back as 250 and 75000, the rates the table below
    // gives for 500 words in 150 s.
    QCOMPARE(b.wpm, 250);
    QCOMPARE(b.kpm, 75000);
    QCOMPARE(b.seconds, 150);
    // At least two Stats attributes were written, so the stored time is taken.
    QVERIFY(b.hasTime);
}

void TestManuscriptRecords::sceneListsAcceptEveryLineEnd() {
    XmlElement e(QStringLiteral("Scene1"));
    // Mixed CR LF, lone CR and lone LF line ends all split entries.
    SetBase64Text(*e.appendChild(QStringLiteral("Chars")), "Ann\r\nBob\rCy\nDee");
    SetBase64Text(*e.appendChild(QStringLiteral("Items")), "a\r\n\r\nb\r\n");
    const SceneRecord r = SceneRecord::fromElement(e);
    QCOMPARE(r.chars, (QStringList{"Ann", "Bob", "Cy", "Dee"}));
    // An empty line in the middle is kept as an empty entry, while the final CR LF ends the last
    // line without adding another.
    QCOMPARE(r.items, (QStringList{"a", "", "b"}));
}

void TestManuscriptRecords::sceneStatsRules() {
    // With fewer than two attributes the stored time is not taken.
    SceneRecord one = SceneRecord::fromElement(*ElementFromXml("<Scene1><Stats Time=\"99\"/></Scene1>"));
    QVERIFY(!one.hasTime);
    QCOMPARE(one.seconds, 0);
    SceneRecord two =
        SceneRecord::fromElement(*ElementFromXml("<Scene1><Stats WordCount=\"4\" Time=\"99\"/></Scene1>"));
    QVERIFY(two.hasTime);
    // Two attributes are enough to take the time, even without WPM or KPM.
    QCOMPARE(two.seconds, 99);
    // A record without children keeps the page's reset values; it has no dates.
    const SceneRecord empty = SceneRecord::fromElement(XmlElement(QStringLiteral("Scene2")));
    QVERIFY(empty.startDate.isNull() && empty.endDate.isNull());
    QCOMPARE(empty.status, 0);
    QVERIFY(empty.edit.isEmpty() && empty.chars.isEmpty());
}

void TestManuscriptRecords::sceneRates_data() {
    QTest::addColumn<qint64>("words");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<qint64>("wpm");
    QTest::addColumn<qint64>("kpm");
    // In every row kpm is 300 times wpm. Here 500 words over 150 s give 250, the count over two
    // whole minutes, and in the next row 59 s give the word count itself.
    QTest::newRow("500 words, 150 s") << qint64(500) << qint64(150) << qint64(250) << qint64(75000);
    QTest::newRow("500 words, 59 s") << qint64(500) << qint64(59) << qint64(500) << qint64(150000);
    QTest::newRow("30 words, 45 min") << qint64(30) << qint64(2700) << qint64(30) << qint64(9000);
    QTest::newRow("250 words, first minute") << qint64(250) << qint64(60) << qint64(250) << qint64(75000);
    QTest::newRow("1200 words, 10 min") << qint64(1200) << qint64(600) << qint64(120) << qint64(36000);
    // No words and no time give 0 for both rates, not a division failure.
    QTest::newRow("empty scene") << qint64(0) << qint64(0) << qint64(0) << qint64(0);
}

void TestManuscriptRecords::sceneRates() {
    QFETCH(qint64, words);
    QFETCH(qint64, seconds);
    QFETCH(qint64, wpm);
    QFETCH(qint64, kpm);
    const SceneRates r = ComputeSceneRates(words, seconds);
    QCOMPARE(r.wpm, wpm);
    QCOMPARE(r.kpm, kpm);
}

void TestManuscriptRecords::sceneReadErrors() {
    // Each string holds one bad value: letters for a rating, a fraction for Status, and free text
    // for a start date.
    const char* const bad[] = {"<Scene1><Rating Rating01=\"x\"/></Scene1>",
                               "<Scene1><Status Status=\"1.5\"/></Scene1>",
                               "<Scene1><Timeline StartDate=\"the day after\"/></Scene1>"};
    // These fields throw, unlike Stats figures, which read 0 when damaged.
    for (const char* xml : bad)
        QVERIFY_THROWS_EXCEPTION(ProjectError, SceneRecord::fromElement(*ElementFromXml(xml)));
}

void TestManuscriptRecords::unreadableStatsCountZeroEverywhere_data() {
    QTest::addColumn<QString>("stats");
    QTest::addColumn<qint64>("words");
    QTest::addColumn<qint64>("wpm");
    QTest::addColumn<qint64>("seconds");
    // WPM 1.5 reads 0 while WordCount and Time stand, so the stored WPM is not recomputed from 120
    // words in 60 s.
    QTest::newRow("fractional WPM") << R"(WordCount="120" WPM="1.5" KPM="450" Time="60")" << 120LL << 0LL
                                    << 60LL;
    QTest::newRow("fractional Time") << R"(WordCount="10" WPM="10" KPM="3000" Time="1.5")" << 10LL << 10LL
                                     << 0LL;
    // Three attributes with no KPM are still enough for the time to count.
    QTest::newRow("words in letters") << R"(WordCount="many" WPM="3" Time="60")" << 0LL << 3LL << 60LL;
    QTest::newRow("no Time") << R"(WordCount="5" WPM="5")" << 5LL << 5LL << 0LL;
    // Time 2147483648 is one past the largest 32-bit signed value and reads 0, although the fields
    // are qint64. WordCount at exactly that maximum is kept.
    QTest::newRow("beyond 32 bits") << R"(WordCount="2147483647" Time="2147483648")" << 2147483647LL << 0LL
                                    << 0LL;
    QTest::newRow("empty values") << R"(WordCount="" WPM="" KPM="" Time="")" << 0LL << 0LL << 0LL;
}

void TestManuscriptRecords::unreadableStatsCountZeroEverywhere() {
    // Opening the scene, the project totals and the reports read "Stats" alike: a damaged
    // figure counts 0 and never stops the scene from opening.
    QFETCH(QString, stats);
    QFETCH(qint64, words);
    QFETCH(qint64, wpm);
    QFETCH(qint64, seconds);
    // The scene is wrapped in a project so that the same figures can also be read through
    // GetProjectTotals.
    const QByteArray xml = "<TamselDUZU><Scene4><Stats " + stats.toUtf8() + "/></Scene4></TamselDUZU>";
    const ProjectDocument doc = DocumentFromXml(xml);
    const SceneRecord r = SceneRecord::fromElement(*doc.record(u"Scene4"));
    // Every row has at least two attributes, so the time is taken even when its value reads 0.
    QVERIFY(r.hasTime);
    QCOMPARE(r.wordCount, words);
    QCOMPARE(r.wpm, wpm);
    QCOMPARE(r.seconds, seconds);
    // The totals must agree with the scene's own reading in each row.
    const ProjectTotals totals = GetProjectTotals(doc, {4});
    QCOMPARE(totals.words, words);
    QCOMPARE(totals.seconds, seconds);
}

QTEST_GUILESS_MAIN(TestManuscriptRecords)
#include "tst_manuscript_records.moc"
