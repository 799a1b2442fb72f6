/*
 * Maps RTF font charsets to code pages and back, and turns bytes of a code page into Unicode.
 * Windows-1252 uses the 32-entry table for bytes 0x80–0x9F, and the symbol pseudo code page reuses
 * that table with one substitution. Every other code page goes through a QStringDecoder that
 * DecoderFor finds by trying the names from ConverterNames, then keeps per thread. When no name
 * works, null is cached and DecodeAppend falls back to 1252.
 */
#include "richtext/RtfCodePages.h"

#include <QHash>
#include <QList>
#include <QStringDecoder>
#include <memory>

namespace tamsel::rtf {

namespace {

// Bytes 0x80–0x9F of Windows-1252; the rest of the code page equals Latin-1.
constexpr char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

struct CharsetEntry {
    int charset;
    int codePage;
};
constexpr CharsetEntry kCharsets[] = {
    {0, 1252},   {77, 10000}, {78, 10001}, {79, 10003}, {80, 10008}, {81, 10002}, {83, 10005},
    {84, 10004}, {85, 10006}, {86, 10081}, {87, 10021}, {88, 10029}, {89, 10007}, {128, 932},
    {129, 949},  {134, 936},  {136, 950},  {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255},
    {178, 1256}, {186, 1257}, {204, 1251}, {222, 874},  {238, 1250}};

// Mac code pages that ICU may know under Apple's names, and the nearest code page to read them
// with when it does not: the Mac CJK sets extend the Windows ones, and the Mac Hebrew, Arabic
// and Thai letters sit where ISO 8859-8 / 8859-6 and TIS-620 (Windows 874) put them.
struct MacCodePage {
    int codePage;
    const char* appleName;
    const char* nearest;
};
constexpr MacCodePage kMacCodePages[] = {
    {10000, "macintosh", nullptr},
    {10001, "x-mac-japanese", "windows-932"},
    {10002, "x-mac-chinesetrad", "windows-950"},
    {10003, "x-mac-korean", "windows-949"},
    {10004, "x-mac-arabic", "ISO-8859-6"},
    {10005, "x-mac-hebrew", "windows-1255"},
    {10006, "x-mac-greek", nullptr},
    {10007, "x-mac-cyrillic", nullptr},
    {10008, "x-mac-chinesesimp", "windows-936"},
    {10021, "x-mac-thai", "windows-874"},
    {10029, "x-mac-centraleurroman", nullptr},
    {10081, "x-mac-turkish", nullptr},
};

// The converter names to try for a code page, best first.
QList<QByteArray> ConverterNames(int codePage) {
    QList<QByteArray> names;
    const MacCodePage* mac = nullptr;
    for (const MacCodePage& m : kMacCodePages)
        if (m.codePage == codePage) mac = &m;
    // Apple's name comes first and the nearest substitute last, so the substitute is used only
    // when no exact converter opens. Example: 10001 gives x-mac-japanese, windows-10001, cp10001,
    // ibm-10001, then windows-932.
    if (mac) names << mac->appleName;
    if (codePage == 65001)
        names << "UTF-8";
    else if (codePage == 437 || codePage == 850)
        names << "IBM" + QByteArray::number(codePage);
    names << "windows-" + QByteArray::number(codePage) << "cp" + QByteArray::number(codePage)
          << "ibm-" + QByteArray::number(codePage);
    if (mac && mac->nearest) names << mac->nearest;
    return names;
}

// Decoders are created lazily and kept: opening an ICU converter costs more than a short run.
QStringDecoder* DecoderFor(int codePage) {
    // Each thread has its own decoders, since a QStringDecoder keeps conversion state between
    // calls.
    thread_local QHash<int, std::shared_ptr<QStringDecoder>> cache;
    auto it = cache.find(codePage);
    if (it != cache.end()) return it->get();
    std::shared_ptr<QStringDecoder> decoder;
    for (const QByteArray& name : ConverterNames(codePage)) {
        if (codePage <= 0 || codePage > 65535) break;
        auto candidate = std::make_shared<QStringDecoder>(name.constData());
        if (candidate->isValid()) {
            decoder = candidate;
            break;
        }
    }
    // A null result is cached too, so a code page that no converter accepts is searched for only
    // once per thread.
    cache.insert(codePage, decoder);
    return decoder.get();
}

// Grows the string once and writes one UTF-16 unit per byte straight into its buffer; every byte
// has a character, so the appended length equals the byte count.
void AppendCp1252(QString& out, QByteArrayView bytes) {
    const qsizetype start = out.size();
    out.resize(start + bytes.size());
    char16_t* dst = reinterpret_cast<char16_t*>(out.data()) + start;
    for (char c : bytes)
        *dst++ = Cp1252ToUnicode(static_cast<unsigned char>(c));
}

} // namespace

int CodePageForCharset(int charset, int documentCodePage) {
    // Charset 1 takes the document's code page and charset 2 the symbol page; neither appears in
    // the table.
    if (charset == 1) return documentCodePage;
    if (charset == 2) return kSymbolCodePage;
    for (const CharsetEntry& e : kCharsets)
        if (e.charset == charset) return e.codePage;
    return -1;
}

int CharsetForCodePage(int codePage) {
    if (codePage == kSymbolCodePage) return 2;
    for (const CharsetEntry& e : kCharsets)
        if (e.codePage == codePage) return e.charset;
    return -1;
}

bool IsSymbolFontName(const QString& name) {
    static const char* const kSymbolFonts[] = {"Symbol",  "Wingdings", "Webdings",
                                               "Marlett", "Dingbats",  "MT Extra"};
    for (const char* s : kSymbolFonts)
        if (name.contains(QLatin1String(s), Qt::CaseInsensitive)) return true;
    return false;
}

char16_t Cp1252ToUnicode(unsigned char b) {
    return (b >= 0x80 && b < 0xA0) ? kCp1252High[b - 0x80] : b;
}

unsigned char UnicodeToCp1252(char16_t c) {
    // ASCII and 0xA0–0xFF are the same in both encodings. The c > 0xFF test keeps the undefined
    // bytes, which the table maps to themselves, from being found: U+0081 gives 0, not 0x81.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == c && c > 0xFF) return static_cast<unsigned char>(0x80 + i);
    return 0;
}

void DecodeAppend(QString& out, QByteArrayView bytes, int codePage) {
    if (bytes.isEmpty()) return;
    // Only the characters appended by this call are scanned, starting from the old length of
    // `out`.
    if (codePage == kSymbolCodePage) {
        const qsizetype start = out.size();
        AppendCp1252(out, bytes);
        for (qsizetype i = start; i < out.size(); ++i)
            if (out[i] == QChar(0xB7)) out[i] = QChar(0x2022);
        return;
    }
    if (codePage != 1252) {
        if (QStringDecoder* decoder = DecoderFor(codePage)) {
            // Clears state an earlier call may have left, such as a partial multi-byte sequence,
            // so each call's bytes decode on their own.
            decoder->resetState();
            out += decoder->decode(bytes);
            return;
        }
    }
    // Reached for 1252 and for any code page without a converter.
    AppendCp1252(out, bytes);
}

} // namespace tamsel::rtf
