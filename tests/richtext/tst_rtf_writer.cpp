// The RTF writer: what it writes reads back with the same text and formatting, paragraph by
// paragraph; its output has RichEdit's shape; plain text extraction.

#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "support/RichTextDescribe.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

using namespace tamsel;
using namespace tamsel::test;

namespace {

// Every paragraph with its format and each fragment with its text and format.
QStringList Describe(const QTextDocument& doc) {
    // Walks the blocks in order and lists each fragment after its paragraph, so two documents
    // compare equal only when paragraph count, paragraph formats, fragment splits, texts and
    // character formats all match, as DescribeBlock and DescribeChar render them.
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        out << QStringLiteral("paragraph: ") + DescribeBlock(b);
        for (auto it = b.begin(); !it.atEnd(); ++it)
            out << QStringLiteral("  \"%1\" %2")
                       .arg(it.fragment().text(), DescribeChar(it.fragment().charFormat()));
    }
    return out;
}

// Every run starts from this family and size, so each run differs from its neighbours only by what
// its change lambda adds.
QTextCharFormat Base() {
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("DejaVu Sans")});
    f.setFontPointSize(12);
    return f;
}

// A document with every attribute the editor offers, one or two per paragraph.
void BuildRichDocument(QTextDocument& doc) {
    QTextCursor c(&doc);
    // A new empty document already holds one block, so the first paragraph takes that block's
    // format instead of inserting another; inserting would leave an extra empty paragraph at the
    // top.
    const auto para = [&](const QTextBlockFormat& bf, bool first = false) {
        if (first)
            c.setBlockFormat(bf);
        else
            c.insertBlock(bf);
    };
    // Each run is inserted with its own complete format, so neighbouring runs with different
    // attributes become separate fragments in Describe.
    const auto run = [&](const QString& text, const std::function<void(QTextCharFormat&)>& change) {
        QTextCharFormat f = Base();
        change(f);
        c.insertText(text, f);
    };
    const auto plain = [](QTextCharFormat&) {};
    QTextBlockFormat left;
    para(left, true);
    run("Plain ", plain);
    run("bold ", [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); });
    run("italic ", [](QTextCharFormat& f) { f.setFontItalic(true); });
    run("underline ", [](QTextCharFormat& f) { f.setFontUnderline(true); });
    run("strike ", [](QTextCharFormat& f) { f.setFontStrikeOut(true); });
    run("all", [](QTextCharFormat& f) {
        f.setFontWeight(QFont::Bold);
        f.setFontItalic(true);
        f.setFontUnderline(true);
        f.setFontStrikeOut(true);
    });
    para(left);
    run("red ", [](QTextCharFormat& f) { f.setForeground(QColor(255, 0, 0)); });
    run("on yellow ", [](QTextCharFormat& f) { f.setBackground(QColor(255, 255, 0)); });
    run("both", [](QTextCharFormat& f) {
        f.setForeground(QColor(1, 2, 3));
        f.setBackground(QColor(250, 251, 252));
    });
    run(" black", [](QTextCharFormat& f) { f.setForeground(QColor(0, 0, 0)); });
    para(left);
    run("Serif 20.5 ", [](QTextCharFormat& f) {
        f.setFontFamilies({QStringLiteral("Liberation Serif")});
        f.setFontPointSize(20.5);
    });
    run("Mono 8 ", [](QTextCharFormat& f) {
        f.setFontFamilies({QStringLiteral("DejaVu Sans Mono")});
        f.setFontPointSize(8);
    });
    // This family name has characters outside the 1252 code page that the writer's header
    // declares, so it checks how such font names are written and read back.
    run("font name beyond 1252",
        [](QTextCharFormat& f) { f.setFontFamilies({QString::fromUtf8("ＭＳ 明朝")}); });
    const std::pair<Qt::Alignment, const char*> aligns[] = {
        {Qt::AlignHCenter, "centred"}, {Qt::AlignRight, "right"}, {Qt::AlignJustify, "justified"}};
    for (const auto& [align, name] : aligns) {
        QTextBlockFormat f;
        f.setAlignment(align);
        para(f);
        run(name, plain);
    }
    QTextBlockFormat indented;
    indented.setLeftMargin(48);  // 36 pt
    indented.setRightMargin(24); // 18 pt
    indented.setTextIndent(-16); // -12 pt
    indented.setTopMargin(8);    // spacing is kept too
    indented.setBottomMargin(13.333);
    indented.setLineHeight(115, QTextBlockFormat::ProportionalHeight);
    para(indented);
    run("indented", plain);
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    // Indent 0 keeps the list from adding indentation of its own, so the item's margin and hanging
    // indent come only from the block format; the raw output is later expected to say \pnindent0.
    bullets.setIndent(0);
    QTextBlockFormat item;
    item.setLeftMargin(48);
    item.setTextIndent(-24);
    para(item);
    run("bullet one", plain);
    // createList turns the current block, "bullet one", into the list's first item.
    QTextList* list = c.createList(bullets);
    // The next block is inserted with the plain item format, which names no list, so it has to be
    // added to the list by hand.
    para(item);
    run("bullet two", plain);
    list->add(c.block());
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListDecimal);
    numbers.setIndent(0);
    para(item);
    run("number one", plain);
    // A separate createList makes the numbered items a list of their own rather than more items of
    // the bullet list.
    list = c.createList(numbers);
    para(item);
    run("number two", plain);
    list->add(c.block());
    para(left);
    run("after the list", plain);
    QTextBlockFormat newPage;
    // Set on this one block only; the test checks that the paragraph after it comes back without
    // the break.
    newPage.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    para(newPage);
    run("on a new page", plain);
    para(left);
    // Mixes several scripts, characters beyond the Basic Multilingual Plane (stored as surrogate
    // pairs), RTF's own special characters backslash and braces, and a no-break space, soft
    // hyphen, non-breaking hyphen, tab and line separator inside one paragraph.
    run(QString::fromUtf8("Unicode: café € “quotes” — Привет 你好 עברית 😀 🇫🇷 \\ { } ") + QChar(0x00A0) +
            QChar(0x00AD) + QChar(0x2011) + "tab\there" + QChar(0x2028) + "next line",
        plain);
    // The empty paragraph has no fragments but must still come back as its own block, or Describe
    // would differ by one paragraph line.
    para(left); // an empty paragraph, then the last one
    para(left);
    run("last", plain);
}

// Writes doc to RTF bytes and loads them into again; the bytes come back as Latin-1 text, which
// maps each byte to one character, so callers can search the raw output.
QString WriteAndRead(QTextDocument& doc, QTextDocument& again) {
    const QByteArray rtf = RtfWriter::write(doc);
    RtfReader::load(again, rtf);
    return QString::fromLatin1(rtf);
}

} // namespace

class TestRtfWriter : public QObject {
    Q_OBJECT
  private slots:
    void roundTripKeepsEveryAttribute();
    void roundTripKeepsAnyText();
    void roundTripOfSamples_data();
    void roundTripOfSamples();
    void outputHasRichEditShape();
    void emptyDocument();
    void plainText();
    void failingDevice();
};

void TestRtfWriter::roundTripKeepsEveryAttribute() {
    QTextDocument doc;
    BuildRichDocument(doc);
    QTextDocument again;
    const QString rtf = WriteAndRead(doc, again);
    // Every paragraph and fragment of the reread document must match the source.
    QCOMPARE(Describe(again), Describe(doc));
    // Spacing has no getter of its own in the editor, but it must survive as well.
    const QTextBlockFormat spaced = again.find("indented").block().blockFormat();
    QCOMPARE(spaced.topMargin(), 8.0);
    // Checked in whole twips because 13.333 is inexact: 13.333 × 15 = 199.995 rounds to 200, that
    // is 10 pt.
    QCOMPARE(qRound(spaced.bottomMargin() * 15), 200);
    QCOMPARE(spaced.lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
    QCOMPARE(spaced.lineHeight(), 115.0);
    // A chapter's new page, and only its first paragraph's.
    QCOMPARE(again.find("on a new page").block().blockFormat().pageBreakPolicy(),
             QTextFormat::PageBreak_AlwaysBefore);
    // The break belongs to that paragraph alone; the next one must come back with the default Auto
    // policy.
    QCOMPARE(again.find("on a new page").block().next().blockFormat().pageBreakPolicy(),
             QTextFormat::PageBreak_Auto);
    // The raw output must describe the decimal list with these RTF paragraph-numbering control
    // words, including start at 1 and an indent of 0 matching the list format.
    QVERIFY2(rtf.contains("\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pndec"), qPrintable(rtf));
}

void TestRtfWriter::roundTripKeepsAnyText() {
    // Every character of the first planes that a text can hold, then random text from all
    // planes; each paragraph must come back exactly.
    QString all;
    // Covers 0x20 up to below 0x3000 in one string; the line and paragraph separators are skipped
    // because they break text rather than stay in it, and surrogate code units because one cannot
    // stand alone.
    for (char32_t c = 0x20; c < 0x3000; ++c)
        if (c != 0x2028 && c != 0x2029 && !(c >= 0xD800 && c <= 0xDFFF)) all += QChar(char16_t(c));
    // A fixed seed makes the random paragraphs the same on every run, so a failure can be
    // repeated.
    QRandomGenerator random(42);
    QStringList paragraphs{all};
    for (int p = 0; p < 20; ++p) {
        QString s;
        for (int i = 0; i < 200; ++i) {
            // The upper end is exclusive, so code points run from 0x20 to 0x2FFFE across the first
            // three planes; those above 0xFFFF become surrogate pairs through fromUcs4.
            char32_t c = random.bounded(0x20u, 0x2FFFFu);
            // Surrogates, the two separators, the object replacement character and two Unicode
            // noncharacters are swapped for 'x' rather than dropped, so each paragraph keeps 200
            // code points.
            if ((c >= 0xD800 && c <= 0xDFFF) || c == 0x2028 || c == 0x2029 || c == 0xFFFC || c == 0xFDD0 ||
                c == 0xFDD1)
                c = u'x';
            s += QString::fromUcs4(&c, 1);
        }
        paragraphs << s;
    }
    QTextDocument doc;
    // Joining with newlines makes each string its own block, and the reread document must list the
    // same strings in order.
    QTextCursor(&doc).insertText(paragraphs.join(u'\n'));
    QTextDocument again;
    WriteAndRead(doc, again);
    QCOMPARE(Paragraphs(again), paragraphs);
}

void TestRtfWriter::roundTripOfSamples_data() {
    QTest::addColumn<QString>("file");
    // Each sample file becomes one data row named after the file.
    for (const char* f : {"wordpad_win10.rtf", "richedit10.rtf", "word2010.rtf", "libreoffice.rtf"})
        QTest::newRow(f) << f;
}

void TestRtfWriter::roundTripOfSamples() {
    QFETCH(QString, file);
    QFile f(QStringLiteral(TAMSEL_TEST_DATA "/") + file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QTextDocument doc;
    // The sample is read first, then written and reread, so the writer's round trip is compared
    // with the reader's own result rather than with the file.
    RtfReader::load(doc, f.readAll());
    QTextDocument again;
    WriteAndRead(doc, again);
    QCOMPARE(Describe(again), Describe(doc));
}

void TestRtfWriter::outputHasRichEditShape() {
    QTextDocument doc;
    // A fixed default font, so the document-level font in the output can match the reference file.
    doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 12));
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("Plain "));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(QColor(255, 0, 0));
    c.insertText(QStringLiteral("bold red"), bold);
    // An empty format drops bold and red, so this run goes back to the document's defaults.
    c.insertText(QString::fromUtf8(" café € — 😀 {\\}"), QTextCharFormat());
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setLeftMargin(48);
    c.insertBlock(centred);
    QTextCharFormat yellow;
    yellow.setBackground(QColor(255, 255, 0));
    c.insertText(QStringLiteral("centred"), yellow);
    QTextBlockFormat item;
    item.setLeftMargin(24);
    // The empty character format keeps the previous paragraph's yellow background out of the list
    // item.
    c.insertBlock(item, QTextCharFormat());
    c.insertText(QStringLiteral("bullet"));
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    QTextList* list = c.createList(bullets);
    c.insertBlock(item);
    list->add(c.block());
    c.insertText(QStringLiteral("second"));

    QFile ref(QStringLiteral(TAMSEL_TEST_DATA "/tst_rtf_writer_shape.rtf"));
    QVERIFY(ref.open(QIODevice::ReadOnly));
    // The reference holds the placeholder VERSION where the writer puts the version, so it is
    // replaced with TAMSEL_VERSION before comparing.
    const QByteArray expected = ref.readAll().replace("VERSION", TAMSEL_VERSION);
    const QByteArray actual = RtfWriter::write(doc);
    // Line by line, so a difference shows where it is.
    QCOMPARE(QString::fromLatin1(actual).split(QStringLiteral("\r\n")),
             QString::fromLatin1(expected).split(QStringLiteral("\r\n")));
}

void TestRtfWriter::emptyDocument() {
    QTextDocument doc;
    const QByteArray rtf = RtfWriter::write(doc);
    // Even an empty document gets the full header with a font table whose first entry is \f0.
    QVERIFY(
        rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 "));
    // It ends with one paragraph mark and CRLF line ends.
    QVERIFY(rtf.endsWith("\\par\r\n}\r\n"));
    QVERIFY(rtf.size() < 250);
    QTextDocument again;
    // Loading must replace what the document held: the old text is gone and exactly one empty
    // block is left.
    QTextCursor(&again).insertText(QStringLiteral("old"));
    RtfReader::load(again, rtf);
    QCOMPARE(again.blockCount(), 1);
    QCOMPARE(again.toPlainText(), QString());
}

void TestRtfWriter::plainText() {
    QTextDocument doc;
    QTextCursor c(&doc);
    // The line separator inside a block and the boundary between blocks both become \n in
    // plainText, while tab and no-break space stay; the two insertBlock calls leave an empty
    // paragraph, seen as the doubled newline.
    c.insertText(QString::fromUtf8("café") + QChar(0x2028) + "line\ttab" + QChar(0x00A0) + "nbsp");
    c.insertBlock();
    c.insertBlock();
    c.insertText(QStringLiteral("third"));
    QCOMPARE(RtfWriter::plainText(doc), QString::fromUtf8("café\nline\ttab\u00a0nbsp\n\nthird"));
    // writePlainText gives UTF-8 bytes with CRLF line ends, for example é as C3 A9 and the
    // no-break space as C2 A0.
    QCOMPARE(RtfWriter::writePlainText(doc), QByteArray("caf\xc3\xa9\r\nline\ttab\xc2\xa0nbsp\r\n\r\nthird"));
    // A document with no text yields an empty string.
    QCOMPARE(RtfWriter::plainText(QTextDocument()), QString());
}

void TestRtfWriter::failingDevice() {
    QTextDocument doc;
    QTextCursor(&doc).insertText(QStringLiteral("text"));
    FailingDevice device(10);
    QVERIFY(device.open(QIODevice::WriteOnly));
    // When the device fails, write must return false instead of reporting success.
    QVERIFY(!RtfWriter::write(doc, device));
}

QTEST_MAIN(TestRtfWriter)
#include "tst_rtf_writer.moc"
