/*
 * Resolves an RTF control word to its KeywordInfo through a hash map built on first use from two
 * tables. One table holds the keywords the reader handles; the other holds destinations whose
 * groups it skips, and all of these share Kw::SkipDest. Several words map to one kind, such as
 * sect and page to Par, and character words carry the character they stand for. Unknown words give
 * null.
 */
#include "richtext/RtfKeywords.h"

#include <string_view>
#include <unordered_map>

namespace tamsel::rtf {

namespace {

// The word views a string literal, so map keys built from it stay valid for the whole program.
struct Entry {
    std::string_view word;
    KeywordInfo info;
};

// clang-format off
constexpr Entry kKeywords[] = {
    {"fonttbl", {Kw::FontTable}}, {"colortbl", {Kw::ColorTable}}, {"listtable", {Kw::ListTable}},
    {"list", {Kw::List}}, {"listlevel", {Kw::ListLevel}}, {"listoverridetable", {Kw::ListOverrideTable}},
    {"pn", {Kw::Pn}}, {"upr", {Kw::Upr}}, {"ud", {Kw::Ud}},
    {"ansi", {Kw::Ansi}}, {"mac", {Kw::Mac}}, {"pc", {Kw::Pc}}, {"pca", {Kw::Pca}}, {"ansicpg", {Kw::AnsiCpg}},
    {"deff", {Kw::Deff}}, {"uc", {Kw::Uc}}, {"u", {Kw::U}},
    {"f", {Kw::F}}, {"fcharset", {Kw::FCharset}}, {"cpg", {Kw::Cpg}},
    {"red", {Kw::Red}}, {"green", {Kw::Green}}, {"blue", {Kw::Blue}},
    {"plain", {Kw::Plain}}, {"fs", {Kw::Fs}}, {"b", {Kw::B}}, {"i", {Kw::I}}, {"ul", {Kw::Ul}},
    {"ulnone", {Kw::UlNone}}, {"strike", {Kw::Strike}}, {"striked", {Kw::Strike}},
    {"cf", {Kw::Cf}}, {"cb", {Kw::Cb}}, {"chcbpat", {Kw::Cb}}, {"highlight", {Kw::Highlight}},
    {"pard", {Kw::Pard}}, {"par", {Kw::Par}}, {"sect", {Kw::Par}}, {"page", {Kw::Par}},
    {"ql", {Kw::Ql}}, {"qc", {Kw::Qc}}, {"qr", {Kw::Qr}}, {"qj", {Kw::Qj}}, {"qd", {Kw::Qj}},
    {"fi", {Kw::Fi}}, {"li", {Kw::Li}}, {"ri", {Kw::Ri}}, {"sb", {Kw::Sb}}, {"sa", {Kw::Sa}},
    {"sl", {Kw::Sl}}, {"slmult", {Kw::SlMult}}, {"pagebb", {Kw::PageBb}},
    {"outlinelevel", {Kw::OutlineLevel}},
    {"cell", {Kw::Cell}}, {"nestcell", {Kw::Cell}}, {"row", {Kw::Row}}, {"nestrow", {Kw::Row}},
    {"ls", {Kw::Ls}}, {"ilvl", {Kw::Ilvl}}, {"listid", {Kw::ListId}}, {"levelnfc", {Kw::LevelNfc}},
    {"levelnfcn", {Kw::LevelNfc}}, {"pnlvlblt", {Kw::PnLvlBlt}}, {"pnlvlbody", {Kw::PnLvlBody}},
    {"pnlvlcont", {Kw::PnLvlCont}}, {"pnlvl", {Kw::PnLvl}}, {"pndec", {Kw::PnDec}}, {"pnucltr", {Kw::PnUcLtr}},
    {"pnlcltr", {Kw::PnLcLtr}}, {"pnucrm", {Kw::PnUcRm}}, {"pnlcrm", {Kw::PnLcRm}},
    {"line", {Kw::Char, 0x2028}}, {"tab", {Kw::Char, u'\t'}}, {"emdash", {Kw::Char, 0x2014}},
    {"endash", {Kw::Char, 0x2013}}, {"lquote", {Kw::Char, 0x2018}}, {"rquote", {Kw::Char, 0x2019}},
    {"ldblquote", {Kw::Char, 0x201C}}, {"rdblquote", {Kw::Char, 0x201D}}, {"bullet", {Kw::Char, 0x2022}},
    {"emspace", {Kw::Char, 0x2003}}, {"enspace", {Kw::Char, 0x2002}}, {"qmspace", {Kw::Char, 0x2005}},
    {"zwj", {Kw::Char, 0x200D}}, {"zwnj", {Kw::Char, 0x200C}}, {"ltrmark", {Kw::Char, 0x200E}},
    {"rtlmark", {Kw::Char, 0x200F}},
};

// Destinations whose content is never text of the document.
constexpr std::string_view kSkippedDestinations[] = {
    "stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf", "footer", "footerl",
    "footerr", "footerf", "footnote", "pntext", "listtext", "fldinst", "xe", "tc", "annotation", "atnid",
    "atnauthor", "shp", "nonshppict", "shpinst", "revtbl", "rsidtbl", "filetbl", "template", "pntxtb", "pntxta",
    "txe", "ftnsep", "ftnsepc", "aftnsep", "aftnsepc", "objdata", "result", "bkmkstart", "bkmkend", "comment",
    "generator", "fldtype", "datafield", "xmlnstbl", "themedata", "latentstyles", "pgdsctbl", "listpicture",
    "userprops",
};
// clang-format on

} // namespace

const KeywordInfo* LookupKeyword(QByteArrayView word) {
    // A function-local static, so the map is built once, on the first call, and the language
    // guarantees that this initialisation runs once even with concurrent callers.
    static const std::unordered_map<std::string_view, KeywordInfo> map = [] {
        std::unordered_map<std::string_view, KeywordInfo> m;
        for (const Entry& e : kKeywords)
            m.emplace(e.word, e.info);
        // emplace leaves an existing key alone, so a word present in both tables keeps its
        // kKeywords meaning.
        for (std::string_view d : kSkippedDestinations)
            m.emplace(d, KeywordInfo{Kw::SkipDest});
        return m;
    }();
    // Views the word's bytes without copying. The match is exact and case-sensitive, and no table
    // entry holds a backslash or digits, so a word that includes them finds nothing.
    const auto it = map.find(std::string_view(word.data(), size_t(word.size())));
    // The pointer refers into the map, which is never modified after it is built, so it stays
    // valid for the program's lifetime.
    return it == map.end() ? nullptr : &it->second;
}

} // namespace tamsel::rtf
