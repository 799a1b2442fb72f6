/*
 * Reads a letter table and digit meanings from an INI file. It sums a name's letter values,
 * reduces the sum to one digit and looks up that digit's text. NumerologyReport lays out the lines
 * for the first, middle, last and whole name, with the meaning supplied by the caller.
 */
#include "bible/Numerology.h"

#include "platform/IniFile.h"

#include <QFileInfo>

namespace tamsel {

std::optional<NumerologyTable> NumerologyTable::read(const QString& path) {
    // An unnamed or missing file gives nullopt, never a table with empty groups.
    if (path.isEmpty() || !QFileInfo(path).isFile()) return std::nullopt;
    const IniFile ini(path);
    NumerologyTable t;
    for (int n = 1; n <= 8; ++n) {
        // Both the groups here and the name in NumerologySum are upper-cased, so matching ignores
        // case.
        QString letters = ini.readString(QStringLiteral("Table"), QString::number(n)).toUpper();
        // A table written as "A, I, J" must not make blanks and commas count.
        letters.remove(u' ').remove(u',');
        t.letters[size_t(n - 1)] = letters;
    }
    const QString section = QStringLiteral("Numerology");
    for (int d = 0; d <= 9; ++d)
        if (ini.valueExists(section, QString::number(d)))
            t.meanings[size_t(d)] = ini.readString(section, QString::number(d));
    return t;
}

int NumerologySum(const QString& name, const NumerologyTable& table) {
    int sum = 0;
    // Every character is checked against all eight groups. A letter listed under 1 and 3 adds 4.
    for (const QChar c : name.toUpper())
        for (int n = 1; n <= 8; ++n)
            if (table.letters[size_t(n - 1)].contains(c)) sum += n;
    return sum;
}

// Sums from 0 to 9, and negative ones, are returned unchanged. For example, 9999 gives 36 and then
// 9.
int ReduceToDigit(int sum) {
    while (sum > 9) {
        int digits = 0;
        for (; sum > 0; sum /= 10)
            digits += sum % 10;
        sum = digits;
    }
    return sum;
}

QString NumerologyMeaning(const QString& name, const NumerologyTable& table) {
    // The sum only ever adds positive numbers and the reduction leaves one digit, so the index
    // stays within the ten meanings.
    const QString& text = table.meanings[size_t(ReduceToDigit(NumerologySum(name, table)))];
    return text.isNull() ? QStringLiteral("Unknown") : text;
}

QStringList NumerologyReport(const QString& first, const QString& middle, const QString& last,
                             const std::function<QString(const QString&)>& value) {
    const auto single = [&](const QString& name) {
        return name.isEmpty() ? QStringLiteral("Blank") : value(name);
    };
    const QString firstValue = single(first);
    const QString middleValue = single(middle);
    const QString lastValue = single(last);
    // The whole-name value leaves the middle name out and needs both first and last name, while
    // its heading still shows all three.
    const QString whole =
        first.isEmpty() || last.isEmpty() ? QStringLiteral("Incomplete Data") : value(first + u' ' + last);
    const QString stars = QStringLiteral("* * *");
    return {QStringLiteral("Numerology"),
            QStringLiteral("==========="),
            QString(),
            QStringLiteral("First Name (") + first + u')',
            firstValue,
            stars,
            QString(),
            QStringLiteral("Middle Name (") + middle + u')',
            middleValue,
            stars,
            QString(),
            QStringLiteral("Last Name (") + last + u')',
            lastValue,
            stars,
            QString(),
            QStringLiteral("Whole Name (") + first + u' ' + middle + u' ' + last + u')',
            whole};
}

} // namespace tamsel
