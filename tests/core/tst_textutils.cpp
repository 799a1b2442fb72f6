/*
 * Table-driven tests for the text helpers: URL encoding and decoding of bytes and strings, hex
 * parsing, word counting with the position-based word readers, Soundex codes, case-insensitive
 * replacement, trimmed slicing, splitting and thousands grouping. Most slots pair a _data function
 * that adds named rows with a body that fetches one row and compares the helper's result.
 * Positions used by SkipDelimiters, ReadWord and CopyTrimmed are 1-based and run up to size plus
 * one. The round-trip slot checks that every byte value survives encoding and decoding with either
 * flag.
 */
#include "core/TextUtils.h"

#include <QTest>

using namespace tamsel;

class TestTextUtils : public QObject {
    Q_OBJECT
  private slots:
    void urlEncode_data();
    void urlEncode();
    void urlDecode_data();
    void urlDecode();
    void urlRoundTripEveryByte();
    void urlDecodeStringKeepsRawLetters_data();
    void urlDecodeStringKeepsRawLetters();
    void hexToInt_data();
    void hexToInt();
    void countWords_data();
    void countWords();
    void countWordsUtf16AgreesWithBytes();
    void readWordAdvancesPosition();
    void soundex_data();
    void soundex();
    void replaceText_data();
    void replaceText();
    void copyTrimmed_data();
    void copyTrimmed();
    void splitText_data();
    void splitText();
    void groupThousands_data();
    void groupThousands();
};

void TestTextUtils::urlEncode_data() {
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<bool>("plus");
    QTest::addColumn<QByteArray>("out");
    // With the flag set a space becomes "+", and without it "%20". Letters and digits stay as they
    // are, and other bytes become % followed by two upper-case hex digits.
    QTest::newRow("ampersand and space") << QByteArray("a&b c") << true << QByteArray("a%26b+c");
    // Non-ASCII input is escaped byte by byte, with each UTF-8 byte becoming its own %XX.
    QTest::newRow("utf-8 bytes") << QByteArray("Tom's 2nd caf\xC3\xA9") << true
                                 << QByteArray("Tom%27s+2nd+caf%C3%A9");
    QTest::newRow("flag clear") << QByteArray("a b") << false << QByteArray("a%20b");
    QTest::newRow("empty") << QByteArray() << true << QByteArray();
    // Hyphen and tilde are escaped too, and the NUL byte is included because the length 3 is given
    // explicitly.
    QTest::newRow("hyphen, tilde, nul") << QByteArray("-~\0", 3) << true << QByteArray("%2D%7E%00");
}

void TestTextUtils::urlEncode() {
    QFETCH(QByteArray, in);
    QFETCH(bool, plus);
    QFETCH(QByteArray, out);
    QCOMPARE(UrlEncode(in, plus), out);
}

void TestTextUtils::urlDecode_data() {
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<QByteArray>("out");
    QTest::newRow("escapes, lower-case hex, plus") << QByteArray("%41%4a+b") << QByteArray("AJ b");
    // Decoding is lenient: a percent with nothing after it, or followed by characters that are not
    // hex, still yields a byte, here a NUL.
    QTest::newRow("percent at end") << QByteArray("100%") << QByteArray("100\0", 4);
    QTest::newRow("invalid hex") << QByteArray("%zz") << QByteArray("\0", 1);
    // Fewer than two characters after the percent are read as one digit, so "%4" gives byte 4.
    QTest::newRow("one char after percent") << QByteArray("x%4") << QByteArray("x\x04");
    // A trailing H after the digit is swallowed, like the suffix HexToInt accepts in "1Fh", so
    // "%4H" gives byte 4 and "!" follows.
    QTest::newRow("trailing H dropped") << QByteArray("%4H!") << QByteArray("\x04!");
    QTest::newRow("plain") << QByteArray("abc") << QByteArray("abc");
}

void TestTextUtils::urlDecode() {
    QFETCH(QByteArray, in);
    QFETCH(QByteArray, out);
    QCOMPARE(UrlDecode(in), out);
}

void TestTextUtils::urlRoundTripEveryByte() {
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    QCOMPARE(UrlDecode(UrlEncode(all, true)), all);
    QCOMPARE(UrlDecode(UrlEncode(all, false)), all);
    // Covers a two-byte letter, quotes, angle brackets, CJK, and a character outside the BMP that
    // is a surrogate pair in UTF-16.
    const QString s = QStringLiteral("Zoë & \"Ångström\" <日本> 😀");
    QCOMPARE(UrlDecodeString(UrlEncodeString(s)), s);
}

void TestTextUtils::urlDecodeStringKeepsRawLetters_data() {
    // Files written here are ASCII; hand-edited and foreign ones may hold raw letters.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("text");
    QTest::newRow("Latin-1 letter") << QStringLiteral("caf\u00e9") << QStringLiteral("caf\u00e9");
    QTest::newRow("beyond Latin-1") << QStringLiteral("\u03a9mega \u65e5\u672c")
                                    << QStringLiteral("\u03a9mega \u65e5\u672c");
    QTest::newRow("outside the BMP") << QStringLiteral("smile \U0001F600")
                                     << QStringLiteral("smile \U0001F600");
    // Escapes are decoded as UTF-8 while the raw letters beside them pass through unchanged.
    QTest::newRow("raw beside escapes")
        << QStringLiteral("caf%C3%A9+\u00e9t\u00e9") << QStringLiteral("caf\u00e9 \u00e9t\u00e9");
}

void TestTextUtils::urlDecodeStringKeepsRawLetters() {
    QFETCH(QString, stored);
    QFETCH(QString, text);
    QCOMPARE(UrlDecodeString(stored), text);
}

void TestTextUtils::hexToInt_data() {
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<int>("out");
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("ff") << QByteArray("ff") << 255;
    // A trailing h or H is ignored, so "1Fh" reads as 0x1F, which is 31, and a lone H gives 0.
    QTest::newRow("trailing H") << QByteArray("1Fh") << 31;
    QTest::newRow("only H") << QByteArray("H") << 0;
    // Any other non-hex character makes the whole value 0.
    QTest::newRow("bad digit") << QByteArray("1G") << 0;
    // Values build up in 32 bits and wrap: eight Fs give -1, and in 100000001 the top digit is
    // lost, leaving 1.
    QTest::newRow("wraps to negative") << QByteArray("FFFFFFFF") << -1;
    QTest::newRow("wraps past 32 bits") << QByteArray("100000001") << 1;
}

void TestTextUtils::hexToInt() {
    QFETCH(QByteArray, in);
    QFETCH(int, out);
    QCOMPARE(HexToInt(in), out);
}

void TestTextUtils::countWords_data() {
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<qint64>("words");
    QTest::newRow("punctuation") << QByteArray("Hello, world!") << qint64(2);
    // The apostrophe is a delimiter, so "don't" counts as "don" and "t".
    QTest::newRow("apostrophe splits") << QByteArray("don't stop") << qint64(3);
    // The hyphen is not a delimiter, so a-b is one word.
    QTest::newRow("hyphen joins") << QByteArray("a-b") << qint64(1);
    QTest::newRow("control whitespace") << QByteArray("one\r\ntwo\tthree") << qint64(3);
    QTest::newRow("brackets") << QByteArray("(yes)") << qint64(1);
    // The bytes of a non-ASCII character are not delimiters, so an em dash on its own is one word.
    QTest::newRow("em dash alone") << QByteArray("\xE2\x80\x94") << qint64(1);
    QTest::newRow("empty") << QByteArray() << qint64(0);
    // The delimiters are blanks, control characters and these punctuation marks; everything else
    // counts toward a word.
    QTest::newRow("delimiters only") << QByteArray(" .,;:!?[]{}()\"'") << qint64(0);
    QTest::newRow("digits and other punctuation are words") << QByteArray("42 / # @") << qint64(4);
}

void TestTextUtils::countWords() {
    QFETCH(QByteArray, in);
    QFETCH(qint64, words);
    QCOMPARE(CountWords(in), words);
    // The position-based primitives give the same count as the fast counter.
    qint64 slow = 0;
    // Positions are 1-based, and the loop ends once pos passes the last byte at size + 1.
    qsizetype pos = 1;
    while (pos <= in.size()) {
        SkipDelimiters(in, pos);
        // After trailing delimiters are skipped, ReadWord returns empty, and that read is not
        // counted.
        if (!ReadWord(in, pos).isEmpty()) ++slow;
    }
    QCOMPARE(slow, words);
}

void TestTextUtils::countWordsUtf16AgreesWithBytes() {
    const QString s = QStringLiteral("Zoë said: «non» — l'été, 日本語 😀 ok.");
    // The QString overload must count the same words as the UTF-8 bytes of the same text, across
    // accented, guillemet, dash, apostrophe, CJK and emoji characters.
    QCOMPARE(CountWords(s), CountWords(s.toUtf8()));
}

void TestTextUtils::readWordAdvancesPosition() {
    const QByteArray t("  ab, cd");
    qsizetype pos = 1;
    SkipDelimiters(t, pos);
    QCOMPARE(pos, qsizetype(3));
    QCOMPARE(ReadWord(t, pos), QByteArray("ab"));
    QCOMPARE(pos, qsizetype(5)); // on the comma
    SkipDelimiters(t, pos);
    QCOMPARE(ReadWord(t, pos), QByteArray("cd"));
    // After the last word, pos is one past the end: size 8 + 1 = 9.
    QCOMPARE(pos, qsizetype(t.size() + 1));
}

void TestTextUtils::soundex_data() {
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<QByteArray>("code");
    QTest::newRow("Robert") << QByteArray("Robert") << QByteArray("R163");
    QTest::newRow("Rupert") << QByteArray("Rupert") << QByteArray("R163");
    // Codes are not padded with zeros: Tymczak gives T52, Lloyd gives L43, and a single letter
    // gives just that letter.
    QTest::newRow("Tymczak") << QByteArray("Tymczak") << QByteArray("T52");
    QTest::newRow("Pfister") << QByteArray("Pfister") << QByteArray("P1236");
    QTest::newRow("Ashcraft") << QByteArray("Ashcraft") << QByteArray("A2613");
    QTest::newRow("Lloyd") << QByteArray("Lloyd") << QByteArray("L43");
    QTest::newRow("A") << QByteArray("A") << QByteArray("A");
    // A repeated letter after the first adds nothing, so Hh is just H.
    QTest::newRow("Hh") << QByteArray("Hh") << QByteArray("H");
    QTest::newRow("lower case") << QByteArray("robert") << QByteArray("R163");
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestTextUtils::soundex() {
    QFETCH(QByteArray, word);
    QFETCH(QByteArray, code);
    QCOMPARE(SoundexCode(word), code);
}

void TestTextUtils::replaceText_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<QByteArray>("replacement");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QByteArray>("out");
    QTest::newRow("all, any case") << QByteArray("Name NAME name") << QByteArray("name") << QByteArray("X")
                                   << true << QByteArray("X X X");
    QTest::newRow("first only") << QByteArray("Name NAME name") << QByteArray("name") << QByteArray("X")
                                << false << QByteArray("X NAME name");
    QTest::newRow("replacement not searched again")
        << QByteArray("aa") << QByteArray("a") << QByteArray("aa") << true << QByteArray("aaaa");
    QTest::newRow("non-overlapping") << QByteArray("aaa") << QByteArray("aa") << QByteArray("b") << true
                                     << QByteArray("ba");
    QTest::newRow("empty pattern") << QByteArray("abc") << QByteArray() << QByteArray("x") << true
                                   << QByteArray("abc");
    QTest::newRow("placeholder") << QByteArray("Hi %Name%!") << QByteArray("%name%") << QByteArray("Ann")
                                 << true << QByteArray("Hi Ann!");
}

void TestTextUtils::replaceText() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, pattern);
    QFETCH(QByteArray, replacement);
    QFETCH(bool, all);
    QFETCH(QByteArray, out);
    QCOMPARE(ReplaceText(text, pattern, replacement, all), out);
}

void TestTextUtils::copyTrimmed_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QByteArray>("out");
    // first and last are 1-based and inclusive: characters 2 to 7 of this text are two blanks,
    // "ab", a blank and a tab, which trim to "ab".
    QTest::newRow("inner slice trimmed") << QByteArray("x  ab \t y") << 2 << 7 << QByteArray("ab");
    // A range with first past last, or one holding only blanks, yields empty.
    QTest::newRow("first > last") << QByteArray("abc") << 3 << 2 << QByteArray();
    QTest::newRow("all blank") << QByteArray("   ") << 1 << 3 << QByteArray();
    QTest::newRow("whole") << QByteArray("abc") << 1 << 3 << QByteArray("abc");
}

void TestTextUtils::copyTrimmed() {
    QFETCH(QByteArray, text);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QByteArray, out);
    QCOMPARE(CopyTrimmed(text, first, last), out);
}

void TestTextUtils::splitText_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<QByteArray>>("parts");
    QTest::newRow("empty middle") << QByteArray("a,,b") << QList<QByteArray>{"a", "", "b"};
    // A trailing delimiter adds no empty last part, but a leading one adds an empty first part.
    QTest::newRow("trailing delimiter") << QByteArray("a,") << QList<QByteArray>{"a"};
    QTest::newRow("leading delimiter") << QByteArray(",a") << QList<QByteArray>{"", "a"};
    // A lone delimiter therefore gives one empty part, and empty text gives none.
    QTest::newRow("delimiter only") << QByteArray(",") << QList<QByteArray>{""};
    QTest::newRow("empty text") << QByteArray() << QList<QByteArray>{};
    QTest::newRow("no delimiter") << QByteArray("abc") << QList<QByteArray>{"abc"};
}

void TestTextUtils::splitText() {
    QFETCH(QByteArray, text);
    QFETCH(QList<QByteArray>, parts);
    // Starts non-empty to show that SplitText replaces the list rather than appending to it.
    QList<QByteArray> list{"stale"};
    SplitText(list, text, ',');
    QCOMPARE(list, parts);
}

void TestTextUtils::groupThousands_data() {
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("text");
    // Commas go every three digits from the right, and the minus sign is put in front without
    // being grouped, so -123456 gives -123,456 and -999 stays -999.
    const std::pair<qint64, const char*> rows[] = {{0, "0"},
                                                   {999, "999"},
                                                   {1000, "1,000"},
                                                   {100000, "100,000"},
                                                   {1234567, "1,234,567"},
                                                   {-123, "-123"},
                                                   {-1234, "-1,234"},
                                                   {-123456, "-123,456"},
                                                   {-1000000, "-1,000,000"},
                                                   {-999, "-999"},
                                                   {10000000000LL, "10,000,000,000"}};
    // Each row is named by its expected text.
    for (const auto& [n, text] : rows)
        QTest::newRow(text) << n << QString::fromLatin1(text);
}

void TestTextUtils::groupThousands() {
    QFETCH(qint64, n);
    QFETCH(QString, text);
    QCOMPARE(GroupThousands(n), text);
}

// Runs without an application object, which none of these helpers needs.
QTEST_APPLESS_MAIN(TestTextUtils)
#include "tst_textutils.moc"
