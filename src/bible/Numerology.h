#pragma once

// Numerology of names: every letter is worth a number from the table of the numerology file,
// the sum is reduced to one digit, and the digit's meaning is read from the same file.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace tamsel {

struct NumerologyTable {
    // letters[n - 1]: the letters worth n (upper case, blanks removed).
    std::array<QString, 8> letters;
    // meanings[d]: the text of the digit d; a null QString when the file has none.
    std::array<QString, 10> meanings;

    // Reads [Table] "1"–"8" and [Numerology] "0"–"9"; nullopt when the file does not exist.
    static std::optional<NumerologyTable> read(const QString& path);
};

// The letters' values added up: a letter listed under several numbers adds each of them;
// characters listed nowhere add nothing.
int NumerologySum(const QString& name, const NumerologyTable& table);
// Adds the decimal digits until one is left (38 → 11 → 2).
int ReduceToDigit(int sum);
// The meaning of the name's digit, or "Unknown" when the table has no text for it.
QString NumerologyMeaning(const QString& name, const NumerologyTable& table);

// The lines of the numerology report. value gives a name's meaning (it is only asked for names
// that are not empty). The whole-name value is that of first and last name together.
QStringList NumerologyReport(const QString& first, const QString& middle, const QString& last,
                             const std::function<QString(const QString&)>& value);

} // namespace tamsel
