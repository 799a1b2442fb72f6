#pragma once

// Splits RTF bytes into tokens: group braces, control words (letters, an optional signed
// number, the delimiting space swallowed), control symbols, \'hh bytes, the raw bytes of
// \binN and runs of plain text. A backslash before CR or LF is reported as \par; bare CR
// and LF are dropped. The tokenizer never fails: whatever it cannot read becomes text or is
// dropped, and it always reaches the end.

#include <QByteArrayView>

namespace tamsel::rtf {

struct Token {
    enum Type { End, GroupStart, GroupEnd, ControlWord, ControlSymbol, HexByte, Text, Binary };
    Type type = End;
    // ControlWord: its letters; ControlSymbol: the one character; Text and Binary: the bytes.
    QByteArrayView text;
    int param = 0; // ControlWord, clamped to the int range
    bool hasParam = false;
    unsigned char byte = 0; // HexByte
};

class Tokenizer {
  public:
    explicit Tokenizer(QByteArrayView data) : m_p(data.data()), m_end(data.data() + data.size()) {}
    Token next();
    bool atEnd() const { return m_p >= m_end; }

  private:
    const char* m_p;
    const char* m_end;
};

} // namespace tamsel::rtf
