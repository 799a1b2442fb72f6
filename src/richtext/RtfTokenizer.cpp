/*
 * Tokenizer::next scans forward from m_p and returns one token per call, leaving m_p just past it.
 * The text of each token views the input bytes, so the input must outlive the tokens. Once m_p
 * reaches m_end, every call returns End.
 */
#include "richtext/RtfTokenizer.h"

#include <climits>

namespace tamsel::rtf {

namespace {
// Control words are lower case, but the math words of RTF 1.9 mix in capitals (\mmathPr).
inline bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
inline int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

Token Tokenizer::next() {
    Token t;
    while (m_p < m_end) {
        const char c = *m_p;
        if (c == '{') {
            ++m_p;
            t.type = Token::GroupStart;
            return t;
        }
        if (c == '}') {
            ++m_p;
            t.type = Token::GroupEnd;
            return t;
        }
        if (c == '\r' || c == '\n') {
            ++m_p;
            continue;
        }
        // Text runs stop at a backslash, a brace or a line break, so a run never includes CR or
        // LF.
        if (c != '\\') {
            const char* start = m_p;
            while (m_p < m_end && *m_p != '\\' && *m_p != '{' && *m_p != '}' && *m_p != '\r' && *m_p != '\n')
                ++m_p;
            t.type = Token::Text;
            t.text = QByteArrayView(start, m_p - start);
            return t;
        }
        // A backslash.
        ++m_p;
        // A backslash as the last byte yields End.
        if (m_p >= m_end) break;
        const char s = *m_p;
        if (s == '\r' || s == '\n') {
            ++m_p;
            t.type = Token::ControlWord;
            t.text = "par";
            return t;
        }
        if (s == '\'') {
            ++m_p;
            // Each digit is checked against the end; lo needs two bytes left.
            const int hi = m_p < m_end ? HexValue(m_p[0]) : -1;
            const int lo = m_p + 1 < m_end ? HexValue(m_p[1]) : -1;
            if (hi < 0 || lo < 0) {
                // A damaged escape: drop it and read on.
                if (hi >= 0) ++m_p;
                continue;
            }
            m_p += 2;
            t.type = Token::HexByte;
            t.byte = static_cast<unsigned char>(hi * 16 + lo);
            return t;
        }
        // Any non-letter, including a digit or a space, makes a one-character control symbol.
        if (!IsLetter(s)) {
            ++m_p;
            t.type = Token::ControlSymbol;
            t.text = QByteArrayView(m_p - 1, 1);
            return t;
        }
        const char* start = m_p;
        while (m_p < m_end && IsLetter(*m_p))
            ++m_p;
        t.type = Token::ControlWord;
        t.text = QByteArrayView(start, m_p - start);
        bool negative = false;
        // A '-' counts only when a digit follows; otherwise it stays for the next token, as text.
        if (m_p + 1 < m_end && *m_p == '-' && IsDigit(m_p[1])) {
            negative = true;
            ++m_p;
        }
        if (m_p < m_end && IsDigit(*m_p)) {
            long long value = 0;
            while (m_p < m_end && IsDigit(*m_p)) {
                // Digits after the value passes INT_MAX are consumed but not added, so value stays
                // in long long range before clamping.
                if (value <= INT_MAX) value = value * 10 + (*m_p - '0');
                ++m_p;
            }
            if (negative) value = -value;
            t.param = static_cast<int>(value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : value);
            t.hasParam = true;
        }
        // One space after the word ends it and is dropped; further spaces are text.
        if (m_p < m_end && *m_p == ' ') ++m_p;
        if (t.text == "bin") {
            // \binN takes the next N bytes raw, at most up to the end; a missing, zero or negative
            // N takes none.
            const qsizetype n = t.param > 0 ? qMin<qsizetype>(t.param, m_end - m_p) : 0;
            t.type = Token::Binary;
            t.text = QByteArrayView(m_p, n);
            m_p += n;
        }
        return t;
    }
    m_p = m_end;
    t.type = Token::End;
    return t;
}

} // namespace tamsel::rtf
