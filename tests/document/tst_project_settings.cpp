/*
 * Round-trips project settings between the ProjectSettings value type and its stored XML element.
 * fullXml holds the expected element with every property set, and full builds the matching
 * in-memory settings. The tests check writing and reading against this pair, then cover an empty
 * variable list and a General element that is missing its texts.
 */
#include "document/ProjectError.h"
#include "document/ProjectSettings.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace tamsel;
using namespace tamsel::test;

class TestProjectSettings : public QObject {
    Q_OBJECT

    // Every property set, in the stored layout and order.
    static QByteArray fullXml() {
        return R"(<Settings>
  <General Title="The+%3CFirst%3E+%26+Last" Author="Zo%C3%AB+Smith" EMail="z%40example%2Eorg" Website="example%2Eorg" Dist="Free" Warnings="None">
    <ProjectNotes>Rmlyc3QgbGluZQ0KU2Vjb25kICYgPGxhc3Q+DQo=</ProjectNotes>
    <AuthorBIO>Qm9ybi4NCg==</AuthorBIO>
  </General>
  <AuthorsNotes>e1xydGYxIG5vdGVzfQ==</AuthorsNotes>
  <FRating Rating="PG%2D13"/>
  <Ratings One="Pace" Two="Tension" Three="Humour" Four="Quality"/>
  <Cat One="Crime" Two="" Three="" Four="Noir"/>
  <Disc>e1xydGYxIGRpc2N9</Disc>
  <Variables Count="2">
    <Variable0 Name="hero" Value="Ann+Lee"/>
    <Variable1 Name="town" Value="R%C3%B8dby"/>
  </Variables>
  <GenOpt LogUser="True" LogWords="False" OverwriteExport="True"/>
</Settings>)";
    }

    static ProjectSettings full() {
        ProjectSettings s;
        s.title = QStringLiteral("The <First> & Last");
        s.author = QStringLiteral("Zoë Smith");
        s.email = QStringLiteral("z@example.org");
        s.website = QStringLiteral("example.org");
        s.dist = QStringLiteral("Free");
        s.warnings = QStringLiteral("None");
        s.projectNotes = {QStringLiteral("First line"), QStringLiteral("Second & <last>")};
        s.authorBio = {QStringLiteral("Born.")};
        s.authorsNotes = "{\\rtf1 notes}";
        s.fictionRating = QStringLiteral("PG-13");
        // Only the first rating is set, so writing and reading both expect the other three to come
        // out as Tension, Humour and Quality.
        s.ratings[0] = QStringLiteral("Pace");
        // Blank categories are still written, as empty attributes, so the four slots keep their
        // positions.
        s.categories = {QStringLiteral("Crime"), {}, {}, QStringLiteral("Noir")};
        s.disclaimer = "{\\rtf1 disc}";
        // Each pair becomes a numbered VariableN element under Variables, and Count holds the
        // number of pairs, here 2.
        s.variables = {{QStringLiteral("hero"), QStringLiteral("Ann Lee")},
                       {QStringLiteral("town"), QStringLiteral("Rødby")}};
        // logWords is left at its default, which both tests expect to match LogWords="False".
        s.logUser = true;
        s.overwriteExport = true;
        return s;
    }

  private slots:
    void writesTheStoredLayout() {
        const auto expected = ElementFromXml(fullXml());
        const auto written = full().toElement();
        // equals compares the whole element tree; on failure the message shows the written XML.
        QVERIFY2(written->equals(*expected), SerializeXml(*written).constData());
    }

    void readsEveryProperty() {
        const ProjectSettings read = ProjectSettings::fromElement(*ElementFromXml(fullXml()));
        const ProjectSettings want = full();
        QCOMPARE(read.title, want.title);
        QCOMPARE(read.author, want.author);
        QCOMPARE(read.email, want.email);
        QCOMPARE(read.projectNotes, want.projectNotes);
        QCOMPARE(read.authorBio, want.authorBio);
        QCOMPARE(read.authorsNotes, want.authorsNotes);
        QCOMPARE(read.fictionRating, want.fictionRating);
        QCOMPARE(read.ratings, want.ratings);
        QCOMPARE(read.categories, want.categories);
        QCOMPARE(read.disclaimer, want.disclaimer);
        QCOMPARE(read.variables, want.variables);
        QCOMPARE(read.logUser, true);
        QCOMPARE(read.logWords, false);
        QCOMPARE(read.overwriteExport, true);
    }

    void emptyVariableListWritesCountZero() {
        // Default settings have no variables, yet the Variables element must still be written.
        const auto e = ProjectSettings{}.toElement();
        const XmlElement* vars = e->firstChild(u"Variables");
        QVERIFY(vars);
        QCOMPARE(vars->attribute(u"Count"), QStringLiteral("0"));
        QCOMPARE(vars->childCount(), 0);
    }

    void generalWithoutOneOfItsTextsIsAnError() {
        // This General element has no Warnings attribute and no ProjectNotes or AuthorBIO child.
        const auto e = ElementFromXml(
            R"(<Settings><General Title="T" Author="A" EMail="" Website="" Dist=""/></Settings>)");
        // fromElement must throw ProjectError here rather than fill in defaults.
        QVERIFY_THROWS_EXCEPTION(ProjectError, ProjectSettings::fromElement(*e));
    }
};

// The GUI-less main needs no display; the moc include follows because the Q_OBJECT class is
// defined in this .cpp file.
QTEST_GUILESS_MAIN(TestProjectSettings)
#include "tst_project_settings.moc"
