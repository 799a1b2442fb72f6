// The spell checker: look-up without regard to case, Soundex suggestions with the word's
// capitals, and the dialog's fields.

#include "AidsTestFiles.h"
#include "aids/SpellCheck.h"
#include "aids/uSpeller.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tamsel;
using namespace tamsel::test;

class TestSpeller : public QObject {
    Q_OBJECT
  private slots:
    void check_data();
    void check();
    void dialogShowsSuggestionsAndCopiesTheChosenOne();
    void dialogReportsCorrectWordsAndMissingDictionary();
    void installedDictionary();
};

// Each row gives dictionary bytes, a word, and the expected found flag and suggestion list.
// Suggestions come out sorted and carry the word's capitals: "Thier" yields "Their", "There",
// "Three", while "house" sounds different and is left out.
void TestSpeller::check_data() {
    QTest::addColumn<QByteArray>("dictionary");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QStringList>("suggestions");

    QTest::newRow("other case is found") << QByteArray("london\nparis\n") << "Paris" << true << QStringList();
    QTest::newRow("surrounding blanks ignored")
        << QByteArray("paris\n") << "  Paris\t" << true << QStringList();
    // The dictionary mixes CRLF, lone CR and LF line endings, and its last line has no ending at
    // all, yet all four lines are read.
    QTest::newRow("capitalised like the word") << QByteArray("their\r\nthere\rthree\nhouse") << "Thier"
                                               << false << QStringList{"Their", "There", "Three"};
    // "their" and "Their" fold to one entry, so "Their" appears in the list only once.
    QTest::newRow("no repeats") << QByteArray("their\nTheir\nthree\nthere\n") << "Thier" << false
                                << QStringList{"Their", "There", "Three"};
    // A lower-case word lowers every suggestion, even one that comes from an all-capitals entry.
    QTest::newRow("lower-case word, lower-case suggestions")
        << QByteArray("THEIR\nThree\n") << "thier" << false << QStringList{"their", "three"};
    QTest::newRow("blank lines shift nothing")
        << QByteArray("\n  \nthere\n\n\r\nthree\n") << "thier" << false << QStringList{"there", "three"};
    QTest::newRow("no sound-alike") << QByteArray("house\nmouse\n") << "zebra" << false << QStringList();
    QTest::newRow("blank word") << QByteArray("\n\n") << "   " << false << QStringList();
    // The upper-case non-ASCII letter does not match its lower-case form in the dictionary, so the
    // word is not found. Its sound-alike is still offered, with only the first letter raised,
    // although the word is all capitals.
    QTest::newRow("UTF-8 letters are not folded")
        << QByteArray("na\xc3\xafve\n") << QString::fromUtf8("NA\xc3\x8fVE") << false
        << QStringList{QString::fromUtf8("Na\xc3\xafve")};
}

void TestSpeller::check() {
    QFETCH(QByteArray, dictionary);
    QFETCH(QString, word);
    // check trims the word before it looks it up, as the blank rows show. An all-blank word gets
    // neither a match nor any suggestions.
    const SpellList::Result result = SpellList(dictionary).check(word);
    QTEST(result.found, "found");
    QTEST(result.suggestions, "suggestions");
}

namespace {
// Writes the list under the temporary directory and returns its path. The directory must outlive
// the dialog that reads the file.
QString writeDictionary(const QTemporaryDir& dir, const QByteArray& text) {
    const QString path = dir.filePath("TamselDUZU.dict");
    writeFile(path, text);
    return path;
}
} // namespace

void TestSpeller::dialogShowsSuggestionsAndCopiesTheChosenOne() {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    TfrmSpeller speller(writeDictionary(dir, "three\nthere\ntheir\n"));
    // Check returns true when it shows suggestions. The word field keeps the word as given, blanks
    // and all, while the list is built from the trimmed word.
    QVERIFY(speller.Check(" Thier "));
    QCOMPARE(speller.txtWordToCheck->text(), QStringLiteral(" Thier "));
    QStringList shown;
    for (int i = 0; i < speller.lbSuggest->count(); ++i)
        shown << speller.lbSuggest->item(i)->text();
    QCOMPARE(shown, (QStringList{"Their", "There", "Three"}));
    // The first suggestion is chosen at once, so copying works without a click in the list.
    QCOMPARE(speller.txtWordToCopy->text(), QStringLiteral("Their"));

    speller.lbSuggest->setCurrentRow(2);
    QCOMPARE(speller.txtWordToCopy->text(), QStringLiteral("Three"));
    // BitBtn1 puts the copy field's text on the clipboard and accepts the dialog.
    QTest::mouseClick(speller.BitBtn1, Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Three"));
    QCOMPARE(speller.result(), int(QDialog::Accepted));

    // A word without sound-alikes empties both fields: nothing stale is left to copy.
    speller.txtWordToCheck->setText(QStringLiteral("zebra"));
    // BitBtn2 checks again whatever the word field now holds.
    QTest::mouseClick(speller.BitBtn2, Qt::LeftButton);
    QCOMPARE(speller.lbSuggest->count(), 0);
    QVERIFY(speller.txtWordToCopy->text().isEmpty());
    // No message box was shown for either misspelled word.
    QVERIFY(dialogs.asked.isEmpty());
}

void TestSpeller::dialogReportsCorrectWordsAndMissingDictionary() {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    TfrmSpeller speller(writeDictionary(dir, "paris\n"));
    // A correct word makes Check return false and report through a single message, with the list
    // left empty.
    QVERIFY(!speller.Check(QStringLiteral("Paris")));
    QCOMPARE(dialogs.asked, QStringList{"message: Word is spelled correctly"});
    QCOMPARE(speller.lbSuggest->count(), 0);

    // A dictionary path that does not exist gives an empty list. Check finds nothing and, having
    // no suggestions, shows no further message.
    TfrmSpeller none(dir.filePath("missing.dict"));
    QVERIFY(!none.Check(QStringLiteral("Paris")));
    QCOMPARE(dialogs.asked.size(), 1); // not found, and nothing to suggest
}

void TestSpeller::installedDictionary() {
    // The word list made at build time: one word a line, no possessives, and it knows enough
    // English to be useful.
    const SpellList list = SpellList::fromFile(QStringLiteral(TAMSEL_DICTIONARY));
    // On failure the message prints the actual size.
    QVERIFY2(list.size() > 50000, qPrintable(QString::number(list.size())));
    QVERIFY(list.check(QStringLiteral("Novel")).found);
    QVERIFY(list.check(QStringLiteral("manuscript")).found);
    const SpellList::Result thier = list.check(QStringLiteral("Thier"));
    QVERIFY(!thier.found);
    QVERIFY(thier.suggestions.contains(QStringLiteral("Their")));
    // No suggestion may be a possessive form.
    for (const QString& s : thier.suggestions)
        QVERIFY2(!s.endsWith(QStringLiteral("'s")), qPrintable(s));
}

QTEST_MAIN(TestSpeller)
#include "tst_speller.moc"
