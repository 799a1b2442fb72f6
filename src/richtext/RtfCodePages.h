#pragma once

// Code pages of RTF text: which code page a font's \fcharset selects, and decoding of the
// bytes written in it. Windows-1252 is decoded by a table of our own because nearly every
// document uses it; the others go through Qt's converters (ICU), created once per code page.

#include <QByteArrayView>
#include <QString>

namespace tamsel::rtf {

// The pseudo code page of symbol fonts (Windows calls it CP_SYMBOL).
constexpr int kSymbolCodePage = 42;

// The code page a \fcharsetN selects; `documentCodePage` answers charset 1 (the default
// charset). Unknown charsets give -1.
int CodePageForCharset(int charset, int documentCodePage);
// The \fcharset value RTF readers expect for text written in `codePage`, or -1.
int CharsetForCodePage(int codePage);
// True for fonts whose glyphs are symbols rather than letters (Symbol, Wingdings, …).
bool IsSymbolFontName(const QString& name);
// The Unicode character of byte `b` in Windows-1252 (undefined bytes map to themselves).
char16_t Cp1252ToUnicode(unsigned char b);
// The Windows-1252 byte of `c`, or 0 when the character has none.
unsigned char UnicodeToCp1252(char16_t c);
// Appends the text of `bytes` in `codePage` to `out`. Unknown code pages decode as 1252;
// in the symbol code page the bullet byte 0xB7 becomes U+2022.
void DecodeAppend(QString& out, QByteArrayView bytes, int codePage);

} // namespace tamsel::rtf
