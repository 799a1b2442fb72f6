// The outputs that Qt's rich-text document carries for us: RTF through our own writer, ODT
// through QTextDocumentWriter.

#include "export/Writers.h"
#include "richtext/RtfWriter.h"

#include <QBuffer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextList>

namespace tamsel {

// Rebuilds doc from scratch, one block per manuscript paragraph, so the RTF and ODT writers below
// see the same block and character formats.
void FillTextDocument(const Manuscript& m, QTextDocument& doc) {
    doc.clear();
    QTextCursor cursor(&doc);
    QHash<int, QTextList*> lists;
    bool first = true;
    for (const Paragraph& p : m.paragraphs) {
        QTextBlockFormat bf;
        bf.setAlignment(p.align);
        // Our documents measure in pixels at 96 dpi.
        bf.setLeftMargin(p.leftIndent / 0.75);
        // Like the left margin, these indents go from points to pixels by dividing by 0.75: an 18
        // pt indent becomes 24 px.
        bf.setRightMargin(p.rightIndent / 0.75);
        bf.setTextIndent(p.firstLineIndent / 0.75);
        if (p.kind == Paragraph::Kind::PartHeading) bf.setHeadingLevel(1);
        if (p.kind == Paragraph::Kind::ChapterHeading) bf.setHeadingLevel(2);
        // A section opener breaks the page, except as the very first block, which has nothing
        // before it to break from.
        if (p.startsSection && !first) bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        // After clear() the document still holds one empty block; the first paragraph reuses it
        // rather than inserting, so no empty block leads the output.
        if (first)
            cursor.setBlockFormat(bf);
        else
            cursor.insertBlock(bf, QTextCharFormat());
        first = false;
        if (p.list != Paragraph::List::None) {
            // Paragraphs sharing a listId join one QTextList; the reference inserts a null entry
            // the first time an id is seen, and createList stores the new list through it.
            QTextList*& list = lists[p.listId];
            if (list) {
                list->add(cursor.block());
            } else {
                QTextListFormat lf;
                lf.setStyle(p.list == Paragraph::List::Bullet ? QTextListFormat::ListDisc
                                                              : QTextListFormat::ListDecimal);
                lf.setIndent(1); // ODF list levels count from 1
                list = cursor.createList(lf);
            }
        }
        // Title runs are forced to 20 pt; colours are set only when valid, so the document
        // defaults stand otherwise.
        for (const TextRun& r : p.runs) {
            QTextCharFormat cf;
            if (p.kind == Paragraph::Kind::Title) cf.setFontPointSize(20);
            if (r.bold) cf.setFontWeight(QFont::Bold);
            cf.setFontItalic(r.italic);
            cf.setFontUnderline(r.underline);
            cf.setFontStrikeOut(r.strike);
            if (r.colour.isValid()) cf.setForeground(r.colour);
            if (r.background.isValid()) cf.setBackground(r.background);
            cursor.insertText(r.text, cf);
        }
    }
}

QByteArray WriteRtf(const Manuscript& m) {
    QTextDocument doc;
    FillTextDocument(m, doc);
    return RtfWriter::write(doc);
}

QByteArray WriteOdt(const Manuscript& m) {
    QTextDocument doc;
    FillTextDocument(m, doc);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, "odf");
    // An empty byte array tells the caller the ODF write failed.
    if (!writer.write(&doc)) return {};
    return buffer.data();
}

} // namespace tamsel
