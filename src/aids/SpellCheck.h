#pragma once

// The spell checker's word list: the dictionary's lines as read, each with the Soundex code
// of its trimmed, lower-cased form. A word is checked against the list without regard to
// letter case; a word that is not there gets the listed words that sound alike.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tamsel {

class SpellList {
  public:
    SpellList() = default;
    // The lines of a dictionary text (CR LF, CR or LF end a line), in order, kept as they are.
    explicit SpellList(const QByteArray& text);
    // The dictionary file's list; empty when the file does not exist or cannot be read.
    static SpellList fromFile(const QString& path);

    qsizetype size() const { return m_words.size(); }

    struct Result {
        bool found = false;      // the word is in the list (in any letter case)
        QStringList suggestions; // sound-alikes, capitalised like the word, sorted, no repeats
    };
    // Blanks around word are ignored; an empty word gives an empty result.
    Result check(const QString& word) const;

  private:
    QList<QByteArray> m_words;
    QList<QByteArray> m_lowered; // trimmed and lower-cased, for the look-up
    QList<QByteArray> m_codes;   // empty for a blank line: it matches nothing
};

// Removes the characters with codes 0 to 32 at both ends.
QByteArray TrimBlanks(const QByteArray& text);

} // namespace tamsel
