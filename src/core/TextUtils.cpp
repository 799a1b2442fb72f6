/*
 * Implements the byte-level text helpers, with one compile-time delimiter table driving word
 * reading, skipping and counting. URL escaping, hex parsing, sound codes, case-blind replacing,
 * trimming, splitting and digit grouping stand alone, except that UrlDecode parses its escapes
 * through HexToInt. SkipDelimiters and ReadWord share one 1-based pos, so alternating them walks a
 * text word by word.
 */
#include "core/TextUtils.h"

#include <array>

namespace tamsel {

namespace {

// True for each listed byte and false for all others. No listed value reaches 128, so UTF-8 lead
// and continuation bytes always count as word bytes.
constexpr std::array<bool, 256> makeDelimiterTable() {
    std::array<bool, 256> t{};
    for (unsigned char c : {9, 10, 13, 32, 33, 34, 39, 40, 41, 44, 46, 58, 59, 63, 91, 93, 123, 125})
        t[c] = true;
    return t;
}
constexpr std::array<bool, 256> kDelimiter = makeDelimiterTable();

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Expects an uppercase byte. Vowels, H, W, Y and any other byte give 0, which SoundexCode drops.
char soundexDigit(char c) {
    switch (c) {
    case 'B':
    case 'F':
    case 'P':
    case 'V':
        return '1';
    case 'C':
    case 'G':
    case 'J':
    case 'K':
    case 'Q':
    case 'S':
    case 'X':
    case 'Z':
        return '2';
    case 'D':
    case 'T':
        return '3';
    case 'L':
        return '4';
    case 'M':
    case 'N':
        return '5';
    case 'R':
        return '6';
    default:
        return 0;
    }
}

bool isAsciiAlnum(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

bool IsWordDelimiter(unsigned char c) {
    return kDelimiter[c];
}

QByteArray UrlEncode(const QByteArray& text, bool spaceAsPlus) {
    QByteArray out;
    // Worst case is every byte escaped, three output bytes each.
    out.reserve(text.size() * 3);
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == ' ') {
            out.append(spaceAsPlus ? "+" : "%20");
        } else if (isAsciiAlnum(c)) {
            out.append(ch);
        } else {
            out.append('%');
            // High nibble, then low, in uppercase hex: byte 0xC3 becomes %C3.
            out.append(kHexDigits[c >> 4]);
            out.append(kHexDigits[c & 15]);
        }
    }
    return out;
}

QByteArray UrlDecode(const QByteArray& text) {
    QByteArray out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = text[i];
        // A '+' always decodes to a space, so a literal '+' has to arrive escaped.
        if (c == '+') {
            out.append(' ');
        } else if (c == '%') {
            // Two characters are taken even when fewer remain; a short or invalid escape is byte 0.
            out.append(static_cast<char>(HexToInt(text.mid(i + 1, 2)) & 0xFF));
            // Steps over the two escape characters. Near the end this can pass n, which just ends
            // the loop.
            i += 2;
        } else {
            out.append(c);
        }
    }
    return out;
}

// Uppercases, then drops one trailing 'H'. Any other non-hex byte makes the whole result 0, as
// does empty text. For example, "ffh" gives 255.
qint32 HexToInt(const QByteArray& text) {
    QByteArray t = text.toUpper();
    if (t.endsWith('H')) t.chop(1);
    quint32 value = 0;
    for (char c : t) {
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return 0;
        // Only the low 32 bits survive: "FFFFFFFF" comes back as -1, and a ninth digit pushes the
        // first out.
        value = value * 16 + digit; // wraps in 32 bits
    }
    return static_cast<qint32>(value);
}

void SkipDelimiters(const QByteArray& text, qsizetype& pos) {
    // pos 0 or beyond the text never moves.
    while (pos >= 1 && pos <= text.size() && kDelimiter[static_cast<unsigned char>(text[pos - 1])])
        ++pos;
}

QByteArray ReadWord(const QByteArray& text, qsizetype& pos) {
    const qsizetype start = pos;
    while (pos >= 1 && pos <= text.size() && !kDelimiter[static_cast<unsigned char>(text[pos - 1])])
        ++pos;
    // With D a delimiter byte, text "abDcd" and pos 1, this returns "ab" and leaves pos at 3.
    // SkipDelimiters then moves it to 4.
    return pos > start ? text.mid(start - 1, pos - start) : QByteArray();
}

qint64 CountWords(const char* data, qsizetype length) {
    // A word starts wherever a word byte follows a delimiter (or the start). Branch-free so that
    // a whole scene can be counted every second.
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    qint64 count = 0;
    unsigned prevWord = 0;
    for (qsizetype i = 0; i < length; ++i) {
        const unsigned word = kDelimiter[p[i]] ? 0u : 1u;
        // Adds 1 only on a delimiter-to-word step. Two word runs split by delimiters count 2,
        // whatever their lengths.
        count += word & (prevWord ^ 1u);
        prevWord = word;
    }
    return count;
}

qint64 CountWords(const QString& text) {
    const auto* p = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    qint64 count = 0;
    unsigned prevWord = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        // Both halves of a surrogate pair are word units, so they extend one word and never start
        // a second.
        const unsigned word = (c < 128 && kDelimiter[c]) ? 0u : 1u;
        count += word & (prevWord ^ 1u);
        prevWord = word;
    }
    return count;
}

QByteArray SoundexCode(const QByteArray& word) {
    if (word.isEmpty()) return {};
    const QByteArray up = word.toUpper();
    // The first byte is kept as is (uppercased), even if it is no letter.
    QByteArray code(1, up[0]);
    for (qsizetype i = 1; i < up.size(); ++i)
        if (char d = soundexDigit(up[i])) code.append(d);
    QByteArray result(1, code[0]);
    for (qsizetype i = 1; i < code.size(); ++i)
        if (code[i] != code[i - 1]) result.append(code[i]);
    return result;
}

QByteArray ReplaceText(const QByteArray& text, const QByteArray& pattern, const QByteArray& replacement,
                       bool all) {
    if (text.isEmpty() || pattern.isEmpty()) return text;
    const QByteArray upText = text.toUpper();
    const QByteArray upPattern = pattern.toUpper();
    QByteArray out;
    qsizetype from = 0;
    while (true) {
        // Matching runs on uppercased copies of the same length, so at indexes the original text.
        // Searching resumes after each match: "Cat cat" with "cat" to "dog" gives "dog dog", or
        // "dog cat" when all is false.
        const qsizetype at = upText.indexOf(upPattern, from);
        if (at < 0) break;
        out.append(text.constData() + from, at - from);
        out.append(replacement);
        from = at + pattern.size();
        if (!all) break;
    }
    out.append(text.constData() + from, text.size() - from);
    return out;
}

// first and last are 1-based and inclusive, clamped to the text. Bytes up to 32 (space and control
// bytes) are trimmed from both ends, so "  ab  " over 1..6 gives "ab".
QByteArray CopyTrimmed(const QByteArray& text, qsizetype first, qsizetype last) {
    if (first > last) return {};
    first = std::max<qsizetype>(first, 1);
    last = std::min(last, text.size());
    while (first <= last && static_cast<unsigned char>(text[first - 1]) <= 32)
        ++first;
    while (last >= first && static_cast<unsigned char>(text[last - 1]) <= 32)
        --last;
    return first > last ? QByteArray() : text.mid(first - 1, last - first + 1);
}

void SplitText(QList<QByteArray>& list, const QByteArray& text, char delimiter) {
    list.clear();
    if (text.isEmpty()) return;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = text.indexOf(delimiter, from);
        if (at < 0) break;
        list.append(text.mid(from, at - from));
        from = at + 1;
    }
    // A trailing delimiter adds no empty last piece, but inner and leading empty pieces stay:
    // "a,,b," split on ',' gives "a", "", "b".
    if (from < text.size()) list.append(text.mid(from));
}

// Always ',' whatever the locale. 1234567 gives 1,234,567. The sign counts toward the length test,
// yet -123 stays as is because no comma precedes the first digit.
QString GroupThousands(qint64 n) {
    const QString digits = QString::number(n);
    if (digits.size() < 4) return digits;
    const bool negative = digits.startsWith(u'-');
    const QString body = negative ? digits.mid(1) : digits;
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    const qsizetype lead = body.size() % 3;
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (i > 0 && (i - lead) % 3 == 0) out.append(u',');
        out.append(body[i]);
    }
    return negative ? u'-' + out : out;
}

} // namespace tamsel
