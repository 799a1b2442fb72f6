#include "richtext/RtfReader.h"

#include "richtext/RtfCodePages.h"
#include "richtext/RtfDocumentBuilder.h"
#include "richtext/RtfKeywords.h"
#include "richtext/RtfTokenizer.h"
#include "richtext/RtfUnits.h"

#include <QColor>
#include <QHash>
#include <QIODevice>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <vector>

namespace tamsel {

using namespace rtf;

namespace {

// What the current group's text feeds: the document (Text), nothing (Skip), or one of the tables.
// controlWord, text and hexByte branch on it.
enum class Dest : quint8 {
    Text,
    Skip,
    FontTable,
    ColorTable,
    ListTable,
    List,
    ListLevel,
    ListOverrideTable,
    Pn,
    Upr
};

// Copied from the enclosing group on each '{' and popped on '}', so formatting set inside a group
// ends with it.
struct State {
    CharProps chr;
    ParaProps para;
    Dest dest = Dest::Text;
    bool destOwner = false; // this group started the destination
    bool uprChild = false;  // a group directly inside \upr: skipped unless it is \ud
    bool starred = false;   // "\*" seen, the next control word decides
    int uc = 1;
    // Code page of this group's text bytes, derived from its font by setFont or
    // documentCodePageChanged.
    int cp = 1252;
};

// One font-table entry. rawName collects the name's bytes until the ';' that ends it, and
// decodeFontName turns them into name in the font's code page. After named is set, further text
// for the entry is ignored; charset and cpg stay -1 until given.
struct FontEntry {
    QByteArray rawName;
    QString name;
    int charset = -1;
    int cpg = -1;
    bool named = false;
};

// Groups deeper than this are not pushed. m_overflow counts them so their closing braces are
// matched without popping real groups.
constexpr int kMaxDepth = 500;
constexpr int kMaxTwips = 31680; // 22 inches, the widest page RTF writers allow

// Bounds to [lo, kMaxTwips]; spacing before and after passes lo = 0 so it is never negative.
// Example: \li-40000 gives -31680.
int ClampTwips(int v, int lo = -kMaxTwips) {
    return qBound(lo, v, kMaxTwips);
}

// Maps a \levelnfc number to a QTextListFormat style. 255 gives 0, meaning no list style, and any
// number not listed falls back to decimal.
int ListStyleForNfc(int nfc) {
    switch (nfc) {
    case 0:
        return QTextListFormat::ListDecimal;
    case 1:
        return QTextListFormat::ListUpperRoman;
    case 2:
        return QTextListFormat::ListLowerRoman;
    case 3:
        return QTextListFormat::ListUpperAlpha;
    case 4:
        return QTextListFormat::ListLowerAlpha;
    case 23:
        return QTextListFormat::ListDisc;
    case 255:
        return 0;
    default:
        return QTextListFormat::ListDecimal;
    }
}

// Only the exact bytes "{\rtf" at the start count; a leading byte-order mark or whitespace makes
// the data plain text.
bool IsRtfPrefix(QByteArrayView data) {
    return data.startsWith("{\\rtf");
}

// One Parser reads one input: m_done and m_finished are never reset, so run is called once.
class Parser {
  public:
    Parser(QTextCursor& cursor, bool wholeDocument) : m_out(cursor, wholeDocument) {}
    void run(QByteArrayView data);

  private:
    State& top() { return m_stack.back(); }
    void pushGroup();
    void popGroup();
    void controlWord(const Token& t);
    void controlSymbol(char c);
    void destinationKeyword(Dest dest);
    void text(QByteArrayView bytes);
    void hexByte(unsigned char b);
    void appendChar(char16_t c);
    void appendBytes(QByteArrayView bytes);
    void emitPendingCellTab();
    void endParagraph();
    void finish();
    void setFont(State& s, int font);
    // Recomputes every open group's code page, since a font without \cpg or a known charset falls
    // back to m_docCp.
    void documentCodePageChanged() {
        for (State& s : m_stack)
            s.cp = codePageOfFont(s.chr.font);
    }
    int codePageOfFont(int font);
    void finishFontName();
    void decodeFontName(FontEntry& font);
    int resolveListStyle(const ParaProps& p) const;

    DocumentBuilder m_out;
    std::vector<State> m_stack;
    int m_overflow = 0; // groups opened beyond kMaxDepth
    // Set by the first '{'. A '{' after the outermost group has closed ends the parse.
    bool m_started = false;
    bool m_done = false;
    // Guards finish, which both popGroup and run call.
    bool m_finished = false;
    int m_skip = 0; // bytes still to skip after \uN

    // Document code page from \ansi, \mac, \pc, \pca or \ansicpg.
    int m_docCp = 1252;
    // Default font from \deff; -1 until seen.
    int m_deff = -1;
    QHash<int, FontEntry> m_fonts;
    int m_curFont = -1;
    // Colour components of the entry being read. m_colorSet tells an entry with any component from
    // an empty one, which becomes an invalid QColor.
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorSet = false;

    // List tables: \listid → level formats; \ls → \listid.
    QHash<int, QList<int>> m_listLevels;
    QHash<int, int> m_listOverrides;
    // Level formats of the \list being read, one per closed \listlevel, in order.
    QList<int> m_curLevels;
    int m_curListId = 0;
    int m_curNfc = 0;
    // The \listid most recently seen in the override table, bound to each following \ls.
    int m_overrideListId = 0;
    // The \pn group being read.
    int m_pnStyle = 0;
    bool m_pnNumbered = false;
    bool m_pnBullet = false;
    bool m_pnCont = false;

    // Set by \cell. The tab is written only when more text follows in the row, and a paragraph end
    // drops it.
    bool m_pendingCellTab = false;
};

void Parser::run(QByteArrayView data) {
    Tokenizer tokens(data);
    m_stack.reserve(64);
    while (!m_done) {
        const Token t = tokens.next();
        if (t.type == Token::End) break;
        if (m_skip > 0) {
            switch (t.type) {
            case Token::GroupStart:
            case Token::GroupEnd:
                m_skip = 0;
                break;
            case Token::Text: {
                const qsizetype n = qMin<qsizetype>(m_skip, t.text.size());
                m_skip -= int(n);
                if (n < t.text.size()) text(t.text.sliced(n));
                continue;
            }
            default:
                --m_skip;
                continue;
            }
        }
        switch (t.type) {
        case Token::GroupStart:
            pushGroup();
            break;
        case Token::GroupEnd:
            popGroup();
            break;
        case Token::ControlWord:
            // Tokens before the first '{' are dropped.
            if (!m_stack.empty()) controlWord(t);
            break;
        case Token::ControlSymbol:
            if (!m_stack.empty()) controlSymbol(t.text[0]);
            break;
        case Token::HexByte:
            if (!m_stack.empty()) hexByte(t.byte);
            break;
        case Token::Text:
            if (!m_stack.empty()) text(t.text);
            break;
        // \binN data is dropped.
        default:
            break;
        }
    }
    // Also reached for truncated input that lacks the closing brace; finish does nothing if that
    // brace already ran it.
    finish();
}

void Parser::pushGroup() {
    m_skip = 0;
    if (m_done) return;
    if (m_stack.empty()) {
        if (m_started) {
            m_done = true; // bytes after the document's closing brace
            return;
        }
        m_started = true;
        m_stack.emplace_back();
        return;
    }
    // Beyond kMaxDepth the group is not pushed: its contents take the deepest pushed group's
    // state, and popGroup consumes the matching '}' through m_overflow.
    if (int(m_stack.size()) >= kMaxDepth) {
        ++m_overflow;
        return;
    }
    // The child inherits everything except destOwner and starred, which belong to the parent's own
    // opening.
    State s = top();
    s.destOwner = false;
    s.starred = false;
    s.uprChild = s.dest == Dest::Upr;
    if (s.uprChild) s.dest = Dest::Skip;
    m_stack.push_back(s);
}

void Parser::popGroup() {
    m_skip = 0;
    if (m_overflow > 0) {
        --m_overflow;
        return;
    }
    if (m_stack.empty()) return;
    // The outermost group's '}' finishes the document and ends the parse; later bytes are ignored.
    if (m_stack.size() == 1) {
        finish(); // the document's closing brace
        m_stack.pop_back();
        m_done = true;
        return;
    }
    // Copied before pop_back, because the destination it closes is committed afterwards.
    const State closed = top();
    // Closing any group inside the font table completes the name being read, so a name without its
    // ';' still counts.
    if (closed.dest == Dest::FontTable) finishFontName();
    // Only the group that named the destination commits its data: a \listlevel group appends its
    // format, and a \list group stores its levels under its \listid.
    if (closed.destOwner) {
        switch (closed.dest) {
        case Dest::ListLevel:
            m_curLevels.append(m_curNfc);
            break;
        case Dest::List:
            m_listLevels.insert(m_curListId, m_curLevels);
            break;
        default:
            break;
        }
    }
    m_stack.pop_back();
    // A \pn group sets its parent's list style. A bullet wins; numbered levels take the
    // \pndec-style choice, or decimal when none is given; \pnlvlcont without a bullet gives 0.
    if (closed.destOwner && closed.dest == Dest::Pn) {
        int style = 0;
        if (m_pnBullet)
            style = QTextListFormat::ListDisc;
        else if (m_pnNumbered && !m_pnCont)
            style = m_pnStyle ? m_pnStyle : int(QTextListFormat::ListDecimal);
        top().para.list = style;
    }
    if (closed.destOwner && closed.dest == Dest::FontTable) {
        // The default font is known now; text before any \f uses it.
        for (State& s : m_stack)
            if (s.chr.font < 0) setFont(s, m_deff);
    }
}

// Inside a skipped group a destination word keeps the skip. Otherwise this group becomes the
// owner, so popGroup commits the destination's data when it closes.
void Parser::destinationKeyword(Dest dest) {
    State& s = top();
    if (s.dest == Dest::Skip) return;
    s.dest = dest;
    s.destOwner = true;
}

void Parser::controlSymbol(char c) {
    State& s = top();
    // \* marks the next control word. If that word is unknown or is no destination, the group is
    // skipped.
    if (c == '*') {
        s.starred = true;
        return;
    }
    // Outside body text, only the font table takes escaped braces and backslashes, as part of a
    // name; other symbols are dropped.
    if (s.dest != Dest::Text) {
        if (s.dest == Dest::FontTable && (c == '\\' || c == '{' || c == '}')) text(QByteArrayView(&c, 1));
        return;
    }
    switch (c) {
    case '\\':
    case '{':
    case '}':
        appendBytes(QByteArrayView(&c, 1));
        break;
    // \~, \- and \_ become a no-break space, a soft hyphen and a no-break hyphen; other symbols
    // add nothing.
    case '~':
        appendChar(0x00A0);
        break;
    case '-':
        appendChar(0x00AD);
        break;
    case '_':
        appendChar(0x2011);
        break;
    default:
        break;
    }
}

void Parser::controlWord(const Token& t) {
    State& s = top();
    const KeywordInfo* it = LookupKeyword(t.text);
    // Read and cleared first, so \* affects only the word right after it.
    const bool starred = s.starred;
    s.starred = false;
    if (!it) {
        // An unknown destination after "\*" is skipped whole; so are all underline kinds but
        // two, which are read as plain underline.
        if (starred)
            s.dest = Dest::Skip;
        else if (s.dest == Dest::Text && t.text.startsWith("ul") && t.text != "ulc") {
            top().chr.underline = !t.hasParam || t.param != 0;
        }
        return;
    }
    const Kw kw = it->kw;
    const int p = t.param;
    // Kw values up to Ud are the destinations listed first in the enum; this comparison depends on
    // that order.
    if (starred && kw > Kw::Ud) {
        s.dest = Dest::Skip; // "\*" before a word that is no destination: a group we cannot read
        return;
    }
    if (s.dest == Dest::Skip) {
        if (kw == Kw::Ud && s.uprChild) {
            s.dest = Dest::Text;
            s.uprChild = false;
        }
        return;
    }
    switch (kw) {
    case Kw::SkipDest:
        s.dest = Dest::Skip;
        return;
    case Kw::FontTable:
        destinationKeyword(Dest::FontTable);
        return;
    case Kw::ColorTable:
        destinationKeyword(Dest::ColorTable);
        // A new colour table starts with no pending components.
        m_colorSet = false;
        m_red = m_green = m_blue = 0;
        return;
    case Kw::ListTable:
        destinationKeyword(Dest::ListTable);
        return;
    // \list counts only directly in the list table, and \listlevel only in a \list; elsewhere they
    // are ignored.
    case Kw::List:
        if (s.dest == Dest::ListTable) {
            destinationKeyword(Dest::List);
            m_curLevels.clear();
            m_curListId = 0;
        }
        return;
    case Kw::ListLevel:
        if (s.dest == Dest::List) {
            destinationKeyword(Dest::ListLevel);
            m_curNfc = 0;
        }
        return;
    case Kw::ListOverrideTable:
        destinationKeyword(Dest::ListOverrideTable);
        return;
    case Kw::Pn:
        destinationKeyword(Dest::Pn);
        m_pnStyle = 0;
        m_pnBullet = m_pnNumbered = m_pnCont = false;
        return;
    case Kw::Upr:
        destinationKeyword(Dest::Upr);
        return;
    case Kw::Uc:
        s.uc = qBound(0, t.hasParam ? p : 1, 255);
        return;
    case Kw::U: {
        const int v = p < 0 ? p + 65536 : p;
        if (s.dest == Dest::Text) {
            // The value is cut to 16 bits and appended as one UTF-16 code unit.
            appendChar(char16_t(v & 0xFFFF));
        } else if (s.dest == Dest::FontTable && m_fonts.contains(m_curFont) && !m_fonts[m_curFont].named) {
            decodeFontName(m_fonts[m_curFont]);
            m_fonts[m_curFont].name += QChar(char16_t(v & 0xFFFF));
        }
        m_skip = s.uc;
        return;
    }
    case Kw::Ansi:
        m_docCp = 1252;
        documentCodePageChanged();
        return;
    case Kw::Mac:
        m_docCp = 10000;
        documentCodePageChanged();
        return;
    case Kw::Pc:
        m_docCp = 437;
        documentCodePageChanged();
        return;
    case Kw::Pca:
        m_docCp = 850;
        documentCodePageChanged();
        return;
    // \ansicpg0 or a negative number keeps the current code page.
    case Kw::AnsiCpg:
        if (p > 0) m_docCp = p;
        documentCodePageChanged();
        return;
    case Kw::Deff:
        m_deff = p;
        return;
    default:
        break;
    }

    // Words whose meaning depends on the destination: table entries, list definitions and \pn
    // properties. Other non-text destinations ignore them.
    switch (s.dest) {
    case Dest::FontTable:
        switch (kw) {
        case Kw::F:
            // A new \f completes the previous entry's name and starts a blank entry; a repeated
            // number replaces the earlier entry.
            finishFontName();
            m_curFont = p;
            m_fonts[p] = FontEntry();
            break;
        case Kw::FCharset:
            if (m_fonts.contains(m_curFont)) m_fonts[m_curFont].charset = p;
            break;
        case Kw::Cpg:
            if (m_fonts.contains(m_curFont)) m_fonts[m_curFont].cpg = p;
            break;
        default:
            break;
        }
        return;
    case Dest::ColorTable:
        switch (kw) {
        case Kw::Red:
            // Each component is bounded to 0..255 and marks the entry as having a colour.
            m_red = qBound(0, p, 255), m_colorSet = true;
            break;
        case Kw::Green:
            m_green = qBound(0, p, 255), m_colorSet = true;
            break;
        case Kw::Blue:
            m_blue = qBound(0, p, 255), m_colorSet = true;
            break;
        default:
            break;
        }
        return;
    case Dest::List:
    case Dest::ListLevel:
        // \listid counts only directly in a \list group, and \levelnfc only in a \listlevel.
        if (kw == Kw::ListId && s.dest == Dest::List) m_curListId = p;
        if (kw == Kw::LevelNfc && s.dest == Dest::ListLevel) m_curNfc = p;
        return;
    case Dest::ListOverrideTable:
        if (kw == Kw::ListId) m_overrideListId = p;
        // Each \ls binds to the \listid read before it in the override table.
        if (kw == Kw::Ls) m_listOverrides.insert(p, m_overrideListId);
        return;
    case Dest::Pn:
        switch (kw) {
        case Kw::PnLvlBlt:
            m_pnBullet = true;
            break;
        case Kw::PnLvlBody:
        case Kw::PnLvl:
            m_pnNumbered = true;
            break;
        case Kw::PnLvlCont:
            m_pnCont = true;
            break;
        case Kw::PnDec:
            m_pnStyle = QTextListFormat::ListDecimal;
            break;
        case Kw::PnUcLtr:
            m_pnStyle = QTextListFormat::ListUpperAlpha;
            break;
        case Kw::PnLcLtr:
            m_pnStyle = QTextListFormat::ListLowerAlpha;
            break;
        case Kw::PnUcRm:
            m_pnStyle = QTextListFormat::ListUpperRoman;
            break;
        case Kw::PnLcRm:
            m_pnStyle = QTextListFormat::ListLowerRoman;
            break;
        default:
            break;
        }
        return;
    case Dest::Text:
        break;
    default:
        return;
    }

    // Character properties change the run: finish the text read so far first.
    ParaProps& para = s.para;
    switch (kw) {
    case Kw::Plain:
        // \plain resets character formatting and returns to the default font, recomputing the code
        // page.
        top().chr = CharProps();
        setFont(top(), m_deff);
        break;
    case Kw::F:
        setFont(top(), p);
        break;
    case Kw::Fs:
        // Half-points: \fs without a number means 24; other values are bounded to 2..3276.
        top().chr.fs = t.hasParam ? qBound(2, p, 3276) : 24;
        break;
    case Kw::B:
        top().chr.bold = !t.hasParam || p != 0;
        break;
    case Kw::I:
        top().chr.italic = !t.hasParam || p != 0;
        break;
    case Kw::Ul:
        top().chr.underline = !t.hasParam || p != 0;
        break;
    case Kw::UlNone:
        top().chr.underline = false;
        break;
    case Kw::Strike:
        top().chr.strike = !t.hasParam || p != 0;
        break;
    case Kw::Cf:
        top().chr.fg = p;
        break;
    case Kw::Cb:
    case Kw::Highlight:
        top().chr.bg = p;
        break;
    // \pard resets the paragraph properties of the current group only.
    case Kw::Pard:
        para = ParaProps();
        break;
    case Kw::Par:
    // \row ends a paragraph like \par, which also drops the tab after a row's last cell.
    case Kw::Row:
        endParagraph();
        break;
    case Kw::Cell:
        // A second \cell in a row writes the first cell's tab, so empty cells still get
        // separators.
        emitPendingCellTab();
        m_pendingCellTab = true;
        break;
    case Kw::Ql:
        para.align = 0;
        break;
    case Kw::Qc:
        para.align = 1;
        break;
    case Kw::PageBb:
        para.pageBefore = !t.hasParam || p != 0;
        break;
    case Kw::Qr:
        para.align = 2;
        break;
    case Kw::Qj:
        para.align = 3;
        break;
    case Kw::Fi:
        para.fi = ClampTwips(p);
        break;
    case Kw::Li:
        para.li = ClampTwips(p);
        break;
    case Kw::Ri:
        para.ri = ClampTwips(p);
        break;
    case Kw::Sb:
        para.sb = ClampTwips(p, 0);
        break;
    case Kw::Sa:
        para.sa = ClampTwips(p, 0);
        break;
    case Kw::Sl:
        para.sl = ClampTwips(p);
        break;
    case Kw::SlMult:
        para.slMult = !t.hasParam || p != 0;
        break;
    case Kw::OutlineLevel:
        // Levels 0 to 8 are headings; 9 is body text.
        para.heading = t.hasParam && p >= 0 && p < 9 ? p + 1 : 0;
        break;
    case Kw::Ls:
        para.ls = p;
        // \ls0 also clears a style set by \pn.
        if (para.ls == 0) para.list = 0;
        break;
    case Kw::Ilvl:
        // Levels are bounded to 0..8, the highest index resolveListStyle may request.
        para.ilvl = qBound(0, p, 8);
        break;
    case Kw::Char:
        // Named characters such as \tab use the code unit from the keyword table.
        appendChar(it->ch);
        break;
    default:
        break;
    }
}

void Parser::text(QByteArrayView bytes) {
    State& s = top();
    switch (s.dest) {
    case Dest::Text:
        appendBytes(bytes);
        break;
    case Dest::FontTable:
        if (m_fonts.contains(m_curFont)) {
            FontEntry& f = m_fonts[m_curFont];
            // Once the ';' has been seen, further text of the entry is dropped.
            if (f.named) break;
            const qsizetype semi = bytes.indexOf(';');
            // Example: "Arial;" appends "Arial" and completes the name; "Ar" then "ial;" in
            // separate tokens join the same way.
            f.rawName += semi < 0 ? bytes : bytes.first(semi);
            if (semi >= 0) finishFontName();
        }
        break;
    case Dest::ColorTable:
        // Every ';' ends one entry; with no \red, \green or \blue since the previous one, the
        // entry becomes an invalid QColor.
        for (char c : bytes) {
            if (c != ';') continue;
            m_out.colors.push_back(m_colorSet ? QColor(m_red, m_green, m_blue) : QColor());
            m_colorSet = false;
            m_red = m_green = m_blue = 0;
            if (m_out.colors.size() > 10000) break;
        }
        break;
    default:
        break;
    }
}

void Parser::hexByte(unsigned char b) {
    const char c = char(b);
    // \'hh bytes go to the text in the group's code page, or into a font name; in other
    // destinations they are dropped.
    if (top().dest == Dest::Text)
        appendBytes(QByteArrayView(&c, 1));
    else if (top().dest == Dest::FontTable)
        text(QByteArrayView(&c, 1));
}

// Moves the bytes of the font name read so far into its text.
void Parser::decodeFontName(FontEntry& font) {
    // \cpg takes precedence over \fcharset; a symbol or unknown code page decodes the bytes as
    // 1252.
    const int cp = font.cpg > 0 ? font.cpg : CodePageForCharset(font.charset, m_docCp);
    DecodeAppend(font.name, font.rawName, cp == kSymbolCodePage || cp < 0 ? 1252 : cp);
    font.rawName.clear();
}

void Parser::finishFontName() {
    auto it = m_fonts.find(m_curFont);
    // A name completes once; later semicolons or group ends leave it as it is.
    if (it == m_fonts.end() || it->named) return;
    it->named = true;
    decodeFontName(*it);
    it->name = it->name.trimmed();
    // The trimmed name goes to the builder under its font number.
    m_out.fontNames.insert(it.key(), it->name);
}

// Falls back to the document code page when the font is unknown, has no charset, or its charset
// has no code page; \cpg takes precedence.
int Parser::codePageOfFont(int font) {
    auto it = m_fonts.constFind(font);
    if (it == m_fonts.constEnd()) return m_docCp;
    if (it->cpg > 0) return it->cpg;
    if (it->charset < 0) return m_docCp;
    const int cp = CodePageForCharset(it->charset, m_docCp);
    if (cp == kSymbolCodePage && !IsSymbolFontName(it->name)) return 1252; // mislabelled by old programs
    return cp < 0 ? m_docCp : cp;
}

void Parser::setFont(State& s, int font) {
    s.chr.font = font;
    s.cp = codePageOfFont(font);
}

void Parser::appendChar(char16_t c) {
    const State& s = top();
    // Only body text receives characters.
    if (s.dest != Dest::Text) return;
    // A pending cell tab goes first, so it sits between the cells' text.
    emitPendingCellTab();
    m_out.appendChar(s.chr, c);
}

void Parser::appendBytes(QByteArrayView bytes) {
    emitPendingCellTab();
    // Bytes are passed raw, with the group's code page, for the builder to decode.
    m_out.appendBytes(top().chr, top().cp, bytes);
}

// A tab between table cells; none after the last cell of a row.
void Parser::emitPendingCellTab() {
    if (!m_pendingCellTab) return;
    m_pendingCellTab = false;
    m_out.appendChar(top().chr, u'\t');
}

void Parser::endParagraph() {
    m_pendingCellTab = false;
    // The list style is resolved at the paragraph's end, so \ls or \pn anywhere in the paragraph
    // counts.
    m_out.endParagraph(top().para, resolveListStyle(top().para), top().chr);
}

// A style from \pn wins; otherwise \ls leads through the override table to its list's level
// formats, and an \ls with no override or no levels still gets a bullet. Example: \ls2\ilvl3 for a
// list with two levels uses its last level, index 1.
int Parser::resolveListStyle(const ParaProps& p) const {
    if (p.list != 0) return p.list;
    if (p.ls <= 0) return 0;
    const auto over = m_listOverrides.constFind(p.ls);
    if (over == m_listOverrides.constEnd()) return QTextListFormat::ListDisc;
    const auto levels = m_listLevels.constFind(*over);
    if (levels == m_listLevels.constEnd() || levels->isEmpty()) return QTextListFormat::ListDisc;
    return ListStyleForNfc(levels->value(qMin(p.ilvl, int(levels->size()) - 1)));
}

void Parser::finish() {
    if (m_stack.empty() || m_finished) return;
    m_finished = true;
    // Hands over the remaining paragraph with the innermost open group's properties; for truncated
    // input these are the deepest group's.
    m_out.finish(top().para, resolveListStyle(top().para));
}

} // namespace

bool RtfReader::isRtf(QByteArrayView data) {
    return IsRtfPrefix(data);
}

QString RtfReader::decodePlainText(QByteArrayView data) {
    QString text;
    // Editors on Windows save "Unicode" text as UTF-16 with a byte-order mark.
    const bool utf16le = data.startsWith("\xFF\xFE"), utf16be = data.startsWith("\xFE\xFF");
    if (utf16le || utf16be) {
        QStringDecoder utf16(utf16le ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        // The byte-order mark is dropped before decoding.
        text = utf16(data.sliced(2));
    } else {
        // Stateless, so hasError reports invalid bytes in this one call; on any error the whole
        // text is decoded again as 1252.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8(data);
        if (utf8.hasError()) {
            text.clear();
            DecodeAppend(text, data, 1252);
        }
    }
    // CR LF is replaced first so it becomes one line end, not two.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

namespace {
void InsertPlainText(QTextCursor& cursor, QByteArrayView data) {
    QString text = RtfReader::decodePlainText(data);
    // Characters QTextDocument reserves for its frame structure.
    text.replace(QChar(0xFDD0), QChar(0xFFFD));
    text.replace(QChar(0xFDD1), QChar(0xFFFD));
    text.remove(QChar(0));
    cursor.insertText(text);
}
} // namespace

void RtfReader::insert(QTextCursor& cursor, QByteArrayView data) {
    cursor.beginEditBlock();
    // The selection is removed inside the edit block, so removal and insertion undo as one step.
    if (cursor.hasSelection()) cursor.removeSelectedText();
    if (IsRtfPrefix(data))
        Parser(cursor, false).run(data);
    else
        InsertPlainText(cursor, data);
    cursor.endEditBlock();
}

namespace {
void LoadDocument(QTextDocument& document, QByteArrayView data, bool rtf) {
    // Undo is switched off while clearing and filling, then restored to its earlier setting, so
    // the load leaves no undo history.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    if (rtf)
        Parser(cursor, true).run(data);
    else
        InsertPlainText(cursor, data);
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
}
} // namespace

void RtfReader::load(QTextDocument& document, QByteArrayView data) {
    LoadDocument(document, data, IsRtfPrefix(data));
}

void RtfReader::loadPlainText(QTextDocument& document, QByteArrayView data) {
    LoadDocument(document, data, false);
}

bool RtfReader::load(QTextDocument& document, QIODevice& device) {
    // A device that is already open is read as it is, from its current position.
    if (!device.isOpen() && !device.open(QIODevice::ReadOnly)) return false;
    const QByteArray data = device.readAll();
    // An empty result fails only when the device is not at its end, so an empty file loads as an
    // empty document.
    if (data.isEmpty() && !device.atEnd()) return false;
    load(document, data);
    return true;
}

} // namespace tamsel
