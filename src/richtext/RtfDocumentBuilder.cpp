/*
 * Gathers text into a pending run and inserts it with one insertText call when the character
 * properties change or a paragraph ends. Paragraph ends are deferred: endParagraph formats the
 * current block and marks a block as pending. That block is inserted only when more text or
 * another paragraph end arrives. charFormat keeps the last format it built, and applyParagraph
 * keeps one open list per level across consecutive list paragraphs.
 */
#include "richtext/RtfDocumentBuilder.h"

#include "richtext/RtfCodePages.h"
#include "richtext/RtfUnits.h"

#include <QTextBlock>
#include <QTextList>

namespace tamsel::rtf {

// Every block this builder inserts starts with this format, and applyParagraph replaces it when
// that paragraph ends, so only the last block keeps it. When inserting, it is the format of the
// paragraph the cursor started in.
DocumentBuilder::DocumentBuilder(QTextCursor& cursor, bool wholeDocument)
    : m_cursor(cursor), m_whole(wholeDocument),
      m_tailBlockFormat(wholeDocument ? QTextBlockFormat() : cursor.blockFormat()) {}

void DocumentBuilder::appendChar(const CharProps& props, char16_t c) {
    if (!(props == m_runProps)) {
        flushRun();
        m_runProps = props;
    }
    // Pending bytes come before this character, so they are decoded first to keep the text in
    // order.
    flushBytes();
    m_run += QChar(c);
}

void DocumentBuilder::appendBytes(const CharProps& props, int codePage, QByteArrayView bytes) {
    if (!(props == m_runProps)) {
        flushRun();
        m_runProps = props;
    }
    // 1252 is single-byte and decodes at once. Other code pages gather bytes while the code page
    // and properties stay the same, so a multi-byte character split over several calls decodes
    // whole.
    if (codePage == 1252) {
        flushBytes();
        DecodeAppend(m_run, bytes, 1252);
        return;
    }
    if (m_bytesCp != codePage) flushBytes();
    m_bytesCp = codePage;
    m_bytes += bytes;
}

void DocumentBuilder::flushBytes() {
    if (m_bytes.isEmpty()) return;
    DecodeAppend(m_run, m_bytes, m_bytesCp);
    m_bytes.clear();
}

void DocumentBuilder::flushRun() {
    flushBytes();
    if (m_run.isEmpty()) return;
    insertPendingBlock(m_pendingMark);
    // Characters that would split the block or break the document's frame structure.
    char16_t* p = reinterpret_cast<char16_t*>(m_run.data());
    char16_t* out = p;
    for (const char16_t* end = p + m_run.size(); p != end; ++p) {
        char16_t c = *p;
        // NUL is dropped, and CR and LF become U+2028, a line break inside the block; tab and the
        // other control characters stay.
        if (c < 0x20) {
            if (c == 0) continue;
            if (c == u'\r' || c == u'\n') c = 0x2028;
        } else if (c == 0x2029) {
            c = 0x2028;
        } else if (c == 0xFDD0 || c == 0xFDD1 || c == QChar::ObjectReplacementCharacter) {
            c = 0xFFFD;
        }
        *out++ = c;
    }
    // Dropped NULs leave `out` behind `p`, and the leftover tail is cut here; a run of only NULs
    // inserts nothing.
    m_run.truncate(out - reinterpret_cast<char16_t*>(m_run.data()));
    if (!m_run.isEmpty()) m_cursor.insertText(m_run, charFormat(m_runProps));
    m_run.clear();
}

// A paragraph end is held back until something follows it, so that the last \par of the
// data does not leave an empty paragraph behind.
void DocumentBuilder::insertPendingBlock(const CharProps& mark) {
    if (!m_pendingBlock) return;
    m_pendingBlock = false;
    m_cursor.insertBlock(m_tailBlockFormat, charFormat(mark));
}

void DocumentBuilder::endParagraph(const ParaProps& para, int listStyle, const CharProps& mark) {
    flushRun();
    // Covers a paragraph with no text, such as the second of two \par in a row, where flushRun
    // returned before inserting the held block.
    insertPendingBlock(mark);
    applyParagraph(para, listStyle);
    m_pendingBlock = true;
    m_pendingMark = mark;
}

void DocumentBuilder::finish(const ParaProps& para, int listStyle) {
    flushRun();
    // The text after the last \par is a paragraph of its own when loading; when inserting it
    // joins the paragraph at the cursor, whose formatting it keeps.
    if (!m_pendingBlock && m_whole) applyParagraph(para, listStyle);
}

void DocumentBuilder::applyParagraph(const ParaProps& para, int style) {
    m_cursor.setBlockFormat(blockFormat(para));
    if (style == 0) {
        m_levelLists.clear();
        return;
    }
    const int level = para.ilvl;
    while (m_levelLists.size() <= level)
        m_levelLists.append(nullptr);
    // Example: with lists open at levels 0, 1 and 2, a level-1 paragraph keeps levels 0 and 1 and
    // drops 2, so the next level-2 paragraph starts a new list.
    m_levelLists.resize(level + 1); // deeper levels end here
    QTextList*& list = m_levelLists[level];
    if (list && list->format().style() == style) {
        list->add(m_cursor.block());
    } else {
        QTextListFormat lf;
        lf.setStyle(QTextListFormat::Style(style));
        lf.setIndent(0); // indents come from the paragraph, as in RTF
        list = m_cursor.createList(lf);
    }
}

QTextBlockFormat DocumentBuilder::blockFormat(const ParaProps& p) {
    QTextBlockFormat f;
    static const Qt::Alignment kAlign[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
    // Left alignment (0), out-of-range values and zero spacings are not set, so the defaults stay.
    if (p.align > 0 && p.align < 4) f.setAlignment(kAlign[p.align]);
    if (p.li) f.setLeftMargin(TwipsToPixels(p.li));
    if (p.ri) f.setRightMargin(TwipsToPixels(p.ri));
    if (p.fi) f.setTextIndent(TwipsToPixels(p.fi));
    if (p.sb) f.setTopMargin(TwipsToPixels(p.sb));
    if (p.sa) f.setBottomMargin(TwipsToPixels(p.sa));
    // With \slmult, sl counts 240ths of single spacing, so 360 gives 150 percent. Otherwise a
    // positive sl is a minimum height and a negative one an exact height, both in twips.
    if (p.sl > 0 && p.slMult)
        f.setLineHeight(p.sl * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    else if (p.sl > 0)
        f.setLineHeight(TwipsToPixels(p.sl), QTextBlockFormat::MinimumHeight);
    else if (p.sl < 0)
        f.setLineHeight(TwipsToPixels(-p.sl), QTextBlockFormat::FixedHeight);
    if (p.pageBefore) f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (p.heading) f.setHeadingLevel(p.heading);
    return f;
}

const QTextCharFormat& DocumentBuilder::charFormat(const CharProps& p) {
    // Only the last format is cached, and the returned reference changes on the next call with
    // other properties.
    if (m_fmtValid && p == m_fmtProps) return m_fmt;
    QTextCharFormat f;
    const QString family = fontNames.value(p.font);
    if (!family.isEmpty()) f.setFontFamilies(QStringList{family});
    // Half-points: the default 24 gives 12 points.
    f.setFontPointSize(p.fs / 2.0);
    if (p.bold) f.setFontWeight(QFont::Bold);
    if (p.italic) f.setFontItalic(true);
    if (p.underline) f.setFontUnderline(true);
    if (p.strike) f.setFontStrikeOut(true);
    // A colour index of -1 or past the end of the table gives an invalid colour, which leaves that
    // attribute unset.
    const auto color = [&](int index) {
        return index >= 0 && size_t(index) < colors.size() ? colors[size_t(index)] : QColor();
    };
    if (const QColor fg = color(p.fg); fg.isValid()) f.setForeground(fg);
    if (const QColor bg = color(p.bg); bg.isValid()) f.setBackground(bg);
    m_fmt = f;
    m_fmtProps = p;
    m_fmtValid = true;
    return m_fmt;
}

} // namespace tamsel::rtf
