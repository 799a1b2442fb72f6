// RichEdit, the editor widget: streams in both modes, selection and paragraph attributes,
// zoom, the word at a position, and the clipboard through our RTF reader and writer.

#include "platform/RichEdit.h"
#include "richtext/RtfReader.h"
#include "support/RichTextDescribe.h"
#include "support/TestSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>

using namespace tamsel;
using namespace tamsel::test;

namespace {

// Reads a file from the TAMSEL_TEST_DATA folder; a file that cannot be opened gives empty bytes
// rather than an error, so the test then fails on content.
QByteArray Fixture(const QString& name) {
    QFile f(QStringLiteral(TAMSEL_TEST_DATA "/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes the first occurrence of text the editor's selection, so the setters and getters that
// follow act on it. A failed QVERIFY2 returns from this helper only and names the missing text;
// the calling test keeps running, though it is already marked failed.
void Select(RichEdit& edit, const QString& text) {
    const QTextCursor found = edit.document()->find(text);
    QVERIFY2(!found.isNull(), qPrintable(text));
    edit.setTextCursor(found);
}

} // namespace

// Each private slot is one QtTest case; a slot ending in _data supplies the rows for the slot of
// the same name without the suffix, which reads them with QFETCH.
class TestRichEdit : public QObject {
    Q_OBJECT
  private slots:
    void rtfStreamRoundTrip();
    void plainTextMode_data();
    void plainTextMode();
    void plainTextJoinsParagraphs();
    void characterAttributes();
    void clearingColours();
    void attributesWithoutSelectionApplyToTyping();
    void paragraphAttributes();
    void bullets();
    void zoom();
    void writingColumn_data();
    void writingColumn();
    void wordAt_data();
    void wordAt();
    void pasteRtf_data();
    void pasteRtf();
    void pasteInPlainTextMode();
    void copyPutsRtfOnClipboard();
    void saveToFailingDevice();
};

// Loading must leave the document unmodified, with no undo history and the cursor at 0. The saved
// bytes are then read by a second editor through the QIODevice overload of loadStream, and both
// documents must agree on text, on the character format of "torrents" and on the bulleted
// paragraph.
void TestRichEdit::rtfStreamRoundTrip() {
    RichEdit edit;
    edit.loadStream(Fixture("wordpad_win10.rtf"));
    QVERIFY(!edit.document()->isModified());
    QVERIFY(!edit.document()->isUndoAvailable());
    QCOMPARE(edit.textCursor().position(), 0);
    const QByteArray saved = edit.saveStream();
    QVERIFY(saved.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
    RichEdit other;
    QBuffer buffer;
    buffer.setData(saved);
    QVERIFY(other.loadStream(buffer));
    QCOMPARE(other.plainText(), edit.plainText());
    // DescribeCharOf output is compared between the two documents rather than against a fixed
    // string, so nothing here depends on which fonts the fixture names.
    QCOMPARE(DescribeCharOf(*other.document(), "torrents"), DescribeCharOf(*edit.document(), "torrents"));
    // The second bullet keeps its number, its left indent of 36 and its hanging first line of -18
    // through the writer and the reader.
    QCOMPARE(DescribeBlockOf(*other.document(), "Second point"),
             QStringLiteral("left li=36 fi=-18 bullet #2"));
}

// Each row gives the bytes loaded in plain-text mode, the text the editor then holds, and the
// bytes saveStream writes back.
void TestRichEdit::plainTextMode_data() {
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("saved");
    // In plain-text mode RTF markup is not parsed: it is kept as literal text and saved byte for
    // byte.
    QTest::newRow("RTF stays text") << QByteArray("{\\rtf1 \\b x\\par}") << "{\\rtf1 \\b x\\par}"
                                    << QByteArray("{\\rtf1 \\b x\\par}");
    // LF, CR LF and a lone CR each become one newline in the text; on save every line end, the
    // last one included, is written as CR LF.
    QTest::newRow("UTF-8 lines") << QByteArray("caf\xc3\xa9\nline 2\r\nline 3\r")
                                 << QString::fromUtf8("café\nline 2\nline 3\n")
                                 << QByteArray("caf\xc3\xa9\r\nline 2\r\nline 3\r\n");
    // Bytes that are not valid UTF-8 are read as Windows-1252, but the save writes UTF-8, so
    // saving converts such a file.
    QTest::newRow("not UTF-8 read as 1252") << QByteArray("caf\xe9 \x80") << QString::fromUtf8("café €")
                                            << QByteArray("caf\xc3\xa9 \xe2\x82\xac");
    // Empty input gives empty text and saves to no bytes at all.
    QTest::newRow("empty") << QByteArray() << QString() << QByteArray();
}

void TestRichEdit::plainTextMode() {
    QFETCH(QByteArray, stream);
    QFETCH(QString, text);
    QFETCH(QByteArray, saved);
    RichEdit edit;
    edit.setPlainTextMode(true);
    QVERIFY(edit.plainTextMode());
    edit.loadStream(stream);
    QCOMPARE(edit.plainText(), text);
    QCOMPARE(edit.saveStream(), saved);
    // The same bytes in RTF mode are read as RTF when they are RTF.
    edit.setPlainTextMode(false);
    edit.loadStream(stream);
    // The text matches in RTF mode exactly when RtfReader::isRtf rejects the bytes: non-RTF input
    // is read the same way in both modes, while the "RTF stays text" row is parsed and so no
    // longer equals its raw bytes.
    QCOMPARE(edit.plainText() == text, !RtfReader::isRtf(stream));
}

// \par and \line both become a newline and \tab a tab; the \par\par pair leaves an empty line
// between "x" and "Five".
void TestRichEdit::plainTextJoinsParagraphs() {
    RichEdit edit;
    edit.loadStream("{\\rtf1 One\\par Two\\line three\\tab x\\par\\par Five}");
    QCOMPARE(edit.plainText(), QStringLiteral("One\nTwo\nthree\tx\n\nFive"));
}

// Every setter changes only the selection: "world" takes all attributes while "again" keeps the
// stream's font. The check runs on the live editor and again on one loaded from the saved stream,
// so each attribute must survive both the RTF writer and the reader.
void TestRichEdit::characterAttributes() {
    RichEdit edit;
    edit.loadStream("{\\rtf1{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs24 Hello world again\\par}");
    Select(edit, "world");
    edit.setSelectionFontName(QStringLiteral("Liberation Serif"));
    edit.setSelectionFontSize(18);
    edit.setSelectionColor(QColor(200, 0, 0));
    edit.setSelectionBackColor(QColor(255, 255, 0));
    edit.setSelectionBold(true);
    edit.setSelectionItalic(true);
    edit.setSelectionUnderline(true);
    edit.setSelectionStrikeOut(true);
    const auto check = [](RichEdit& e) {
        Select(e, "world");
        QCOMPARE(e.selectionFontName(), QStringLiteral("Liberation Serif"));
        QCOMPARE(e.selectionFontSize(), 18.0);
        QCOMPARE(e.selectionColor(), QColor(200, 0, 0));
        QCOMPARE(e.selectionBackColor(), QColor(255, 255, 0));
        QVERIFY(e.selectionBold() && e.selectionItalic() && e.selectionUnderline() && e.selectionStrikeOut());
        Select(e, "again");
        QCOMPARE(e.selectionFontName(), QStringLiteral("DejaVu Sans"));
        // \fs24 counts half-points, so the stream's 24 reads back as 12.0 points.
        QCOMPARE(e.selectionFontSize(), 12.0);
        QVERIFY(!e.selectionBold() && !e.selectionItalic() && !e.selectionUnderline() &&
                !e.selectionStrikeOut());
        // Text with no background colour reports an invalid QColor, not white.
        QVERIFY(!e.selectionBackColor().isValid());
    };
    check(edit);
    // Through the stream, as the application stores it.
    RichEdit reloaded;
    reloaded.loadStream(edit.saveStream());
    check(reloaded);
    // One undo step per change.
    Select(edit, "world");
    edit.setSelectionBold(false);
    QVERIFY(!edit.selectionBold());
    edit.undo();
    Select(edit, "world");
    QVERIFY(edit.selectionBold());
}

// Setting an invalid QColor clears a colour: the foreground falls back to the palette's text
// colour and the background becomes invalid. The saved RTF then holds a colour table with only its
// empty first entry and no \highlight at all.
void TestRichEdit::clearingColours() {
    RichEdit edit;
    edit.loadStream(
        "{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green255\\blue0;}\\cf1\\highlight2 text}");
    Select(edit, "text");
    QCOMPARE(edit.selectionColor(), QColor(255, 0, 0));
    QCOMPARE(edit.selectionBackColor(), QColor(0, 255, 0));
    edit.setSelectionColor(QColor());
    edit.setSelectionBackColor(QColor());
    QCOMPARE(edit.selectionColor(), edit.palette().color(QPalette::Text));
    QVERIFY(!edit.selectionBackColor().isValid());
    const QByteArray saved = edit.saveStream();
    QVERIFY2(saved.contains("{\\colortbl ;}"), saved.constData());
    QVERIFY(!saved.contains("\\highlight"));
}

// With no selection the setters change the format at the cursor, so text typed next takes it:
// "loud" becomes bold at 20 points while "plain" keeps the default 12.
void TestRichEdit::attributesWithoutSelectionApplyToTyping() {
    RichEdit edit;
    edit.loadStream("{\\rtf1 plain }");
    edit.moveCursor(QTextCursor::End);
    edit.setSelectionBold(true);
    edit.setSelectionFontSize(20);
    QVERIFY(edit.selectionBold());
    QTest::keyClicks(&edit, "loud");
    QCOMPARE(edit.plainText(), QStringLiteral("plain loud"));
    // section(u' ', 1) drops the description's first field, the font name, so the check holds
    // whatever the default font is.
    QCOMPARE(DescribeCharOf(*edit.document(), "loud").section(u' ', 1), QStringLiteral("20 b"));
    QCOMPARE(DescribeCharOf(*edit.document(), "plain").section(u' ', 1), QStringLiteral("12"));
}

void TestRichEdit::paragraphAttributes() {
    RichEdit edit;
    edit.loadStream("{\\rtf1 one\\par two\\par three\\par}");
    // A selection from "one" into "two" sets both paragraphs, not the third.
    QTextCursor c = edit.document()->find("ne");
    c.setPosition(c.selectionStart());
    c.setPosition(edit.document()->find("tw").selectionEnd(), QTextCursor::KeepAnchor);
    edit.setTextCursor(c);
    // Each alignment is read back right after changing from a different one; the last, Center, is
    // the one saved and checked below.
    for (auto a : {RichEdit::Alignment::Center, RichEdit::Alignment::Right, RichEdit::Alignment::Justify,
                   RichEdit::Alignment::Left, RichEdit::Alignment::Center}) {
        edit.setParagraphAlignment(a);
        QCOMPARE(edit.paragraphAlignment(), a);
    }
    // Indents are in points, the unit the descriptions show as li, ri and fi; a negative first
    // indent hangs the first line to the left.
    edit.setParagraphLeftIndent(36);
    edit.setParagraphRightIndent(18);
    edit.setParagraphFirstIndent(-9);
    QCOMPARE(edit.paragraphLeftIndent(), 36.0);
    QCOMPARE(edit.paragraphRightIndent(), 18.0);
    QCOMPARE(edit.paragraphFirstIndent(), -9.0);
    RichEdit reloaded;
    reloaded.loadStream(edit.saveStream());
    const QString expected = QStringLiteral("center li=36 ri=18 fi=-9");
    QCOMPARE(DescribeBlockOf(*reloaded.document(), "one"), expected);
    QCOMPARE(DescribeBlockOf(*reloaded.document(), "two"), expected);
    // The third paragraph lies outside the selection, so it keeps left alignment with no indents.
    QCOMPARE(DescribeBlockOf(*reloaded.document(), "three"), QStringLiteral("left"));
}

// Bullets go on every paragraph the selection touches and are numbered in document order after a
// reload.
void TestRichEdit::bullets() {
    RichEdit edit;
    edit.loadStream("{\\rtf1 one\\par two\\par\\li720 three\\par}");
    // Moving to the next block and then to its end selects the first two paragraphs entirely.
    QTextCursor c(edit.document());
    c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    edit.setTextCursor(c);
    QVERIFY(!edit.paragraphBullets());
    edit.setParagraphBullets(true);
    QVERIFY(edit.paragraphBullets());
    // Paragraphs without indent get room for the bullet; one with an indent keeps it.
    Select(edit, "three");
    edit.setParagraphBullets(true);
    RichEdit reloaded;
    reloaded.loadStream(edit.saveStream());
    QCOMPARE(DescribeBlockOf(*reloaded.document(), "one"), QStringLiteral("left li=18 bullet #1"));
    QCOMPARE(DescribeBlockOf(*reloaded.document(), "two"), QStringLiteral("left li=18 bullet #2"));
    // RTF has no list identity: adjacent bulleted paragraphs read back as one list.
    QCOMPARE(DescribeBlockOf(*reloaded.document(), "three"), QStringLiteral("left li=36 bullet #3"));
    // Removing the bullet from "two" must leave "one" bulleted and still numbered #1.
    Select(reloaded, "two");
    reloaded.setParagraphBullets(false);
    QVERIFY(!reloaded.paragraphBullets());
    QCOMPARE(DescribeBlockOf(*reloaded.document(), "one"), QStringLiteral("left li=18 bullet #1"));
}

// The editor is shown so that layout uses real widget metrics; the height is measured before and
// after each zoom.
void TestRichEdit::zoom() {
    RichEdit edit;
    edit.resize(600, 400);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.loadStream("{\\rtf1\\fs24 one\\par two\\par three\\par\\li720 four\\par}");
    const QByteArray before = edit.saveStream();
    // The height of the laid-out text (asking for the last block lays out all of it).
    const auto height = [&] {
        return edit.document()->documentLayout()->blockBoundingRect(edit.document()->lastBlock()).bottom();
    };
    const qreal normal = height();
    // A numerator of 0 means no zoom is set.
    QCOMPARE(edit.zoomNumerator(), 0);
    edit.setZoom(3, 1);
    QCOMPARE(edit.zoomNumerator(), 3);
    QCOMPARE(edit.zoomDenominator(), 1);
    const qreal tripled = height();
    // A range rather than exactly three times, as laid-out line heights need not scale exactly
    // with the zoom.
    QVERIFY2(tripled > normal * 2.5 && tripled < normal * 3.5,
             qPrintable(QStringLiteral("%1 vs %2").arg(tripled).arg(normal)));
    // Loading new content keeps the zoom.
    edit.loadStream(before);
    QCOMPARE(height(), tripled);
    // 16 over 64 is a quarter, so the text must be under half its normal height.
    edit.setZoom(16, 64);
    const qreal quarter = height();
    QVERIFY2(quarter < normal * 0.5, qPrintable(QStringLiteral("%1 vs %2").arg(quarter).arg(normal)));
    // The zoom shows the text differently; it does not change it.
    QCOMPARE(edit.saveStream(), before);
    // 1 over 1 (100 %), 0 over 0, a zero denominator and a negative numerator all clear the zoom:
    // both parts read back 0 and the height returns to normal.
    for (const auto& [n, d] : {std::pair{1, 1}, std::pair{0, 0}, std::pair{5, 0}, std::pair{-2, 1}}) {
        edit.setZoom(n, d);
        QCOMPARE(edit.zoomNumerator(), 0);
        QCOMPARE(edit.zoomDenominator(), 0);
        QCOMPARE(height(), normal);
    }
}

// Each row sets the editor width in pixels, the column width in points (0 for none), the zoom and
// whether the text should fill the width.
void TestRichEdit::writingColumn_data() {
    QTest::addColumn<int>("editorWidth");
    QTest::addColumn<int>("columnPoints");
    QTest::addColumn<int>("zoom");   // numerator over 1; 1 is 100 %
    QTest::addColumn<bool>("fills"); // the text takes the whole width but the small margins
    QTest::newRow("wide editor, centred column") << 1600 << 480 << 1 << false;
    QTest::newRow("narrow editor") << 500 << 480 << 1 << true;
    QTest::newRow("no column") << 1600 << 0 << 1 << true;
    QTest::newRow("zoomed column grows") << 1900 << 300 << 2 << false;
}

// A column narrower than the room is centred in the viewport; otherwise the text fills the room
// less a margin of at least 12 pixels on each side.
void TestRichEdit::writingColumn() {
    QFETCH(int, editorWidth);
    QFETCH(int, columnPoints);
    QFETCH(int, zoom);
    QFETCH(bool, fills);
    RichEdit edit;
    edit.setPlainText(QStringLiteral("A line of text."));
    edit.resize(editorWidth, 400);
    edit.setColumnWidth(columnPoints);
    edit.setZoom(zoom, 1);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    const QRect text = edit.viewport()->geometry();
    // room is the contents width less the vertical scroll bar when that is visible.
    const int room = edit.contentsRect().width() -
                     (edit.verticalScrollBar()->isVisible() ? edit.verticalScrollBar()->width() : 0);
    QVERIFY(text.left() - edit.contentsRect().left() >= 12);
    if (fills) {
        QVERIFY2(text.width() >= room - 2 * 12 - 1, qPrintable(QString::number(text.width())));
    } else {
        // Points become pixels as points × dpi / 72 × zoom: at 96 dpi, 480 points is 640 pixels,
        // which fits 1600 but not 500, and 300 points is 400 pixels, doubled by the zoom to 800.
        const int column = columnPoints * edit.logicalDpiX() / 72 * zoom;
        QVERIFY2(qAbs(text.width() - column) <= 1, qPrintable(QString::number(text.width())));
        // Centred: the same room on both sides.
        const int left = text.left() - edit.contentsRect().left();
        // QRect::right() is the last pixel inside, hence the -1 when measuring the space to the
        // right.
        const int right = edit.contentsRect().left() + room - text.right() - 1;
        QVERIFY2(qAbs(left - right) <= 1, qPrintable(QStringLiteral("%1 %2").arg(left).arg(right)));
    }
    // Resizing the editor moves the column along.
    edit.resize(editorWidth + 200, 400);
    QTRY_VERIFY(fills || qAbs(edit.viewport()->geometry().center().x() -
                              (edit.contentsRect().left() + room / 2 + 100)) <= 2);
}

// Positions index the text set in wordAt; a position belongs to a word when it lies inside it or
// right after its last character, which is why 5 and 10 still give the word before them.
void TestRichEdit::wordAt_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("word");
    // Text: "Don't stop—the naïve_cat's 42!  x"
    QTest::newRow("start of text") << 0 << "Don't";
    QTest::newRow("inside, apostrophe kept") << 3 << "Don't";
    QTest::newRow("just after the word") << 5 << "Don't";
    QTest::newRow("start of next word") << 6 << "stop";
    QTest::newRow("touching the dash") << 10 << "stop";
    QTest::newRow("after the dash") << 11 << "the";
    QTest::newRow("letters with marks and underscore") << 17 << QString::fromUtf8("naïve_cat's");
    QTest::newRow("digits") << 28 << "42";
    // Position 30 follows "!", which is not part of a word, so there is no word.
    QTest::newRow("after punctuation") << 30 << "";
    QTest::newRow("between spaces") << 31 << "";
    QTest::newRow("last word") << 32 << "x";
    QTest::newRow("end of paragraph") << 33 << "x";
    QTest::newRow("second paragraph") << 34 << "next";
    // A position past the end gives an empty word, not an error.
    QTest::newRow("beyond the end") << 999 << "";
}

// wordRangeAt must agree with wordAt: its length equals the word's length, and is 0 where there is
// no word.
void TestRichEdit::wordAt() {
    QFETCH(int, position);
    QFETCH(QString, word);
    RichEdit edit;
    edit.setPlainText(QString::fromUtf8("Don't stop—the naïve_cat's 42!  x\nnext"));
    QCOMPARE(edit.wordAt(position), word);
    const RichEdit::WordRange r = edit.wordRangeAt(position);
    QCOMPARE(r.length, int(word.size()));
}

// One row per type listed by RichEdit::rtfMimeTypes(), so every RTF type the editor accepts is
// pasted once.
void TestRichEdit::pasteRtf_data() {
    QTest::addColumn<QString>("mimeType");
    for (const QString& type : RichEdit::rtfMimeTypes())
        QTest::newRow(qPrintable(type)) << type;
}

// The RTF on the clipboard wins over the plain text also offered, and the paste replaces the
// selected "after".
void TestRichEdit::pasteRtf() {
    QFETCH(QString, mimeType);
    RichEdit edit;
    edit.loadStream("{\\rtf1 before after}");
    edit.setTextCursor(edit.document()->find("after"));
    // QClipboard::setMimeData takes ownership of the QMimeData, so it is not deleted here.
    auto* data = new QMimeData;
    // \fcharset204 makes the \' bytes read in that font's character set, which gives the text
    // compared below; \b0 ends bold before the "!".
    data->setData(mimeType, "{\\rtf1{\\fonttbl{\\f0\\fcharset204 X;}}\\f0\\b \\'cf\\'f0\\'e8\\b0 !}");
    data->setText(QStringLiteral("plain fallback"));
    QApplication::clipboard()->setMimeData(data);
    edit.paste();
    QCOMPARE(edit.plainText(), QStringLiteral("before При!"));
    // The pasted run takes font X from the pasted font table, the default 12 points and bold.
    QCOMPARE(DescribeCharOf(*edit.document(), "При"), QStringLiteral("X 12 b"));
    // The whole paste is a single undo step.
    edit.undo();
    QCOMPARE(edit.plainText(), QStringLiteral("before after"));
}

// In plain-text mode only the text format is pasted: the RTF and HTML also offered are ignored, so
// the saved bytes are plain and the word is not bold.
void TestRichEdit::pasteInPlainTextMode() {
    RichEdit edit;
    edit.setPlainTextMode(true);
    edit.loadStream("data: ");
    edit.moveCursor(QTextCursor::End);
    auto* data = new QMimeData;
    data->setData(QStringLiteral("text/rtf"), "{\\rtf1 \\b bold}");
    data->setHtml(QStringLiteral("<b>bold</b>"));
    data->setText(QStringLiteral("bold"));
    QApplication::clipboard()->setMimeData(data);
    edit.paste();
    QCOMPARE(edit.saveStream(), QByteArray("data: bold"));
    QVERIFY(!DescribeCharOf(*edit.document(), "bold").endsWith(" b"));
}

// copy() must put the selection on the clipboard as plain text and as RTF; the RTF is checked
// under "text/rtf" and read back from "application/rtf", so both names have to carry it.
void TestRichEdit::copyPutsRtfOnClipboard() {
    RichEdit edit;
    edit.loadStream("{\\rtf1 plain \\b strong\\b0  tail}");
    Select(edit, "strong");
    edit.copy();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QVERIFY2(data->hasFormat(QStringLiteral("text/rtf")), qPrintable(data->formats().join(u',')));
    QCOMPARE(data->text(), QStringLiteral("strong"));
    QTextDocument doc;
    RtfReader::load(doc, data->data(QStringLiteral("application/rtf")));
    QCOMPARE(doc.toPlainText(), QStringLiteral("strong"));
    QVERIFY(DescribeCharOf(doc, "strong").endsWith(" b"));
}

// When the device's writes fail, saveStream(QIODevice&) must return false.
void TestRichEdit::saveToFailingDevice() {
    RichEdit edit;
    edit.loadStream("{\\rtf1 some text}");
    FailingDevice device(8);
    QVERIFY(device.open(QIODevice::WriteOnly));
    QVERIFY(!edit.saveStream(device));
}

QTEST_MAIN(TestRichEdit)
#include "tst_richedit.moc"
