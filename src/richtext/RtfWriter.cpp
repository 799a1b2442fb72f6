/*
 * Turns a QTextDocument into one RTF byte string in two passes. collectTables first visits every
 * fragment so the font and colour tables are complete before writeHeader prints them. run then
 * writes, for each block, a paragraph start, each fragment's character changes and text, and \par.
 * Writer tracks whether plain text needs a delimiter space and which character state is in effect,
 * so only differences are written.
 */
#include "richtext/RtfWriter.h"

#include "richtext/RtfCodePages.h"
#include "richtext/RtfUnits.h"

#include <QHash>
#include <QIODevice>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <optional>
#include <vector>

namespace tamsel {

using namespace rtf;

namespace {

// Character properties in RTF terms; font and fs start at -1, which no real index or size takes,
// so the first writeCharChanges always writes both.
struct CharState {
    int font = -1;
    int fs = -1; // half-points
    int fg = 0;  // colour table index; 0 automatic
    int bg = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
};

// Paragraph properties compared whole between neighbouring blocks; align 0 to 3 means left,
// centre, right, justify and indexes kAlign; spacing values are twips, and a negative sl means an
// exact height.
struct ParaState {
    int align = 0;
    int fi = 0, li = 0, ri = 0, sb = 0, sa = 0, sl = 0;
    bool slMult = false;
    bool pageBefore = false; // a chapter that starts a new page
    int list = 0;            // QTextListFormat::Style, 0 none
    bool operator==(const ParaState&) const = default;
};

class Writer {
  public:
    explicit Writer(const QTextDocument& doc) : m_doc(doc) {}
    QByteArray run();

  private:
    void collectTables();
    int fontIndex(const QString& family);
    int colorIndex(const QBrush& brush);
    CharState charState(const QTextCharFormat& f);
    ParaState paraState(const QTextBlock& b) const;
    void writeHeader();
    void writeParagraphStart(const QTextBlock& b, const ParaState& p, bool changed);
    void writeListText(const QTextBlock& b, int style);
    void writeCharChanges(const CharState& s);
    void word(const char* w);
    void word(const char* w, int n);
    void text(QStringView s);

    const QTextDocument& m_doc;
    QByteArray m_out;
    // Set after a control word: the next plain character must be preceded by a space so it is not
    // read as part of the word or its number.
    bool m_needDelimiter = false;
    QString m_defaultFamily;
    int m_defaultSize = 24;
    QList<QString> m_fonts;
    QHash<QString, int> m_fontIndex;
    // Index of the appended Symbol font for bullets, -1 when no block is in a bulleted list.
    int m_symbolFont = -1;
    // Colour table entries in order of first use; a colour's table index is its position plus one,
    // because entry 0 is automatic.
    std::vector<QRgb> m_colors;
    QHash<QRgb, int> m_colorIndex;
    // The character state currently in effect in the output, which writeCharChanges compares
    // against.
    CharState m_written;
};

int Signed16(char16_t c) {
    return c > 32767 ? int(c) - 65536 : int(c);
}

void Writer::word(const char* w) {
    m_out += '\\';
    m_out += w;
    m_needDelimiter = true;
}

void Writer::word(const char* w, int n) {
    m_out += '\\';
    m_out += w;
    m_out += QByteArray::number(n);
    m_needDelimiter = true;
}

void Writer::text(QStringView s) {
    static const char kHex[] = "0123456789abcdef";
    for (const QChar qc : s) {
        const char16_t c = qc.unicode();
        if (c >= 0x20 && c < 0x80) {
            // An escaped character begins with a backslash, which ends any preceding control word,
            // so no space is needed.
            if (c == u'\\' || c == u'{' || c == u'}') {
                m_out += '\\';
            } else if (m_needDelimiter) {
                m_out += ' ';
            }
            m_needDelimiter = false;
            m_out += char(c);
            continue;
        }
        switch (c) {
        case u'\t':
            word("tab");
            continue;
        case 0x2028:
            word("line");
            continue;
        case 0x00A0:
            // Control symbols such as \~ end themselves, so no delimiter is owed after them.
            m_out += "\\~";
            m_needDelimiter = false;
            continue;
        case 0x00AD:
            m_out += "\\-";
            m_needDelimiter = false;
            continue;
        case 0x2011:
            m_out += "\\_";
            m_needDelimiter = false;
            continue;
        case QChar::ObjectReplacementCharacter:
            continue; // pictures are not written
        default:
            break;
        }
        const unsigned char b = c >= 0x80 ? UnicodeToCp1252(c) : 0;
        if (b) {
            m_out += "\\'";
            m_out += kHex[b >> 4];
            m_out += kHex[b & 15];
        } else {
            m_out += "\\u";
            m_out += QByteArray::number(Signed16(c));
            m_out += '?';
        }
        m_needDelimiter = false;
    }
}

// The first family registered, the document default, becomes font 0, matching \deff0 in the
// header.
int Writer::fontIndex(const QString& family) {
    auto it = m_fontIndex.constFind(family);
    if (it != m_fontIndex.constEnd()) return *it;
    m_fonts.append(family);
    m_fontIndex.insert(family, int(m_fonts.size() - 1));
    return int(m_fonts.size() - 1);
}

// Alpha is masked off, so colours that differ only in transparency share one entry; the first
// colour seen gets index 1.
int Writer::colorIndex(const QBrush& brush) {
    if (brush.style() == Qt::NoBrush) return 0;
    const QRgb rgb = brush.color().rgb() & 0xFFFFFF;
    auto it = m_colorIndex.constFind(rgb);
    if (it != m_colorIndex.constEnd()) return *it;
    m_colors.push_back(rgb);
    m_colorIndex.insert(rgb, int(m_colors.size()));
    return int(m_colors.size());
}

// Registers the format's font and colours as a side effect. Sizes become half-points, so 10.5 pt
// gives 21, and weights from DemiBold up count as bold.
CharState Writer::charState(const QTextCharFormat& f) {
    CharState s;
    const QStringList families = f.fontFamilies().toStringList();
    s.font = fontIndex(families.isEmpty() || families.first().isEmpty() ? m_defaultFamily : families.first());
    s.fs = f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0 ? qRound(f.fontPointSize() * 2)
                                                                              : m_defaultSize;
    s.bold = f.fontWeight() >= QFont::DemiBold;
    s.italic = f.fontItalic();
    s.underline = f.fontUnderline();
    s.strike = f.fontStrikeOut();
    // Colours are looked up only when the format sets them, so unset colours stay automatic and
    // add no table entries.
    s.fg = f.hasProperty(QTextFormat::ForegroundBrush) ? colorIndex(f.foreground()) : 0;
    s.bg = f.hasProperty(QTextFormat::BackgroundBrush) ? colorIndex(f.background()) : 0;
    return s;
}

ParaState Writer::paraState(const QTextBlock& b) const {
    const QTextBlockFormat f = b.blockFormat();
    ParaState p;
    // When several horizontal flags are set, centre wins over right and right over justify;
    // anything else stays left.
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter)
        p.align = 1;
    else if (a & Qt::AlignRight)
        p.align = 2;
    else if (a & Qt::AlignJustify)
        p.align = 3;
    p.li = PixelsToTwips(f.leftMargin());
    p.ri = PixelsToTwips(f.rightMargin());
    p.fi = PixelsToTwips(f.textIndent());
    p.sb = PixelsToTwips(f.topMargin());
    p.pageBefore = f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
    p.sa = PixelsToTwips(f.bottomMargin());
    // A proportional height becomes 240ths of a line with \slmult1, so 150 percent gives 360; 100
    // percent is left unset. A minimum height becomes positive twips and a fixed height negative
    // twips.
    switch (f.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        if (qRound(f.lineHeight()) != 100) {
            p.sl = qRound(f.lineHeight() * 2.4);
            p.slMult = true;
        }
        break;
    case QTextBlockFormat::MinimumHeight:
        p.sl = PixelsToTwips(f.lineHeight());
        break;
    case QTextBlockFormat::FixedHeight:
        p.sl = -PixelsToTwips(f.lineHeight());
        break;
    default:
        break;
    }
    if (const QTextList* list = b.textList()) p.list = list->format().style();
    return p;
}

// The default font is registered first so it gets index 0, and fragments are visited only to fill
// the tables. A non-positive default point size falls back to 24 half-points.
void Writer::collectTables() {
    m_defaultFamily = m_doc.defaultFont().family();
    const qreal size = m_doc.defaultFont().pointSizeF();
    m_defaultSize = size > 0 ? qRound(size * 2) : 24;
    fontIndex(m_defaultFamily);
    bool bullets = false;
    for (QTextBlock b = m_doc.begin(); b.isValid(); b = b.next()) {
        if (const QTextList* list = b.textList())
            bullets |= list->format().style() == QTextListFormat::ListDisc ||
                       list->format().style() == QTextListFormat::ListCircle ||
                       list->format().style() == QTextListFormat::ListSquare;
        for (auto it = b.begin(); !it.atEnd(); ++it)
            charState(it.fragment().charFormat());
    }
    // Symbol is appended last and is not entered in m_fontIndex, so fontIndex never hands out its
    // number for text.
    if (bullets) {
        m_symbolFont = int(m_fonts.size());
        m_fonts.append(QStringLiteral("Symbol"));
    }
}

// The group opened here is closed at the end of run; the colour table starts with an empty
// automatic entry.
void Writer::writeHeader() {
    m_out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl";
    for (int i = 0; i < m_fonts.size(); ++i) {
        m_out += "{\\f" + QByteArray::number(i) +
                 (i == m_symbolFont ? "\\fnil\\fcharset2 " : "\\fnil\\fcharset0 ");
        m_needDelimiter = false;
        text(m_fonts[i]);
        m_out += ";}";
    }
    m_out += "}\r\n{\\colortbl ;";
    for (QRgb c : m_colors)
        m_out += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) +
                 "\\blue" + QByteArray::number(qBlue(c)) + ';';
    m_out += "}\r\n{\\*\\generator Tamsel DUZU " TAMSEL_VERSION ";}\\viewkind4\\uc1";
    m_needDelimiter = true;
}

// Writes the visible label: the bullet in the Symbol font, or the item's number text from
// QTextList, followed by a tab.
void Writer::writeListText(const QTextBlock& b, int style) {
    if (style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
        style == QTextListFormat::ListSquare) {
        m_out += "{\\pntext\\f" + QByteArray::number(m_symbolFont) + "\\'B7\\tab}";
    } else {
        m_out += "{\\pntext\\f0 ";
        m_needDelimiter = false;
        text(b.textList()->itemText(b));
        m_out += "\\tab}";
    }
    m_needDelimiter = false;
}

// When the properties equal the previous block's, they carry over without \pard, but each item
// still gets its own label. Otherwise \pard resets to defaults and only non-zero values follow it.
void Writer::writeParagraphStart(const QTextBlock& b, const ParaState& p, bool changed) {
    if (!changed) {
        if (p.list) writeListText(b, p.list);
        return;
    }
    word("pard");
    if (p.list) {
        writeListText(b, p.list);
        if (p.list == QTextListFormat::ListDisc || p.list == QTextListFormat::ListCircle ||
            p.list == QTextListFormat::ListSquare) {
            m_out +=
                "{\\*\\pn\\pnlvlblt\\pnf" + QByteArray::number(m_symbolFont) + "\\pnindent0{\\pntxtb\\'B7}}";
        } else {
            const char* kind = "pndec";
            switch (p.list) {
            case QTextListFormat::ListLowerAlpha:
                kind = "pnlcltr";
                break;
            case QTextListFormat::ListUpperAlpha:
                kind = "pnucltr";
                break;
            case QTextListFormat::ListLowerRoman:
                kind = "pnlcrm";
                break;
            case QTextListFormat::ListUpperRoman:
                kind = "pnucrm";
                break;
            default:
                break;
            }
            // Every numbered list starts at 1 with a period after the number; styles not named
            // above use decimal.
            m_out += "{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\" + QByteArray(kind) + "{\\pntxta.}}";
        }
        m_needDelimiter = false;
    }
    if (p.fi) word("fi", p.fi);
    if (p.li) word("li", p.li);
    if (p.ri) word("ri", p.ri);
    if (p.sb) word("sb", p.sb);
    if (p.sa) word("sa", p.sa);
    if (p.sl) {
        word("sl", p.sl);
        word("slmult", p.slMult ? 1 : 0);
    }
    static const char* const kAlign[] = {nullptr, "qc", "qr", "qj"};
    // align is only ever 0 to 3 and 0 is skipped, so the null entry never reaches word.
    if (p.align) word(kAlign[p.align]);
    if (p.pageBefore) word("pagebb");
}

void Writer::writeCharChanges(const CharState& s) {
    CharState& w = m_written;
    if (s.font != w.font) word("f", s.font);
    if (s.fs != w.fs) word("fs", s.fs);
    if (s.bold != w.bold) s.bold ? word("b") : word("b", 0);
    if (s.italic != w.italic) s.italic ? word("i") : word("i", 0);
    if (s.underline != w.underline) s.underline ? word("ul") : word("ulnone");
    if (s.strike != w.strike) s.strike ? word("strike") : word("strike", 0);
    if (s.fg != w.fg) word("cf", s.fg);
    if (s.bg != w.bg) word("highlight", s.bg);
    w = s;
}

QByteArray Writer::run() {
    collectTables();
    m_out.reserve(m_doc.characterCount() + m_doc.characterCount() / 4 + 1024);
    writeHeader();
    std::optional<ParaState> previous;
    for (QTextBlock b = m_doc.begin(); b.isValid(); b = b.next()) {
        const ParaState p = paraState(b);
        // previous is empty for the first block, so that block always writes \pard.
        writeParagraphStart(b, p, !previous || !(*previous == p));
        previous = p;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            writeCharChanges(charState(fragment.charFormat()));
            text(fragment.text());
        }
        // A block without fragments, before any text has been written, leaves fs at -1; the
        // block's char format then supplies the font and size.
        if (m_written.fs < 0) writeCharChanges(charState(b.charFormat())); // an empty first paragraph
        m_out += "\\par\r\n";
        m_needDelimiter = false;
    }
    m_out += "}\r\n";
    return m_out;
}

} // namespace

QByteArray RtfWriter::write(const QTextDocument& document) {
    return Writer(document).run();
}

bool RtfWriter::write(const QTextDocument& document, QIODevice& device) {
    // A device that is already open is used in its current mode; otherwise it is opened
    // write-only.
    if (!device.isOpen() && !device.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = write(document);
    // A short write counts as failure, the same as an error.
    return device.write(bytes) == bytes.size();
}

// Each separator becomes exactly one \n, so the length and positions match the raw text.
QString RtfWriter::plainText(const QTextDocument& document) {
    QString text = document.toRawText();
    char16_t* p = reinterpret_cast<char16_t*>(text.data());
    for (const char16_t* end = p + text.size(); p != end; ++p) {
        switch (*p) {
        case 0x2029: // paragraph separator
        case 0x2028: // line break inside a paragraph
        case 0xFDD0: // frame boundaries (tables)
        case 0xFDD1:
            *p = u'\n';
            break;
        default:
            break;
        }
    }
    return text;
}

QByteArray RtfWriter::writePlainText(const QTextDocument& document) {
    QString text = plainText(document);
    // Every \n becomes CR LF; the UTF-8 output has no byte order mark.
    text.replace(u'\n', QLatin1String("\r\n"));
    return text.toUtf8();
}

} // namespace tamsel
