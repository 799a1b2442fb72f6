#pragma once

// The control words the RTF reader acts on. Every other word is ignored (the text after it
// is still read unless it stands in a skipped destination).

#include <QByteArrayView>

namespace tamsel::rtf {

// clang-format off
enum class Kw {
    // destinations (kept first: "\*" before any other word skips its group)
    FontTable, ColorTable, SkipDest, ListTable, List, ListLevel, ListOverrideTable, Pn, Upr, Ud,
    // document
    Ansi, Mac, Pc, Pca, AnsiCpg, Deff, Uc, U,
    // font and colour tables
    F, FCharset, Cpg, Red, Green, Blue,
    // character formatting
    Plain, Fs, B, I, Ul, UlNone, Strike, Cf, Cb, Highlight,
    // paragraphs
    Pard, Par, Ql, Qc, Qr, Qj, Fi, Li, Ri, Sb, Sa, Sl, SlMult, PageBb, OutlineLevel, Cell, Row,
    // lists
    Ls, Ilvl, ListId, LevelNfc, PnLvlBlt, PnLvlBody, PnLvlCont, PnLvl, PnDec, PnUcLtr, PnLcLtr, PnUcRm, PnLcRm,
    // a character (\tab, \emdash, …)
    Char,
};
// clang-format on

struct KeywordInfo {
    Kw kw;
    char16_t ch = 0; // Kw::Char
};

// The word's meaning, or nullptr for a word the reader ignores.
const KeywordInfo* LookupKeyword(QByteArrayView word);

} // namespace tamsel::rtf
