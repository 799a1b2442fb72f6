/*
 * Renders rich-text formatting as short strings that tests can compare. DescribeChar and
 * DescribeBlock each describe one format, and Points turns pixel lengths into points for the block
 * indents. Paragraphs lists a document's block texts. The two …Of helpers search for text first
 * and return "<not found: needle>" instead of failing when it is absent.
 */
#pragma once

// Readable one-line descriptions of rich-text formatting, so tests compare strings and a
// failure shows every attribute at once.

#include <QColor>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace tamsel::test {

// Converts at 0.75 points per pixel and rounds to one decimal: 48 px gives "36"; 13 px gives 9.75,
// times 10 is 97.5, rounded to 98, shown as "9.8".
inline QString Points(qreal pixels) {
    return QString::number(qRound(pixels * 0.75 * 10) / 10.0);
}

// "Calibri 11 b i u s fg=#ff0000 bg=#ffff00" (flags and colours only when set).
inline QString DescribeChar(const QTextCharFormat& f) {
    const QStringList families = f.fontFamilies().toStringList();
    // The first family name leads, or "-" when none is set; an unset point size prints as 0.
    QStringList parts{families.value(0, QStringLiteral("-")), QString::number(f.fontPointSize())};
    // Any weight from DemiBold up counts as bold, so semi-bold text also shows "b".
    if (f.fontWeight() >= QFont::DemiBold) parts << QStringLiteral("b");
    if (f.fontItalic()) parts << QStringLiteral("i");
    if (f.fontUnderline()) parts << QStringLiteral("u");
    if (f.fontStrikeOut()) parts << QStringLiteral("s");
    // A colour is listed only when the property is set and its brush paints, so a NoBrush colour
    // reads as unset.
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        parts << QStringLiteral("fg=") + f.foreground().color().name();
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        parts << QStringLiteral("bg=") + f.background().color().name();
    return parts.join(u' ');
}

// "center li=36 ri=0 fi=-18 bullet" (indents in points, only when set; list style last).
inline QString DescribeBlock(const QTextBlock& b) {
    const QTextBlockFormat f = b.blockFormat();
    // Only the horizontal bits are kept, then tested as center, right, justify in that order; an
    // unset alignment falls through to "left".
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    QStringList parts{a & Qt::AlignHCenter   ? QStringLiteral("center")
                      : a & Qt::AlignRight   ? QStringLiteral("right")
                      : a & Qt::AlignJustify ? QStringLiteral("justify")
                                             : QStringLiteral("left")};
    if (f.leftMargin() != 0) parts << QStringLiteral("li=") + Points(f.leftMargin());
    if (f.rightMargin() != 0) parts << QStringLiteral("ri=") + Points(f.rightMargin());
    if (f.textIndent() != 0) parts << QStringLiteral("fi=") + Points(f.textIndent());
    // Only blocks inside a list get a style word and a number; styles other than the six named
    // print "list".
    if (const QTextList* list = b.textList()) {
        switch (list->format().style()) {
        case QTextListFormat::ListDisc:
            parts << QStringLiteral("bullet");
            break;
        case QTextListFormat::ListDecimal:
            parts << QStringLiteral("decimal");
            break;
        case QTextListFormat::ListLowerAlpha:
            parts << QStringLiteral("alpha");
            break;
        case QTextListFormat::ListUpperAlpha:
            parts << QStringLiteral("ALPHA");
            break;
        case QTextListFormat::ListLowerRoman:
            parts << QStringLiteral("roman");
            break;
        case QTextListFormat::ListUpperRoman:
            parts << QStringLiteral("ROMAN");
            break;
        default:
            parts << QStringLiteral("list");
            break;
        }
        // itemNumber counts from 0, so the first item prints "#1".
        parts << QStringLiteral("#") + QString::number(list->itemNumber(b) + 1);
    }
    return parts.join(u' ');
}

inline QStringList Paragraphs(const QTextDocument& doc) {
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        out << b.text();
    return out;
}

// The format of the first character of the first occurrence of `needle`.
inline QString DescribeCharOf(const QTextDocument& doc, const QString& needle) {
    // With the default flags find ignores case, so the needle can match differently capitalised
    // text.
    const QTextCursor found = doc.find(needle);
    if (found.isNull()) return QStringLiteral("<not found: %1>").arg(needle);
    QTextCursor at(const_cast<QTextDocument*>(&doc));
    // charFormat() reports the character before the cursor, so one past the match start gives the
    // first matched character's format; the cursor only moves and reads, never edits.
    at.setPosition(found.selectionStart() + 1);
    return DescribeChar(at.charFormat());
}

inline QString DescribeBlockOf(const QTextDocument& doc, const QString& needle) {
    const QTextCursor found = doc.find(needle);
    if (found.isNull()) return QStringLiteral("<not found: %1>").arg(needle);
    // block() is the block holding the match's end, which is also the block of its start for any
    // needle inside one paragraph.
    return DescribeBlock(found.block());
}

} // namespace tamsel::test
