#pragma once

// Writes a QTextDocument as RTF shaped like RichEdit's own output, which WordPad, Word and
// LibreOffice all read: "{\rtf1\ansi\ansicpg1252\deff0\deflang1033", a font table, a colour
// table whose first entry is "automatic", "\viewkind4\uc1", then one "\pard" group of
// paragraph properties whenever they change, character properties written when they change
// (and switched off explicitly), Windows-1252 characters as \'hh and all others as \uN?.
// Bullets are written in the \pntext/\pn form; numbered lists as \pnlvlbody.
//
// Also the plain text of a document, for statistics and plain-text files.

#include <QByteArray>
#include <QString>

class QIODevice;
class QTextDocument;

namespace tamsel {

class RtfWriter {
  public:
    static QByteArray write(const QTextDocument& document);
    // False when the device fails; its error string says why.
    static bool write(const QTextDocument& document, QIODevice& device);

    // The text without formatting: paragraphs joined by "\n", a line break inside a
    // paragraph also "\n". Costs one copy of the text.
    static QString plainText(const QTextDocument& document);
    // The plain text as UTF-8 with CR LF line ends, as plain-text mode saves it.
    static QByteArray writePlainText(const QTextDocument& document);
};

} // namespace tamsel
