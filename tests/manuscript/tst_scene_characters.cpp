/*
 * Tests how scene characters are found. CharacterPatterns turns a cast entry's five name parts
 * into search strings that each end in a blank. DetectSceneCharacters adds a character's short
 * name to the scene list when any pattern occurs in the text. ReadCharacterNames and
 * CharacterShortNames read the cast from the numbered Char records of a project document, up to
 * its HighCharacter counter.
 */
#include "manuscript/SceneCharacters.h"
#include "support/TestSupport.h"

#include <QTest>

using namespace tamsel;
using namespace tamsel::test;

class TestSceneCharacters : public QObject {
    Q_OBJECT
  private slots:
    void detection_data();
    void detection();
    void patterns();
    void onlyAddsAndKeepsExistingLines();
    void readsNamesInNumberOrder();
};

void TestSceneCharacters::detection_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("found");
    // Every pattern ends in a blank, so a name only counts when a blank follows it; a full stop, a
    // line break or the end of the text all fail.
    QTest::newRow("followed by a blank") << "Then Ann went home." << true;
    QTest::newRow("followed by a full stop") << "He saw Ann." << false;
    QTest::newRow("lower case") << "then ann went home" << false;
    QTest::newRow("last word") << "He saw Ann" << false;
    QTest::newRow("followed by a line break") << "He saw Ann\nlater" << false;
    QTest::newRow("first name") << "Annabel Lee smiled" << true; // "Annabel " is the First pattern
    QTest::newRow("first name as last word") << "said Annabel" << false;
    QTest::newRow("alternate Bob") << "and Bob said" << true;
    QTest::newRow("alternate Bobby") << "and Bobby said" << true;
    // Blank-only text matches nothing, and the blank-only patterns of empty parts are never
    // produced.
    QTest::newRow("only blanks") << "     " << false;
}

void TestSceneCharacters::detection() {
    QFETCH(QString, text);
    QFETCH(bool, found);
    const QList<CharacterNames> cast{{"Ann", "Annabel", "", "Lee", "Bob; Bobby"}};
    QStringList inScene;
    DetectSceneCharacters(cast, text, inScene);
    // A match through any pattern, even "Bobby ", adds only the short name "Ann".
    QCOMPARE(inScene, found ? QStringList{"Ann"} : QStringList{});
}

void TestSceneCharacters::patterns() {
    QCOMPARE(CharacterPatterns({"Ann", "Annabel", "", "Lee", "Bob; Bobby"}),
             (QStringList{"Ann ", "Annabel ", "Annabel Lee ", "Bob ", "Bobby "}));
    // With a third part present, the first, third and last parts combine into "John Jay Smith ",
    // in addition to "John Smith ".
    QCOMPARE(CharacterPatterns({"JJ", "John", "Jay", "Smith", "Johnny"}),
             (QStringList{"JJ ", "John ", "John Smith ", "John Jay Smith ", "Johnny "}));
    // Empty parts give blank-only patterns, which are never tested; an empty stretch after the
    // last ";" is no part at all.
    QCOMPARE(CharacterPatterns({"", "", "", "", ""}), QStringList{});
    QCOMPARE(CharacterPatterns({"X", "", "", "", "A;;B;"}), (QStringList{"X ", "A ", "B "}));
}

void TestSceneCharacters::onlyAddsAndKeepsExistingLines() {
    const QList<CharacterNames> cast{{"Ann", "", "", "", ""}, {"Bob", "", "", "", ""}};
    QStringList inScene{"Gone", "Bob"};
    DetectSceneCharacters(cast, "Ann and Bob walked", inScene);
    // "Gone" stays although it is absent from the text, "Bob" is not added twice, and the new name
    // goes to the end.
    QCOMPARE(inScene, (QStringList{"Gone", "Bob", "Ann"}));
}

void TestSceneCharacters::readsNamesInNumberOrder() {
    // Attribute values are percent-encoded: "%3B" is ";", "+" is a blank and "%09" a tab.
    ProjectDocument doc =
        DocumentFromXml("<TamselDUZU><Char3><Names Short=\"Cy\" First=\"%09Cyril+\"/></Char3>"
                        "<Char1><Names Short=\"Ann\" Alternates=\"Annie%3B+Nan\"/></Char1>"
                        "<Char2/>" // no Names: skipped
                        "<Char9><Names Short=\"Late\"/></Char9></TamselDUZU>");
    doc.HighCharacter = 3; // Char9 lies beyond the counter
    // Records are read in number order, Char1 before Char3, whatever their order in the document.
    const QList<CharacterNames> names = ReadCharacterNames(doc);
    QCOMPARE(names.size(), 2);
    QCOMPARE(names[0].shortName, QString("Ann"));
    QCOMPARE(names[0].alternates, QString("Annie; Nan"));
    QCOMPARE(names[1].first, QString("Cyril")); // trimmed of the tab and blank
    // Unlike ReadCharacterNames, this keeps a slot for Char2 as an empty string, so the list
    // position matches the record number.
    QCOMPARE(CharacterShortNames(doc), (QStringList{"Ann", "", "Cy"}));
}

QTEST_GUILESS_MAIN(TestSceneCharacters)
#include "tst_scene_characters.moc"
