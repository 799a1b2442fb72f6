/*
 * Turns RTF bytes into QTextDocument content through a QTextCursor, either as the whole document
 * or inserted at a cursor; bytes that are not RTF are decoded as plain text. Tokenizer tokens feed
 * Parser, which keeps one State per open group, copied on "{" and dropped on "}". Font, colour and
 * list tables are read into Parser members as their destinations pass, and later text looks them
 * up by number. Text gathers in a run with one set of character properties and is inserted when
 * those properties change or a paragraph ends, while paragraph breaks wait until more content
 * follows. Each load or insert is one edit block.
 */
#include "platform/RtfReader.h"

#include "platform/RtfCodePages.h"
#include "platform/RtfTokenizer.h"
#include "platform/RtfUnits.h"

#include <QColor>
#include <QHash>
#include <QIODevice>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tamsel {

using namespace rtf;

namespace {

// Control words the reader acts on. Everything else is ignored (its text is still read,
// unless it stands in a skipped destination).
enum class Kw {
    // destinations
    FontTable,
    ColorTable,
    SkipDest,
    ListTable,
    List,
    ListLevel,
    ListOverrideTable,
    Pn,
    Upr,
    Ud,
    // document
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCpg,
    Deff,
    Uc,
    U,
    // fonts and colour tables
    F,
    FCharset,
    Cpg,
    Red,
    Green,
    Blue,
    // character formatting
    Plain,
    Fs,
    B,
    I,
    Ul,
    UlNone,
    Strike,
    Cf,
    Cb,
    Highlight,
    // paragraphs
    Pard,
    Par,
    Ql,
    Qc,
    Qr,
    Qj,
    Fi,
    Li,
    Ri,
    Sb,
    Sa,
    Sl,
    SlMult,
    Cell,
    Row,
    // lists
    Ls,
    Ilvl,
    ListId,
    LevelNfc,
    PnLvlBlt,
    PnLvlBody,
    PnLvlCont,
    PnLvl,
    PnDec,
    PnUcLtr,
    PnLcLtr,
    PnUcRm,
    PnLcRm,
    // characters
    Char,
};

// ch holds the character that a Kw::Char word stands for.
struct KwInfo {
    Kw kw;
    char16_t ch = 0; // Kw::Char
};

// Built once on first use; the keys view string literals, which live for the whole program.
// Several words share one Kw: \sect and \page end a paragraph like \par, and \nestcell acts as
// \cell.
const std::unordered_map<std::string_view, KwInfo>& Keywords() {
    static const std::unordered_map<std::string_view, KwInfo> map = [] {
        std::unordered_map<std::string_view, KwInfo> m = {
            {"fonttbl", {Kw::FontTable}},
            {"colortbl", {Kw::ColorTable}},
            {"listtable", {Kw::ListTable}},
            {"list", {Kw::List}},
            {"listlevel", {Kw::ListLevel}},
            {"listoverridetable", {Kw::ListOverrideTable}},
            {"pn", {Kw::Pn}},
            {"upr", {Kw::Upr}},
            {"ud", {Kw::Ud}},
            {"ansi", {Kw::Ansi}},
            {"mac", {Kw::Mac}},
            {"pc", {Kw::Pc}},
            {"pca", {Kw::Pca}},
            {"ansicpg", {Kw::AnsiCpg}},
            {"deff", {Kw::Deff}},
            {"uc", {Kw::Uc}},
            {"u", {Kw::U}},
            {"f", {Kw::F}},
            {"fcharset", {Kw::FCharset}},
            {"cpg", {Kw::Cpg}},
            {"red", {Kw::Red}},
            {"green", {Kw::Green}},
            {"blue", {Kw::Blue}},
            {"plain", {Kw::Plain}},
            {"fs", {Kw::Fs}},
            {"b", {Kw::B}},
            {"i", {Kw::I}},
            {"ul", {Kw::Ul}},
            {"ulnone", {Kw::UlNone}},
            {"strike", {Kw::Strike}},
            {"striked", {Kw::Strike}},
            {"cf", {Kw::Cf}},
            {"cb", {Kw::Cb}},
            {"chcbpat", {Kw::Cb}},
            {"highlight", {Kw::Highlight}},
            {"pard", {Kw::Pard}},
            {"par", {Kw::Par}},
            {"sect", {Kw::Par}},
            {"page", {Kw::Par}},
            {"ql", {Kw::Ql}},
            {"qc", {Kw::Qc}},
            {"qr", {Kw::Qr}},
            {"qj", {Kw::Qj}},
            {"qd", {Kw::Qj}},
            {"fi", {Kw::Fi}},
            {"li", {Kw::Li}},
            {"ri", {Kw::Ri}},
            {"sb", {Kw::Sb}},
            {"sa", {Kw::Sa}},
            {"sl", {Kw::Sl}},
            {"slmult", {Kw::SlMult}},
            {"cell", {Kw::Cell}},
            {"nestcell", {Kw::Cell}},
            {"row", {Kw::Row}},
            {"nestrow", {Kw::Row}},
            {"ls", {Kw::Ls}},
            {"ilvl", {Kw::Ilvl}},
            {"listid", {Kw::ListId}},
            {"levelnfc", {Kw::LevelNfc}},
            {"levelnfcn", {Kw::LevelNfc}},
            {"pnlvlblt", {Kw::PnLvlBlt}},
            {"pnlvlbody", {Kw::PnLvlBody}},
            {"pnlvlcont", {Kw::PnLvlCont}},
            {"pnlvl", {Kw::PnLvl}},
            {"pndec", {Kw::PnDec}},
            {"pnucltr", {Kw::PnUcLtr}},
            {"pnlcltr", {Kw::PnLcLtr}},
            {"pnucrm", {Kw::PnUcRm}},
            {"pnlcrm", {Kw::PnLcRm}},
            {"line", {Kw::Char, 0x2028}},
            {"tab", {Kw::Char, u'\t'}},
            {"emdash", {Kw::Char, 0x2014}},
            {"endash", {Kw::Char, 0x2013}},
            {"lquote", {Kw::Char, 0x2018}},
            {"rquote", {Kw::Char, 0x2019}},
            {"ldblquote", {Kw::Char, 0x201C}},
            {"rdblquote", {Kw::Char, 0x201D}},
            {"bullet", {Kw::Char, 0x2022}},
            {"emspace", {Kw::Char, 0x2003}},
            {"enspace", {Kw::Char, 0x2002}},
            {"qmspace", {Kw::Char, 0x2005}},
            {"zwj", {Kw::Char, 0x200D}},
            {"zwnj", {Kw::Char, 0x200C}},
            {"ltrmark", {Kw::Char, 0x200E}},
            {"rtlmark", {Kw::Char, 0x200F}},
        };
        // Destinations whose content is never text of the document.
        for (std::string_view d :
             {"stylesheet", "info",      "pict",      "object",       "header",     "headerl",
              "headerr",    "headerf",   "footer",    "footerl",      "footerr",    "footerf",
              "footnote",   "pntext",    "listtext",  "fldinst",      "xe",         "tc",
              "annotation", "atnid",     "atnauthor", "shp",          "nonshppict", "shpinst",
              "revtbl",     "rsidtbl",   "filetbl",   "template",     "pntxtb",     "pntxta",
              "txe",        "ftnsep",    "ftnsepc",   "aftnsep",      "aftnsepc",   "objdata",
              "result",     "bkmkstart", "bkmkend",   "comment",      "generator",  "fldtype",
              "datafield",  "xmlnstbl",  "themedata", "latentstyles", "pgdsctbl",   "listpicture",
              "userprops"})
            m.emplace(d, KwInfo{Kw::SkipDest});
        return m;
    }();
    return map;
}

// Where text and control words go: Text into the document, Skip nowhere, and the others into the
// tables and list state being read.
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

// The defaults are what \plain restores before the default font is applied; 24 half-points is 12
// points. Equality decides where a run ends and whether the cached format can be reused.
struct CharProps {
    int font = -1;
    int fs = 24; // half-points
    int fg = -1; // colour table index; -1 automatic
    int bg = -1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool operator==(const CharProps&) const = default;
};

// Reset by \pard. list comes from an old-style \pn group and wins over ls, which is looked up only
// when the paragraph ends, after the list tables are known.
struct ParaProps {
    int align = 0;                                      // 0 left, 1 centre, 2 right, 3 justified
    int fi = 0, li = 0, ri = 0, sb = 0, sa = 0, sl = 0; // twips
    bool slMult = false;
    int list = 0; // QTextListFormat::Style; 0 none
    int ls = 0;   // \ls number, resolved through the list tables at the paragraph's end
    int ilvl = 0;
};

// Copied from the parent on each "{" and dropped on "}", so formatting changed inside a group ends
// with that group.
struct State {
    CharProps chr;
    ParaProps para;
    Dest dest = Dest::Text;
    bool destOwner = false; // this group started the destination
    bool uprChild = false;  // a group directly inside \upr: skipped unless it is \ud
    bool starred = false;   // "\*" seen, the next control word decides
    int uc = 1;
    // The code page used for text bytes under the group's font; setFont and
    // documentCodePageChanged keep it in step.
    int cp = 1252;
};

// The name's bytes gather in rawName until ";" and are decoded once, since \fcharset or \cpg may
// come before them; named marks the entry as finished.
struct FontEntry {
    QByteArray rawName;
    QString name;
    int charset = -1;
    int cpg = -1;
    bool named = false;
};

// Groups beyond this depth are counted in m_overflow but get no State, so their control words
// change the deepest kept group.
constexpr int kMaxDepth = 500;
constexpr int kMaxTwips = 31680; // 22 inches, the widest page RTF writers allow

// Indents may be negative; space before and after passes lo = 0.
int ClampTwips(int v, int lo = -kMaxTwips) {
    return qBound(lo, v, kMaxTwips);
}

// Maps \levelnfc values to Qt list styles; 255 gives no list, and any value not listed here gives
// decimal.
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

// The check is case-sensitive and starts at byte 0, so leading whitespace or "{\RTF" makes the
// data plain text.
bool IsRtfPrefix(QByteArrayView data) {
    return data.startsWith("{\\rtf");
}

class Parser {
  public:
    // When inserting, text after the last paragraph break keeps the format of the paragraph the
    // cursor was in.
    Parser(QTextCursor& cursor, bool wholeDocument) : m_cursor(cursor), m_whole(wholeDocument) {
        m_tailBlockFormat = wholeDocument ? QTextBlockFormat() : cursor.blockFormat();
    }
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
    void flushBytes();
    void flushRun();
    void endParagraph();
    void insertPendingBlock();
    void applyParagraph(const ParaProps& para);
    void finish();
    void setFont(State& s, int font);
    // Fonts without their own code page follow the document's, so each open group's page is worked
    // out again after \ansi, \mac, \pc, \pca or \ansicpg.
    void documentCodePageChanged() {
        for (State& s : m_stack)
            s.cp = codePageOfFont(s.chr.font);
    }
    int codePageOfFont(int font);
    void finishFontName();
    const QTextCharFormat& charFormat(const CharProps& p);
    QTextBlockFormat blockFormat(const ParaProps& p) const;
    int resolveListStyle(const ParaProps& p) const;

    QTextCursor& m_cursor;
    const bool m_whole;
    QTextBlockFormat m_tailBlockFormat;
    std::vector<State> m_stack;
    int m_overflow = 0; // groups opened beyond kMaxDepth
    // Set once the outermost group is open; a second top-level group ends reading.
    bool m_started = false;
    bool m_done = false;
    // Guards finish(), which runs both at the closing brace and at the end of the input.
    bool m_finished = false;
    int m_skip = 0; // bytes still to skip after \uN

    int m_docCp = 1252;
    // Stays -1 until \deff; a font number without a table entry leaves the family unset.
    int m_deff = -1;
    QHash<int, FontEntry> m_fonts;
    int m_curFont = -1;
    std::vector<QColor> m_colors;
    // The components of the colour entry being read; m_colorSet tells apart an entry with no
    // component, which becomes an invalid colour meaning automatic.
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorSet = false;

    // List tables: \listid → level formats; \ls → \listid.
    QHash<int, QList<int>> m_listLevels;
    QHash<int, int> m_listOverrides;
    // The level formats of the \list being read, appended as each \listlevel group closes.
    QList<int> m_curLevels;
    int m_curListId = 0;
    int m_curNfc = 0;
    // The \listid of the current override, paired with each \ls that follows it.
    int m_overrideListId = 0;
    // The \pn group being read.
    int m_pnStyle = 0;
    bool m_pnNumbered = false;
    bool m_pnBullet = false;
    bool m_pnCont = false;

    // Pending text: decoded characters, then bytes still to decode in m_bytesCp.
    QString m_run;
    // The character properties under which the text in m_run and m_bytes was read.
    CharProps m_runProps;
    QByteArray m_bytes;
    int m_bytesCp = 1252;
    // Set when a \par has ended a paragraph but the next block is not inserted yet, so a closing
    // \par adds no empty paragraph at the end.
    bool m_pendingBlock = false;
    // Set when a \cell has passed; its tab is written only if more cell text follows.
    bool m_pendingCellTab = false;
    bool m_anyParagraph = false;

    CharProps m_fmtProps;
    QTextCharFormat m_fmt;
    // Marks the one-entry cache of charFormat as filled.
    bool m_fmtValid = false;

    QList<QTextList*> m_levelLists; // lists open in the current run of list paragraphs, by level
};

void Parser::run(QByteArrayView data) {
    Tokenizer tokens(data);
    m_stack.reserve(64);
    while (!m_done) {
        const Token t = tokens.next();
        // Input that ends early still reaches finish() below, so truncated RTF keeps the text read
        // so far.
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
            // Tokens before the first "{" have no State and are dropped.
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
        default:
            break;
        }
    }
    finish();
}

void Parser::pushGroup() {
    m_skip = 0;
    if (m_done) return;
    // The first "{" opens the document.
    if (m_stack.empty()) {
        if (m_started) {
            m_done = true; // bytes after the document's closing brace
            return;
        }
        m_started = true;
        m_stack.emplace_back();
        return;
    }
    // The group is counted instead of pushed so that each "}" can tell whether it closes a real
    // group.
    if (int(m_stack.size()) >= kMaxDepth) {
        ++m_overflow;
        return;
    }
    State s = top();
    s.destOwner = false;
    s.starred = false;
    s.uprChild = s.dest == Dest::Upr;
    if (s.uprChild) s.dest = Dest::Skip;
    m_stack.push_back(s);
}

void Parser::popGroup() {
    m_skip = 0;
    // The closing brace of an uncounted group pops nothing.
    if (m_overflow > 0) {
        --m_overflow;
        return;
    }
    if (m_stack.empty()) return;
    if (m_stack.size() == 1) {
        finish(); // the document's closing brace
        m_stack.pop_back();
        m_done = true;
        return;
    }
    const State closed = top();
    // Any group closing inside the font table finishes the current name, so a name written without
    // its ";" still ends with its group.
    if (closed.dest == Dest::FontTable) finishFontName();
    if (closed.destOwner) {
        switch (closed.dest) {
        case Dest::ListLevel:
            // A closing level group records its format, and a closing list group stores all its
            // levels under its \listid.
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
    // The \pn result goes to the enclosing group's paragraph properties after the pop, so it
    // outlives the \pn group. A bullet wins, then numbering unless the group is a continuation,
    // with decimal when no style word came.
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

// Inside a skipped group a destination word changes nothing; destOwner lets this group's "}"
// finish the table.
void Parser::destinationKeyword(Dest dest) {
    State& s = top();
    if (s.dest == Dest::Skip) return;
    s.dest = dest;
    s.destOwner = true;
}

void Parser::controlSymbol(char c) {
    State& s = top();
    // "\*" only marks the next control word, which decides whether the group is skipped.
    if (c == '*') {
        s.starred = true;
        return;
    }
    if (s.dest != Dest::Text) {
        // Escaped braces and backslashes belong to a font name; in other non-text destinations,
        // symbols are ignored.
        if (s.dest == Dest::FontTable && (c == '\\' || c == '{' || c == '}')) text(QByteArrayView(&c, 1));
        return;
    }
    switch (c) {
    case '\\':
    case '{':
    case '}':
        appendBytes(QByteArrayView(&c, 1));
        break;
    // \~, \- and \_ give a non-breaking space, an optional hyphen and a non-breaking hyphen.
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
    const auto& keywords = Keywords();
    const auto it = keywords.find(std::string_view(t.text.data(), size_t(t.text.size())));
    // starred is cleared at once so it applies only to this word.
    const bool starred = s.starred;
    s.starred = false;
    if (it == keywords.end()) {
        // An unknown destination after "\*" is skipped whole; so are all underline kinds but
        // two, which are read as plain underline.
        if (starred)
            s.dest = Dest::Skip;
        else if (s.dest == Dest::Text && t.text.startsWith("ul") && t.text != "ulc") {
            top().chr.underline = !t.hasParam || t.param != 0;
        }
        return;
    }
    const Kw kw = it->second.kw;
    const int p = t.param;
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
        m_colorSet = false;
        m_red = m_green = m_blue = 0;
        return;
    case Kw::ListTable:
        destinationKeyword(Dest::ListTable);
        return;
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
        // A missing parameter means 1, and values are kept within 0–255.
        s.uc = qBound(0, t.hasParam ? p : 1, 255);
        return;
    case Kw::U: {
        // RTF writes values above 32767 as negative 16-bit numbers, so -3913 becomes 61623. The
        // fallback skip is set even outside text, so the fallback bytes are dropped inside tables
        // too.
        const int v = p < 0 ? p + 65536 : p;
        if (s.dest == Dest::Text) appendChar(char16_t(v & 0xFFFF));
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
    case Kw::AnsiCpg:
        // \ansicpg0 or a negative value keeps the current page.
        if (p > 0) m_docCp = p;
        documentCodePageChanged();
        return;
    case Kw::Deff:
        // Only the number is kept here; it is applied when the font table closes and whenever
        // \plain appears.
        m_deff = p;
        return;
    default:
        break;
    }

    switch (s.dest) {
    case Dest::FontTable:
        switch (kw) {
        case Kw::F:
            finishFontName();
            m_curFont = p;
            // Each \f starts a fresh entry, and a repeated number replaces the earlier one.
            m_fonts[p] = FontEntry();
            break;
        case Kw::FCharset:
            // Charset and code page words that come before any \f have no entry and are dropped.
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
            // Components are clamped to 0–255, and any component word makes the entry an explicit
            // colour.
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
        // A \listid inside a level group is not the list's own, and \levelnfc counts only inside a
        // level.
        if (kw == Kw::ListId && s.dest == Dest::List) m_curListId = p;
        if (kw == Kw::LevelNfc && s.dest == Dest::ListLevel) m_curNfc = p;
        return;
    case Dest::ListOverrideTable:
        if (kw == Kw::ListId) m_overrideListId = p;
        // Each \ls maps to the \listid seen last in the override table.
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
    // Skip, Upr and ListTable destinations ignore formatting words.
    default:
        return;
    }

    // Character properties change the run: finish the text read so far first.
    ParaProps& para = s.para;
    switch (kw) {
    case Kw::Plain:
        // \plain resets the character properties and then takes the default font, which also sets
        // the code page.
        top().chr = CharProps();
        setFont(top(), m_deff);
        break;
    case Kw::F:
        setFont(top(), p);
        break;
    case Kw::Fs:
        // The size is in half-points, clamped to 2–3276; a bare \fs returns to 24.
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
    case Kw::Pard:
        para = ParaProps();
        break;
    case Kw::Par:
        m_pendingCellTab = false;
        // \par and \row both end the paragraph and drop a pending cell tab, so the last cell of a
        // row adds no tab.
        endParagraph();
        break;
    case Kw::Row:
        m_pendingCellTab = false;
        endParagraph();
        break;
    case Kw::Cell:
        // A tab between cells; none after the last cell of a row.
        if (m_pendingCellTab) {
            m_pendingCellTab = false;
            appendChar(u'\t');
        }
        // Each \cell only promises a tab, which is written before the next cell's text: "A\cell
        // B\cell\row" gives "A", a tab, then "B".
        m_pendingCellTab = true;
        break;
    case Kw::Ql:
        para.align = 0;
        break;
    case Kw::Qc:
        para.align = 1;
        break;
    case Kw::Qr:
        para.align = 2;
        break;
    case Kw::Qj:
        para.align = 3;
        break;
    case Kw::Fi:
        // Indents keep their sign; space before and after cannot be negative.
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
        // A negative \sl means an exact line height, so its sign is kept.
        para.sl = ClampTwips(p);
        break;
    case Kw::SlMult:
        para.slMult = !t.hasParam || p != 0;
        break;
    case Kw::Ls:
        para.ls = p;
        // \ls0 ends list membership, including a list set by \pn.
        if (para.ls == 0) para.list = 0;
        break;
    case Kw::Ilvl:
        // Levels beyond 8 fall back to 8.
        para.ilvl = qBound(0, p, 8);
        break;
    case Kw::Char:
        appendChar(it->second.ch);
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
            // Bytes after a name's ";" up to the next \f are dropped.
            if (f.named) break;
            const qsizetype semi = bytes.indexOf(';');
            f.rawName += semi < 0 ? bytes : bytes.first(semi);
            if (semi >= 0) finishFontName();
        }
        break;
    case Dest::ColorTable:
        for (char c : bytes) {
            if (c != ';') continue;
            // Each ";" ends one entry, so an entry with no component words gets an invalid colour,
            // which charFormat treats as automatic.
            m_colors.push_back(m_colorSet ? QColor(m_red, m_green, m_blue) : QColor());
            m_colorSet = false;
            m_red = m_green = m_blue = 0;
            if (m_colors.size() > 10000) break;
        }
        break;
    default:
        break;
    }
}

// Hex bytes are raw bytes in the current code page, like text; in a font table they extend the
// name.
void Parser::hexByte(unsigned char b) {
    const char c = char(b);
    if (top().dest == Dest::Text)
        appendBytes(QByteArrayView(&c, 1));
    else if (top().dest == Dest::FontTable)
        text(QByteArrayView(&c, 1));
}

void Parser::finishFontName() {
    auto it = m_fonts.find(m_curFont);
    if (it == m_fonts.end() || it->named) return;
    it->named = true;
    QString name;
    // The font's own \cpg wins; otherwise its charset decides, with the document page as the
    // fallback. Symbol or unknown pages decode the name as 1252.
    const int cp = it->cpg > 0 ? it->cpg : CodePageForCharset(it->charset, m_docCp);
    DecodeAppend(name, it->rawName, cp == kSymbolCodePage || cp < 0 ? 1252 : cp);
    it->name = name.trimmed();
    it->rawName.clear();
}

// The code page that text in this font is decoded with; unknown fonts and fonts without a charset
// follow the document page.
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
    if (s.dest != Dest::Text) return;
    if (m_pendingCellTab) {
        m_pendingCellTab = false;
        appendChar(u'\t');
    }
    // A change of character properties ends the current run first, so each insertText call uses
    // one format.
    if (!(s.chr == m_runProps)) {
        flushRun();
        m_runProps = s.chr;
    }
    // Pending bytes are decoded before the character so that the text stays in order.
    flushBytes();
    m_run += QChar(c);
}

void Parser::appendBytes(QByteArrayView bytes) {
    if (m_pendingCellTab) {
        m_pendingCellTab = false;
        appendChar(u'\t');
    }
    const State& s = top();
    if (!(s.chr == m_runProps)) {
        flushRun();
        m_runProps = s.chr;
    }
    // Page 1252 decodes at once; other pages collect their bytes, so a character written as
    // several \'hh escapes decodes as one sequence.
    if (s.cp == 1252) {
        flushBytes();
        DecodeAppend(m_run, bytes, 1252);
        return;
    }
    // A change of page decodes what was collected under the old page.
    if (m_bytesCp != s.cp) flushBytes();
    m_bytesCp = s.cp;
    m_bytes += bytes;
}

void Parser::flushBytes() {
    if (m_bytes.isEmpty()) return;
    DecodeAppend(m_run, m_bytes, m_bytesCp);
    m_bytes.clear();
}

void Parser::flushRun() {
    flushBytes();
    if (m_run.isEmpty()) return;
    // The held-back paragraph break is inserted only now that text follows it.
    insertPendingBlock();
    // Characters that would split the block or break the document's frame structure.
    char16_t* p = reinterpret_cast<char16_t*>(m_run.data());
    char16_t* out = p;
    for (const char16_t* end = p + m_run.size(); p != end; ++p) {
        char16_t c = *p;
        if (c < 0x20) {
            if (c == 0) continue;
            // Line ends inside the text become line separators within the paragraph, and NUL is
            // dropped, so new paragraphs come only from \par.
            if (c == u'\r' || c == u'\n') c = 0x2028;
        } else if (c == 0x2029) {
            c = 0x2028;
        } else if (c == 0xFDD0 || c == 0xFDD1 || c == QChar::ObjectReplacementCharacter) {
            c = 0xFFFD;
        }
        *out++ = c;
    }
    // Filtering only ever shrinks the text, so the string is cut to what was written.
    m_run.truncate(out - reinterpret_cast<char16_t*>(m_run.data()));
    if (!m_run.isEmpty()) m_cursor.insertText(m_run, charFormat(m_runProps));
    m_run.clear();
}

// The new block takes m_tailBlockFormat; applyParagraph sets the real format when the paragraph
// ends, and the last paragraph of an insert keeps this one.
void Parser::insertPendingBlock() {
    if (!m_pendingBlock) return;
    m_pendingBlock = false;
    m_cursor.insertBlock(m_tailBlockFormat, charFormat(top().chr));
}

// An empty paragraph, as in \par\par, still gets its block here before its format is applied; the
// block after it waits in m_pendingBlock.
void Parser::endParagraph() {
    flushRun();
    insertPendingBlock();
    applyParagraph(top().para);
    m_pendingBlock = true;
    m_anyParagraph = true;
}

// Consecutive list paragraphs share one QTextList per level while the style matches. A style
// change starts a new list at that level, and a non-list paragraph ends them all: for levels 0, 1,
// 0, the third paragraph joins the first one's list and the level-1 list is closed.
void Parser::applyParagraph(const ParaProps& para) {
    m_cursor.setBlockFormat(blockFormat(para));
    const int style = resolveListStyle(para);
    if (style == 0) {
        m_levelLists.clear();
        return;
    }
    const int level = para.ilvl;
    while (m_levelLists.size() <= level)
        m_levelLists.append(nullptr);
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

// A \pn result wins, and an \ls with no override or no levels shows as bullets. A level past the
// defined ones uses the last: ilvl 5 of a three-level list reads level 2.
int Parser::resolveListStyle(const ParaProps& p) const {
    if (p.list != 0) return p.list;
    if (p.ls <= 0) return 0;
    const auto over = m_listOverrides.constFind(p.ls);
    if (over == m_listOverrides.constEnd()) return QTextListFormat::ListDisc;
    const auto levels = m_listLevels.constFind(*over);
    if (levels == m_listLevels.constEnd() || levels->isEmpty()) return QTextListFormat::ListDisc;
    return ListStyleForNfc(levels->value(qMin(p.ilvl, int(levels->size()) - 1)));
}

// Zero values leave properties unset, so the document defaults hold.
QTextBlockFormat Parser::blockFormat(const ParaProps& p) const {
    QTextBlockFormat f;
    switch (p.align) {
    case 1:
        f.setAlignment(Qt::AlignHCenter);
        break;
    case 2:
        f.setAlignment(Qt::AlignRight);
        break;
    case 3:
        f.setAlignment(Qt::AlignJustify);
        break;
    default:
        break;
    }
    if (p.li) f.setLeftMargin(TwipsToPixels(p.li));
    if (p.ri) f.setRightMargin(TwipsToPixels(p.ri));
    if (p.fi) f.setTextIndent(TwipsToPixels(p.fi));
    if (p.sb) f.setTopMargin(TwipsToPixels(p.sb));
    if (p.sa) f.setBottomMargin(TwipsToPixels(p.sa));
    // \sl with \slmult1 is a multiple of single spacing in 240ths, so \sl360\slmult1 gives 150 %.
    // A positive \sl without \slmult is a minimum height, and a negative one is an exact height.
    if (p.sl && p.slMult && p.sl > 0)
        f.setLineHeight(p.sl * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    else if (p.sl > 0 && !p.slMult)
        f.setLineHeight(TwipsToPixels(p.sl), QTextBlockFormat::MinimumHeight);
    else if (p.sl < 0)
        f.setLineHeight(TwipsToPixels(-p.sl), QTextBlockFormat::FixedHeight);
    return f;
}

// The returned reference stays valid only until the next call with other properties.
const QTextCharFormat& Parser::charFormat(const CharProps& p) {
    if (m_fmtValid && p == m_fmtProps) return m_fmt;
    QTextCharFormat f;
    const auto font = m_fonts.constFind(p.font);
    if (font != m_fonts.constEnd() && !font->name.isEmpty()) f.setFontFamilies(QStringList{font->name});
    f.setFontPointSize(p.fs / 2.0);
    if (p.bold) f.setFontWeight(QFont::Bold);
    if (p.italic) f.setFontItalic(true);
    if (p.underline) f.setFontUnderline(true);
    if (p.strike) f.setFontStrikeOut(true);
    // A colour number outside the table, or one naming an automatic entry, leaves the colour
    // unset.
    if (p.fg >= 0 && size_t(p.fg) < m_colors.size() && m_colors[size_t(p.fg)].isValid())
        f.setForeground(m_colors[size_t(p.fg)]);
    if (p.bg >= 0 && size_t(p.bg) < m_colors.size() && m_colors[size_t(p.bg)].isValid())
        f.setBackground(m_colors[size_t(p.bg)]);
    m_fmt = f;
    m_fmtProps = p;
    m_fmtValid = true;
    return m_fmt;
}

void Parser::finish() {
    if (m_stack.empty() || m_finished) return;
    m_finished = true;
    // A tab still pending after the last cell is dropped.
    m_pendingCellTab = false;
    flushRun();
    // The text after the last \par is a paragraph of its own when loading; when inserting it
    // joins the paragraph at the cursor, whose formatting it keeps.
    if (!m_pendingBlock && m_whole) applyParagraph(top().para);
}

} // namespace

bool RtfReader::isRtf(QByteArrayView data) {
    return IsRtfPrefix(data);
}

// Stateless decoding reports an invalid sequence anywhere in data, and then the whole of data is
// read as 1252 instead. Line ends are made uniform: "a\r\nb\rc" becomes "a\nb\nc".
QString RtfReader::decodePlainText(QByteArrayView data) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(data);
    if (utf8.hasError()) {
        text.clear();
        DecodeAppend(text, data, 1252);
    }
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
    // insertText starts a new paragraph at each "\n".
    cursor.insertText(text);
}
} // namespace

// One edit block makes the insertion, together with the replaced selection, a single undo step.
void RtfReader::insert(QTextCursor& cursor, QByteArrayView data) {
    cursor.beginEditBlock();
    if (cursor.hasSelection()) cursor.removeSelectedText();
    if (IsRtfPrefix(data))
        Parser(cursor, false).run(data);
    else
        InsertPlainText(cursor, data);
    cursor.endEditBlock();
}

namespace {
void LoadDocument(QTextDocument& document, QByteArrayView data, bool rtf) {
    // Qt clears the undo stack when undo is turned off, so the load cannot be undone back to the
    // old content; the previous setting is restored afterwards.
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

// An empty array at the device's end is an empty document; an empty array anywhere else is a read
// failure.
bool RtfReader::load(QTextDocument& document, QIODevice& device) {
    if (!device.isOpen() && !device.open(QIODevice::ReadOnly)) return false;
    const QByteArray data = device.readAll();
    if (data.isEmpty() && !device.atEnd()) return false;
    load(document, data);
    return true;
}

} // namespace tamsel
