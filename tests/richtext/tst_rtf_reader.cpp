// The RTF reader: tokens, text of every kind of input (including damaged input), encodings,
// and the formatting of committed samples in the shapes RichEdit, WordPad, Word and
// LibreOffice write.

#include "richtext/RtfReader.h"
#include "richtext/RtfTokenizer.h"
#include "support/RichTextDescribe.h"

#include <QFile>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace tamsel;
using namespace tamsel::test;

namespace {

// Loads a committed sample from TAMSEL_TEST_DATA; a missing file aborts the whole run with qFatal
// rather than failing one row.
QByteArray Fixture(const QString& name) {
    QFile f(QStringLiteral(TAMSEL_TEST_DATA "/") + name);
    if (!f.open(QIODevice::ReadOnly)) qFatal("missing fixture %s", qPrintable(name));
    return f.readAll();
}

// Paragraphs joined by "|", line breaks shown as "<line>".
QString TextOf(const QTextDocument& doc) {
    // U+2028 is what a \line becomes inside a block, as the "line and tab" row shows.
    return Paragraphs(doc).join(u'|').replace(QChar(0x2028), QLatin1String("<line>"));
}

// Renders the tokenizer's output as space-separated tags so that tokens_data can state expected
// streams as short strings. W stands for a word, S for a symbol, H for a hex byte, T for text and
// B for binary, with braces for groups.
QString Dump(const QByteArray& rtf) {
    rtf::Tokenizer tokens(rtf);
    QStringList out;
    for (rtf::Token t = tokens.next(); t.type != rtf::Token::End; t = tokens.next()) {
        // Token text is a byte view; Latin-1 maps each byte to one character, so the dump shows
        // the raw bytes unchanged.
        const QString text = QString::fromLatin1(t.text.toByteArray());
        switch (t.type) {
        case rtf::Token::GroupStart:
            out << QStringLiteral("{");
            break;
        case rtf::Token::GroupEnd:
            out << QStringLiteral("}");
            break;
        case rtf::Token::ControlWord:
            out << QStringLiteral("W:") + text +
                       (t.hasParam ? QStringLiteral("(%1)").arg(t.param) : QString());
            break;
        case rtf::Token::ControlSymbol:
            out << QStringLiteral("S:") + text;
            break;
        case rtf::Token::HexByte:
            // Hex bytes are printed as two lower-case digits, which is why \'B7 dumps as H:b7.
            out << QStringLiteral("H:%1").arg(t.byte, 2, 16, QLatin1Char('0'));
            break;
        case rtf::Token::Text:
            out << QStringLiteral("T:") + text;
            break;
        case rtf::Token::Binary:
            out << QStringLiteral("B:") + text;
            break;
        // Any other token type is left out of the dump.
        default:
            break;
        }
    }
    return out.join(u' ');
}

} // namespace

class TestRtfReader : public QObject {
    Q_OBJECT
  private slots:
    void tokens_data();
    void tokens();
    void text_data();
    void text();
    void fixtureText_data();
    void fixtureText();
    void fixtureFormatting_data();
    void fixtureFormatting();
    void insertJoinsParagraphAtCursor();
    void macCharsets_data();
    void macCharsets();
    void outlineLevelsAndPageBreaks();
};

void TestRtfReader::tokens_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");
    // The single space after a control word's number is its delimiter, not text.
    QTest::newRow("word, number, swallowed space") << QByteArray("\\fs24 x") << "W:fs(24) T:x";
    QTest::newRow("only one space swallowed") << QByteArray("\\b  x") << "W:b T: x";
    // Parameters are signed. At token level the fallback ? is ordinary text; skipping it is the
    // reader's job, as the text rows show.
    QTest::newRow("negative number") << QByteArray("\\u-3913?") << "W:u(-3913) T:?";
    // A minus not followed by a digit is no parameter, so it starts the text.
    QTest::newRow("minus without digit is text") << QByteArray("\\li-x") << "W:li T:-x";
    // A parameter beyond the int range is clamped to 2147483647 instead of wrapping.
    QTest::newRow("number clamped") << QByteArray("\\li99999999999") << "W:li(2147483647)";
    QTest::newRow("delimited by a symbol") << QByteArray("\\par\\b0;") << "W:par W:b(0) T:;";
    QTest::newRow("control symbols") << QByteArray("\\~\\-\\_\\{\\}\\\\\\*")
                                     << "S:~ S:- S:_ S:{ S:} S:\\ S:*";
    QTest::newRow("hex") << QByteArray("\\'e9\\'B7") << "H:e9 H:b7";
    // A \' followed by non-hex characters is dropped while those characters stay as text; the
    // truncated \'4 at the end vanishes.
    QTest::newRow("bad hex dropped") << QByteArray("\\'zz\\'4") << "T:zz";
    // A backslash before CR LF or LF is read as \par, while bare CR and LF elsewhere only split
    // the text into separate tokens.
    QTest::newRow("backslash newline is par") << QByteArray("a\\\r\nb\\\nc") << "T:a W:par T:b W:par T:c";
    QTest::newRow("bare CR LF dropped") << QByteArray("a\r\nb\rc\n") << "T:a T:b T:c";
    // \bin3 takes the next three bytes raw, braces and backslash included; ordinary tokenizing
    // then resumes at x.
    QTest::newRow("binary bytes") << QByteArray("\\bin3 {}\\x") << "B:{}\\ T:x";
    // A length that runs past the end of the input takes whatever remains.
    QTest::newRow("binary truncated") << QByteArray("\\bin99 ab") << "B:ab";
    // A negative length gives an empty binary token. The space is still consumed as the delimiter,
    // so the text is "ab" without a leading space.
    QTest::newRow("negative binary") << QByteArray("\\bin-5 ab") << "B: T:ab";
    QTest::newRow("groups") << QByteArray("{\\rtf1{x}}") << "{ W:rtf(1) { T:x } }";
    // A backslash at the very end produces no token.
    QTest::newRow("trailing backslash") << QByteArray("x\\") << "T:x";
}

void TestRtfReader::tokens() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(Dump(rtf), expected);
}

void TestRtfReader::text_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");
    // Shorthand so each case fits on one line; all rows share the rtf and expected columns that
    // text() and macCharsets() fetch.
    const auto row = [](const char* name, const QByteArray& rtf, const QString& expected) {
        QTest::newRow(name) << rtf << expected;
    };
    // Structure
    row("paragraphs", "{\\rtf1 One\\par Two\\par}", "One|Two");
    // The \par that closes the last paragraph opens an empty one, hence the trailing |.
    row("last par ends the last paragraph", "{\\rtf1 One\\par\\par}", "One|");
    row("text after the last par", "{\\rtf1 One\\par Two}", "One|Two");
    row("CR LF ignored, backslash CR LF is par", "{\\rtf1 A\r\nB\\\r\nC}", "AB|C");
    row("line and tab", "{\\rtf1 a\\line b\\tab c}", "a<line>b\tc");
    row("sect and page end paragraphs", "{\\rtf1 a\\sect b\\page c}", "a|b|c");
    // \cell becomes a tab and \row ends the paragraph, so a table reads as tab-separated lines.
    row("table cells and rows", "{\\rtf1 \\trowd a\\cell b\\cell\\row c\\par}", "a\tb|c");
    // Characters
    row("special characters",
        "{\\rtf1 \\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\bullet\\emspace\\enspace\\~\\-\\_}",
        QString::fromUtf16(u"—–‘’“”•\u2003\u2002\u00a0\u00ad\u2011"));
    row("escaped braces and backslash", "{\\rtf1 \\{x\\}\\\\}", "{x}\\");
    // "bold" ends at \b0, whose delimiter space is swallowed; the second space is text.
    row("delimiter space swallowed once", "{\\rtf1 \\b bold\\b0  two}", "bold two");
    row("unicode with fallback", "{\\rtf1 caf\\u233?}", "café");
    row("uc2 skips two bytes", "{\\rtf1\\uc2 \\u8212\\'97\\'97x}", "—x");
    row("uc0 skips nothing", "{\\rtf1\\uc0 \\u8212 x}", "—x");
    // Negative values wrap by 65536: -3913 + 65536 = 61623, which is 0xF0B7.
    row("negative unicode", "{\\rtf1 \\u-3913?}", QString(QChar(0xF0B7)));
    // The same rule turns -10179 into 55357 and -8704 into 56832, a high and a low surrogate that
    // combine into one character. The next row writes those two values directly.
    row("surrogate pair", "{\\rtf1 \\u-10179?\\u-8704?}", QString::fromUtf8("😀"));
    row("surrogates above 32767", "{\\rtf1\\uc0 \\u55357\\u56832}", QString::fromUtf8("😀"));
    row("skipping ends at a group boundary", "{\\rtf1\\uc3 {\\u233 a}bc}", "ébc");
    row("uc belongs to its group", "{\\rtf1 {\\uc2 \\u233 xx}\\u233 yz}", "ééz");
    row("upr read through ud", "{\\rtf1 {\\upr{ansi}{\\*\\ud{uni\\u233?}}}}", "unié");
    // Destinations
    row("field result kept, instruction skipped",
        "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}}", "link");
    // Each of these destinations is dropped together with its whole group; only the trailing A
    // reaches the document.
    row("skipped destinations",
        "{\\rtf1 {\\info{\\title T}}{\\header H}{\\footer F}{\\footnote N}{\\pict 0102}{\\object{\\objdata "
        "01}}"
        "{\\*\\unknown U}{\\stylesheet{S;}}{\\*\\generator G;}A}",
        "A");
    // A group that starts with an unknown word but has no \* is not skipped, so its text is kept.
    row("unknown group without star is read", "{\\rtf1 {\\foo bar}}", "bar");
    // The delimiter space follows \bin3, so the three raw bytes are }{x. They are skipped without
    // affecting grouping, which leaves "a b".
    row("binary data skipped", "{\\rtf1 a\\bin3 }{x b}", "a b");
    // Marker text in pntext and listtext groups is not copied into the paragraph; the list markers
    // appear as block formatting in fixtureFormatting instead.
    row("pntext is not content", "{\\rtf1 {\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'B7}}item}",
        "item");
    row("listtext is not content", "{\\rtf1 {\\listtext 1.\\tab}item}", "item");
    // Code pages
    row("windows-1252", "{\\rtf1\\ansi \\'80\\'93\\'e9}", "€“é");
    row("charset 1 is the document code page",
        "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fcharset1 A;}}\\'cf\\'f0\\'e8}", "При");
    // \deff1 makes font 1 current before any \f, so its charset decodes the first byte.
    row("default font before any f", "{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0 A;}{\\f1\\fcharset204 B;}}\\'cf}",
        "П");
    row("shift-jis pairs", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 M;}}\\f0\\'82\\'a0\\'82\\'a2}", "あい");
    // A lead byte may be followed by a literal character instead of a \' escape; the two are still
    // decoded as one pair.
    row("shift-jis literal trail byte", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 M;}}\\f0\\'83A}", "ア");
    row("gbk", "{\\rtf1{\\fonttbl{\\f0\\fcharset134 S;}}\\f0\\'c4\\'e3}", "你");
    row("big5", "{\\rtf1{\\fonttbl{\\f0\\fcharset136 M;}}\\f0\\'a4\\'a4}", "中");
    row("korean", "{\\rtf1{\\fonttbl{\\f0\\fcharset129 G;}}\\f0\\'c7\\'d1}", "한");
    row("greek", "{\\rtf1{\\fonttbl{\\f0\\fcharset161 A;}}\\f0\\'e1}", "α");
    row("turkish", "{\\rtf1{\\fonttbl{\\f0\\fcharset162 A;}}\\f0\\'fd}", "ı");
    row("vietnamese", "{\\rtf1{\\fonttbl{\\f0\\fcharset163 A;}}\\f0\\'e0}", "à");
    row("hebrew", "{\\rtf1{\\fonttbl{\\f0\\fcharset177 A;}}\\f0\\'e0}", "א");
    row("arabic", "{\\rtf1{\\fonttbl{\\f0\\fcharset178 A;}}\\f0\\'c7}", "ا");
    row("baltic", "{\\rtf1{\\fonttbl{\\f0\\fcharset186 A;}}\\f0\\'e8}", "č");
    row("thai", "{\\rtf1{\\fonttbl{\\f0\\fcharset222 A;}}\\f0\\'a1}", "ก");
    row("central european", "{\\rtf1{\\fonttbl{\\f0\\fcharset238 A;}}\\f0\\'9a}", "š");
    row("mac roman charset", "{\\rtf1{\\fonttbl{\\f0\\fcharset77 A;}}\\f0\\'8e}", "é");
    row("mac document", "{\\rtf1\\mac \\'8e}", "é");
    // \cpg on the font takes precedence over its \fcharset.
    row("cpg overrides charset", "{\\rtf1{\\fonttbl{\\f0\\fcharset0\\cpg1251 A;}}\\f0\\'cf}", "П");
    // The same byte \'cf reads differently once \f0 switches back to a font without a charset.
    row("font switch changes code page",
        "{\\rtf1{\\fonttbl{\\f0 A;}{\\f1\\fcharset204 B;}}\\f1\\'cf\\f0\\'cf}", "ПÏ");
    row("symbol font bullet", "{\\rtf1{\\fonttbl{\\f0 A;}{\\f1\\fcharset2 Symbol;}}\\f1\\'b7}", "•");
    // In the row above, charset 2 on a font named Symbol gives a bullet; here the same charset on
    // Arial decodes as 1252.
    row("charset 2 on a text font is 1252", "{\\rtf1{\\fonttbl{\\f0\\fcharset2 Arial;}}\\f0\\'e9\\'b7}",
        "é·");
    row("unknown charset uses the document's",
        "{\\rtf1\\ansicpg1251{\\fonttbl{\\f0\\fcharset250 A;}}\\f0\\'cf}", "П");
    // Damaged input
    row("unbalanced open braces", "{\\rtf1 abc\\par {def", "abc|def");
    // Text after the group that closes \rtf1 is ignored, and so are the extra braces.
    row("extra closing braces", "{\\rtf1 a}}}b", "a");
    row("trailing NUL and spaces", QByteArray("{\\rtf1 a}\r\n\0 \0", 9), "a");
    row("truncated escape", "{\\rtf1 a\\'4", "a");
    row("huge numbers", "{\\rtf1\\fs99999999999\\li-99999999999\\uc99999 x\\u99999999999 y}", "x\uFFFF");
    // Five thousand nested groups around x still give just x.
    row("deep nesting", "{\\rtf1 " + QByteArray(5000, '{') + "x" + QByteArray(5000, '}') + "}", "x");
    row("frame characters replaced", "{\\rtf1 a\\u-560?\\u-559?\\u8233?\\'0a b}",
        "a\uFFFD\uFFFD<line><line> b");
    // Input without the RTF header is read as plain text, where CR LF, CR and LF each end a
    // paragraph.
    row("not RTF: plain text", "hello\r\nworld\rthree\nfour", "hello|world|three|four");
    // Bytes that are not valid UTF-8 fall back to Windows-1252.
    row("not RTF: 1252 when not UTF-8", "caf\xe9", "café");
    // Braces and \rtf1 later in plain text are just characters; only a leading header makes input
    // RTF.
    row("not RTF: UTF-8", "caf\xc3\xa9 {\\rtf1}", "café {\\rtf1}");
    // A byte-order mark selects UTF-16. The explicit length keeps the embedded NUL bytes, at which
    // a plain C string would stop.
    row("not RTF: UTF-16 LE after its mark",
        QByteArray("\xFF\xFE"
                   "C\0\xE9\0\r\0\n\0=\xD8\0\xDE",
                   14),
        "C\u00E9|\U0001F600");
    row("not RTF: UTF-16 BE after its mark", QByteArray("\xFE\xFF\0C\0\xE9", 6), "C\u00E9");
    row("empty", "", "");
    // A bare header with no content gives an empty document, just like empty input.
    row("header only", "{\\rtf", "");
}

// Loads each row into a fresh document. macCharsets also runs this check, because its rows use the
// same column names.
void TestRtfReader::text() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QTextDocument doc;
    RtfReader::load(doc, rtf);
    QCOMPARE(TextOf(doc), expected);
}

void TestRtfReader::fixtureText_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("paragraphs");
    // Each sample's paragraphs in order; list numbers and bullets are absent because they are not
    // content.
    QTest::newRow("WordPad") << "wordpad_win10.rtf"
                             << QStringList{"Chapter One",
                                            "It was a dark and stormy night; the rain fell in torrents.",
                                            "First point",
                                            "Second point",
                                            "Step one",
                                            "Step two",
                                            QString::fromUtf8("Quoted: “café” — naïve 😀"),
                                            "Right<line>next line\ttabbed"};
    QTest::newRow("RichEdit 1.0") << "richedit10.rtf"
                                  << QStringList{"Plain red text", "• symbol bullet café", "Привет"};
    QTest::newRow("Word") << "word2010.rtf"
                          << QStringList{"Word heading",  "Body with shaded text and a link.",
                                         "Bullet item",   "Nested letter",
                                         "Numbered item", "Ššč"};
    QTest::newRow("LibreOffice") << "libreoffice.rtf"
                                 << QStringList{"Centred bold",
                                                "Plain italic underlined struck red on yellow big serif",
                                                "Bullet one",
                                                "Bullet two",
                                                "Number one",
                                                "Number two",
                                                QString::fromUtf8("Привет, 你好, Ελληνικά, café — 😀") +
                                                    "<line>second line\ttab"};
}

void TestRtfReader::fixtureText() {
    QFETCH(QString, file);
    QFETCH(QStringList, paragraphs);
    QTextDocument doc;
    RtfReader::load(doc, Fixture(file));
    QCOMPARE(TextOf(doc), paragraphs.join(u'|'));
}

// Character descriptions give font, size, then b, i, u, s and fg/bg colours. Paragraph
// descriptions give alignment, the li/ri/fi indents and, for list items, the list style and item
// number.
void TestRtfReader::fixtureFormatting_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("paragraph");
    const auto row = [](const char* file, const char* needle, const char* chr, const char* para) {
        // addRow builds the tag from file and needle, so every row gets a distinct name.
        QTest::addRow("%s %s", file, needle) << file << QString::fromUtf8(needle) << chr << para;
    };
    row("wordpad_win10.rtf", "Chapter One", "Calibri 16 b", "center");
    row("wordpad_win10.rtf", "It was", "Calibri 11", "left fi=36");
    row("wordpad_win10.rtf", "dark", "Calibri 11 i", "left fi=36");
    row("wordpad_win10.rtf", "stormy", "Calibri 11 u", "left fi=36");
    row("wordpad_win10.rtf", "rain", "Calibri 11 s", "left fi=36");
    row("wordpad_win10.rtf", "fell", "Calibri 11 fg=#ff0000", "left fi=36");
    row("wordpad_win10.rtf", "torrents", "Calibri 11 bg=#ffff00", "left fi=36");
    // li=36 with fi=-18 is a hanging indent, with the first line starting 18 to the left of the
    // rest; the number after # counts items within one list.
    row("wordpad_win10.rtf", "First point", "Calibri 11", "left li=36 fi=-18 bullet #1");
    row("wordpad_win10.rtf", "Second point", "Calibri 11", "left li=36 fi=-18 bullet #2");
    row("wordpad_win10.rtf", "Step one", "Calibri 11", "left li=36 fi=-18 decimal #1");
    row("wordpad_win10.rtf", "Step two", "Calibri 11", "left li=36 fi=-18 decimal #2");
    row("wordpad_win10.rtf", "Quoted", "Arial 10", "justify li=72 ri=36");
    row("wordpad_win10.rtf", "Right", "Arial 10 fg=#004dbb", "right");
    row("wordpad_win10.rtf", "next line", "Arial 10", "right");
    row("richedit10.rtf", "Plain", "MS Sans Serif 10", "left");
    row("richedit10.rtf", "red", "MS Sans Serif 10 fg=#ff0000", "left");
    row("richedit10.rtf", "café", "Arial 10", "left");
    row("richedit10.rtf", "Привет", "Times New Roman Cyr 10", "left");
    row("word2010.rtf", "Word heading", "Calibri 14 b", "center");
    row("word2010.rtf", "shaded", "Calibri 11 fg=#0000ff bg=#ff0000", "left");
    row("word2010.rtf", "link", "Calibri 11 u fg=#0000ff", "left");
    row("word2010.rtf", "Bullet item", "Calibri 11", "left li=36 fi=-18 bullet #1");
    row("word2010.rtf", "Nested letter", "Calibri 11", "left li=72 fi=-18 alpha #1");
    row("word2010.rtf", "Numbered item", "Calibri 11", "left li=36 fi=-18 decimal #1");
    row("word2010.rtf", "Ššč", "Calibri CE 11", "left");
    row("libreoffice.rtf", "Centred bold", "DejaVu Serif 12 b", "center");
    row("libreoffice.rtf", "italic", "DejaVu Serif 12 i", "left");
    row("libreoffice.rtf", "underlined", "DejaVu Serif 12 u", "left");
    row("libreoffice.rtf", "struck", "DejaVu Serif 12 s", "left");
    row("libreoffice.rtf", "red on yellow", "DejaVu Serif 12 fg=#ff0000 bg=#ffff00", "left");
    row("libreoffice.rtf", "big serif", "Liberation Serif 18", "left");
    row("libreoffice.rtf", "Bullet two", "DejaVu Serif 12", "left li=36 fi=-18 bullet #2");
    row("libreoffice.rtf", "Number two", "DejaVu Serif 12", "left li=36 fi=-18 decimal #2");
    row("libreoffice.rtf", "Привет", "DejaVu Serif 12", "right li=72 ri=36 fi=18");
}

void TestRtfReader::fixtureFormatting() {
    QFETCH(QString, file);
    QFETCH(QString, needle);
    QFETCH(QString, character);
    QFETCH(QString, paragraph);
    QTextDocument doc;
    RtfReader::load(doc, Fixture(file));
    QCOMPARE(DescribeCharOf(doc, needle), character);
    QCOMPARE(DescribeBlockOf(doc, needle), paragraph);
}

void TestRtfReader::macCharsets_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");
    // A few characters per Mac character set, as the Apple code-page tables place them; the CJK
    // ones as double-byte pairs.
    const auto row = [](const char* name, int charset, const char* bytes, const char* text) {
        // Example: row 77 yields {\rtf1\mac{\fonttbl{\f0\fnil\fcharset77 F;}}\f0 caf\'8e}, which
        // must read as café.
        QTest::newRow(name) << "{\\rtf1\\mac{\\fonttbl{\\f0\\fnil\\fcharset" + QByteArray::number(charset) +
                                   " F;}}\\f0 " + QByteArray(bytes) + "}"
                            << QString::fromUtf8(text);
    };
    row("77 Roman", 77, "caf\\'8e", "café");
    row("78 Japanese", 78, "\\'93\\'fa\\'96\\'7b", "日本");
    row("79 Korean", 79, "\\'c7\\'d1\\'b1\\'b9", "한국");
    row("80 Simplified Chinese", 80, "\\'d6\\'d0\\'ce\\'c4", "中文");
    row("81 Traditional Chinese", 81, "\\'a4\\'a4\\'a4\\'e5", "中文");
    row("83 Hebrew", 83, "\\'f9\\'ec\\'e5\\'ed", "שלום");
    row("84 Arabic", 84, "\\'d9\\'d1\\'c8", "عرب");
    row("85 Greek", 85, "\\'bf\\'ed\\'db\\'e7\\'e1", "Ωμέγα");
    row("86 Turkish", 86, "I\\'df\\'ddk", "Işık");
    row("87 Thai", 87, "\\'e4\\'b7\\'c2", "ไทย");
    row("88 Central European", 88, "\\'fc\\'97d\\'90", "Łódź");
    row("89 Cyrillic", 89, "\\'8f\\'f0\\'e8\\'e2\\'e5\\'f2", "Привет");
    // The document's character set when no \ansicpg follows, and the sample that read as mojibake.
    QTest::newRow("pc") << QByteArray("{\\rtf1\\pc \\'9b}") << QStringLiteral("¢");
    QTest::newRow("pca") << QByteArray("{\\rtf1\\pca \\'9b}") << QStringLiteral("ø");
    QTest::newRow("mac document, charset 1")
        << QByteArray("{\\rtf1\\mac{\\fonttbl{\\f0\\fcharset1 F;}}\\f0 \\'8e}") << QStringLiteral("é");
    // \ansicpg10001 combined with a charset 78 font; both must lead to the double-byte Japanese
    // reading of the four bytes.
    QTest::newRow("mac Japanese from a Mac")
        << QByteArray("{\\rtf1\\mac\\ansicpg10001{\\fonttbl{\\f0\\fnil\\fcharset78 HiraKakuPro-W6;}}\\f0 "
                      "\\'82\\'a0\\'93\\'fa}")
        << QStringLiteral("あ日");
    // An unrecognised \ansicpg does not fail; the bytes are decoded as Windows-1252.
    QTest::newRow("unknown code page reads as 1252")
        << QByteArray("{\\rtf1\\ansicpg10099 \\'e9}") << QStringLiteral("é");
}

void TestRtfReader::macCharsets() {
    // Calls text() directly; QFETCH there reads this slot's current row, since the columns have
    // the same names and types.
    text(); // the same check as for any other text
}

void TestRtfReader::insertJoinsParagraphAtCursor() {
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);
    // "Hello world" sits in one centred paragraph; positions 6 to 11 cover "world".
    cursor.insertText(QStringLiteral("Hello world"));
    cursor.setPosition(6);
    cursor.setPosition(11, QTextCursor::KeepAnchor); // "world" is replaced
    // The pasted RTF holds three paragraphs. Its first joins the current paragraph at the cursor,
    // and its last takes over the rest of the current paragraph.
    RtfReader::insert(cursor, "{\\rtf1 \\b big\\b0\\par\\qr new\\par tail}");
    QCOMPARE(TextOf(doc), QStringLiteral("Hello big|new|tail"));
    // section from field 2 drops the first two space-separated fields, font and size, leaving only
    // the bold flag.
    QCOMPARE(DescribeCharOf(doc, "big").section(u' ', 2), QStringLiteral("b"));
    QCOMPARE(DescribeBlockOf(doc, "Hello"), QStringLiteral("left")); // ended by the pasted \par
    QCOMPARE(DescribeBlockOf(doc, "new"), QStringLiteral("right"));
    QCOMPARE(DescribeBlockOf(doc, "tail"), QStringLiteral("center")); // keeps the paragraph's own
    // After the insertion the cursor sits just after the pasted text, at the end of "tail".
    QCOMPARE(cursor.position(), doc.toPlainText().indexOf("tail") + 4);
    // A single undo reverts the whole insertion, so the insertion counts as one undoable step.
    doc.undo();
    QCOMPARE(TextOf(doc), QStringLiteral("Hello world"));
}

// QTEST_MAIN may come before the last slot's definition, because the slot is already declared in
// the class.
QTEST_MAIN(TestRtfReader)
void TestRtfReader::outlineLevelsAndPageBreaks() {
    // A word processor marks its headings with an outline level (9 is body text) and a chapter's
    // new page with \pagebb; both are paragraph properties that hold until \pard.
    QTextDocument doc;
    // "Kept" follows without \pard, so it inherits outline level 0; \pagebb0 cancels the \pagebb
    // just before it.
    RtfReader::load(doc, "{\\rtf1\\pard\\outlinelevel0 Part\\par Kept\\par"
                         "\\pard\\outlinelevel2\\pagebb Section\\par\\pard\\outlinelevel9 Body\\par"
                         "\\pard\\pagebb\\pagebb0 No break\\par\\pard Plain\\par}");
    const struct {
        const char* text;
        int heading;
        bool newPage;
    } expected[] = {{"Part", 1, false}, {"Kept", 1, false},     {"Section", 3, true},
                    {"Body", 0, false}, {"No break", 0, false}, {"Plain", 0, false}};
    QTextBlock block = doc.begin();
    for (const auto& e : expected) {
        // Fails with the expected text as its message if the document has fewer paragraphs than
        // listed.
        QVERIFY2(block.isValid(), e.text);
        QCOMPARE(block.text(), QString::fromLatin1(e.text));
        QCOMPARE(block.blockFormat().headingLevel(), e.heading);
        // \pagebb must become a page break before the paragraph, and only while it is in effect.
        QCOMPARE(block.blockFormat().pageBreakPolicy() == QTextFormat::PageBreak_AlwaysBefore, e.newPage);
        block = block.next();
    }
}

#include "tst_rtf_reader.moc"
