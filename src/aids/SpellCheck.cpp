/*
 * Builds the spell checker's list from dictionary bytes and checks words against it. The
 * constructor fills three lists of equal length (raw lines, trimmed lower-cased forms, Soundex
 * codes), and check reads them by the same index.
 */
#include "aids/SpellCheck.h"

#include "core/TextUtils.h"

#include <QFile>
#include <algorithm>

namespace tamsel {

namespace {
bool isUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
} // namespace

QByteArray TrimBlanks(const QByteArray& text) {
    qsizetype first = 0, last = text.size();
    // Comparing as quint8 keeps UTF-8 bytes of 128 and above from counting as blanks, which they
    // would as negative signed chars.
    while (first < last && quint8(text[first]) <= 32)
        ++first;
    while (last > first && quint8(text[last - 1]) <= 32)
        --last;
    return text.mid(first, last - first);
}

SpellList::SpellList(const QByteArray& text) {
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        qsizetype end = start;
        while (end < n && text[end] != '\r' && text[end] != '\n')
            ++end;
        m_words << text.mid(start, end - start);
        // CR directly followed by LF ends a single line: "a\r\nb" gives a and b, "a\r\rb" gives a,
        // an empty line and b; a final line end adds no empty word.
        if (end < n && text[end] == '\r' && end + 1 < n && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
    m_lowered.reserve(m_words.size());
    m_codes.reserve(m_words.size());
    for (const QByteArray& word : std::as_const(m_words)) {
        // QByteArray folds only A–Z: the bytes of a UTF-8 letter never turn into another letter's.
        const QByteArray lowered = TrimBlanks(word).toLower();
        m_lowered << lowered;
        m_codes << (lowered.isEmpty() ? QByteArray() : SoundexCode(lowered));
    }
}

SpellList SpellList::fromFile(const QString& path) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return {};
    return SpellList(file.readAll());
}

SpellList::Result SpellList::check(const QString& word) const {
    Result result;
    const QByteArray w = TrimBlanks(word.toUtf8());
    if (w.isEmpty()) return result;
    const QByteArray lowered = w.toLower();
    if (m_lowered.contains(lowered)) {
        result.found = true;
        return result;
    }
    const QByteArray code = SoundexCode(lowered);
    if (code.isEmpty()) return result;
    // Only a first byte from A to Z counts as capitalised; a suggestion then gets its first letter
    // raised, otherwise it is lower-cased whole.
    const bool capitalised = isUpper(w.front());
    for (qsizetype p = 0; p < m_codes.size(); ++p) {
        if (m_codes[p] != code) continue;
        QByteArray s = m_words[p];
        if (capitalised) {
            if (!s.isEmpty() && s.front() >= 'a' && s.front() <= 'z') s[0] = char(s[0] - 'a' + 'A');
        } else {
            s = s.toLower();
        }
        const QString suggestion = QString::fromUtf8(s);
        // Repeats arise from lines differing only in case: "Berg" and "berg" both become "berg"
        // for a lower-case word.
        if (!result.suggestions.contains(suggestion)) result.suggestions << suggestion;
    }
    // The list shows them sorted, and the first one is offered for copying.
    std::sort(result.suggestions.begin(), result.suggestions.end());
    return result;
}

} // namespace tamsel
