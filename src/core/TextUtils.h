#pragma once

// Byte-string routines behind stored texts, word statistics and the spell checker.
// Every rule works byte by byte: a byte of a multi-byte UTF-8 character is never a
// letter, digit or delimiter here.

#include <QByteArray>
#include <QList>
#include <QString>

namespace tamsel {

QByteArray UrlEncode(const QByteArray& text, bool spaceAsPlus = true);
QByteArray UrlDecode(const QByteArray& text);
qint32 HexToInt(const QByteArray& text);

bool IsWordDelimiter(unsigned char c);
// Positions are 1-based as in the stored algorithms; both advance pos.
void SkipDelimiters(const QByteArray& text, qsizetype& pos);
QByteArray ReadWord(const QByteArray& text, qsizetype& pos);
qint64 CountWords(const char* data, qsizetype length);
inline qint64 CountWords(const QByteArray& text) {
    return CountWords(text.constData(), text.size());
}
// Counts the words of a UTF-16 text without converting it: every code unit of 128 and above
// belongs to a word, exactly as the bytes of its UTF-8 form would.
qint64 CountWords(const QString& text);

QByteArray SoundexCode(const QByteArray& word);
QByteArray ReplaceText(const QByteArray& text, const QByteArray& pattern, const QByteArray& replacement,
                       bool all = true);
QByteArray CopyTrimmed(const QByteArray& text, qsizetype first, qsizetype last);
void SplitText(QList<QByteArray>& list, const QByteArray& text, char delimiter);
QString GroupThousands(qint64 n);

// Stored single-line texts are the UTF-8 bytes of the string, URL-encoded. Decoding takes
// the text as UTF-8 too: a hand-edited file may hold raw letters beside the escapes.
inline QString UrlEncodeString(const QString& s) {
    return QString::fromLatin1(UrlEncode(s.toUtf8(), true));
}
inline QString UrlDecodeString(const QString& s) {
    return QString::fromUtf8(UrlDecode(s.toUtf8()));
}

} // namespace tamsel
