#pragma once

// Reads RTF into a QTextDocument through a QTextCursor, so the same code serves loading a
// whole text, pasting from the clipboard and the tests.
//
// What it understands: RichEdit/WordPad output of every generation, Word and LibreOffice
// output (style sheets, list tables, fields, information groups are read or skipped), text
// in the code page of each font (\ansicpg, \fcharset, \cpg) and \uN Unicode; characters
// (font, size, colours, bold, italic, underline, strike-out) and paragraphs (alignment,
// indents, spacing, bullets and numbering). Pictures, objects, headers, footers, footnotes
// and unknown {\* …} destinations are skipped.
//
// Damaged input never fails: unbalanced braces, a truncated file or garbage load as much
// text as can be recognised. Bytes that do not start with "{\rtf" are plain text.

#include <QByteArrayView>
#include <QString>

class QIODevice;
class QTextCursor;
class QTextDocument;

namespace tamsel {

class RtfReader {
  public:
    // True when `data` starts with "{\rtf".
    static bool isRtf(QByteArrayView data);

    // Replaces the content of `document` with `data`: RTF, or plain text when `data` is not
    // RTF. Clears the undo history.
    static void load(QTextDocument& document, QByteArrayView data);
    // Reads the device to its end and loads it; false (document untouched) when it cannot
    // be read.
    static bool load(QTextDocument& document, QIODevice& device);

    // Inserts `data` at `cursor`, replacing its selection, as one undo step. Paragraphs that
    // the data ends with \par take its paragraph formatting; text after its last paragraph
    // end joins the paragraph at the cursor and keeps that paragraph's formatting.
    static void insert(QTextCursor& cursor, QByteArrayView data);

    // Replaces the content of `document` with `data` as plain text, never interpreted.
    static void loadPlainText(QTextDocument& document, QByteArrayView data);

    // Plain text bytes as text: UTF-16 after its byte-order mark, else UTF-8, or Windows-1252
    // when they are not valid UTF-8 (old files). CR LF, CR and LF end lines.
    static QString decodePlainText(QByteArrayView data);
};

} // namespace tamsel
