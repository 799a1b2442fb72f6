/*
 * Draws a random character from three name lists read from text files and from the fixed choice
 * lists that the character editor's boxes also offer. readList loads a file as its trimmed,
 * non-blank lines and throws ProjectError when the file cannot be opened or has no such line, so
 * every list it returns is non-empty. GenerateCharacter fills each field with pick, keeps only the
 * part of a name entry before its first '|', and proper-cases the surname.
 */
#include "bible/NameGenerator.h"

#include "document/ProjectError.h"
#include "session/Profile.h"

#include <QCoreApplication>
#include <QFile>

namespace tamsel {

const QStringList kMaritalStatuses{QStringLiteral("Single"), QStringLiteral("Married"),
                                   QStringLiteral("Widowed"), QStringLiteral("Divorced"),
                                   QStringLiteral("Seperated")};
const QStringList kChildrenChoices{
    QStringLiteral("No Children"),   QStringLiteral("One Child"),
    QStringLiteral("Two Children"),  QStringLiteral("Three Children"),
    QStringLiteral("Four Children"), QStringLiteral("More Than Four Children")};
const QStringList kEducationChoices{QStringLiteral("None"),         QStringLiteral("Highschool"),
                                    QStringLiteral("Some College"), QStringLiteral("College"),
                                    QStringLiteral("University"),   QStringLiteral("Other")};
const QStringList kEyeWearChoices{QStringLiteral("Nothing"), QStringLiteral("Glasses"),
                                  QStringLiteral("Monocle"), QStringLiteral("Contacts"),
                                  QStringLiteral("Colored Contacts")};
const QStringList kEyeColours{QStringLiteral("Blue"),  QStringLiteral("Green"), QStringLiteral("Hazel"),
                              QStringLiteral("Brown"), QStringLiteral("Amber"), QStringLiteral("Aqua")};
// "Green" twice, as the list has always had it: it makes green hair twice as likely.
const QStringList kHairColours{
    QStringLiteral("Brown"),    QStringLiteral("Red"),         QStringLiteral("Green"),
    QStringLiteral("Pink"),     QStringLiteral("Blue"),        QStringLiteral("Green"),
    QStringLiteral("Auburn"),   QStringLiteral("Ravens Wing"), QStringLiteral("Blonde"),
    QStringLiteral("Brunette"), QStringLiteral("Sandy"),       QStringLiteral("Wheat")};

namespace {

// The empty path is checked first so that a data file that was not found is reported under the
// list's name. Lines are split on '\n' only, and trimmed() also drops a trailing '\r'.
QStringList readList(const QString& path, const QString& name) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        throw ProjectError(
            QCoreApplication::translate("tamsel", "The name list \"%1\" could not be read.").arg(name));
    QStringList lines;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QString entry = QString::fromUtf8(line).trimmed();
        if (!entry.isEmpty()) lines << entry;
    }
    // pick needs at least one entry, so a file of blank lines is refused here with its own
    // message.
    if (lines.isEmpty())
        throw ProjectError(QCoreApplication::translate("tamsel", "The name list \"%1\" is empty.").arg(name));
    return lines;
}

const QString kMale = QStringLiteral("names/male.txt");
const QString kFemale = QStringLiteral("names/female.txt");
const QString kSurnames = QStringLiteral("names/surnames.txt");

// bounded(n) yields a value in [0, n), so every index of the list is equally likely.
const QString& pick(const QStringList& list, QRandomGenerator& random) {
    return list[qsizetype(random.bounded(quint32(list.size())))];
}

} // namespace

NameLists NameLists::installed() {
    return {readList(FindDataFile(kMale), kMale), readList(FindDataFile(kFemale), kFemale),
            readList(FindDataFile(kSurnames), kSurnames)};
}

NameLists NameLists::fromFolder(const QString& folder) {
    // A slash is appended only when missing, so "lists" and "lists/" both give "lists/male.txt".
    // Errors name the installed relative paths, not the folder's files.
    const QString base = folder.endsWith(u'/') ? folder : folder + u'/';
    return {readList(base + QStringLiteral("male.txt"), kMale),
            readList(base + QStringLiteral("female.txt"), kFemale),
            readList(base + QStringLiteral("surnames.txt"), kSurnames)};
}

// Only ASCII letters change, by shifting their code by 32. "ABBOTT" becomes "Abbott" and "o'BRIEN"
// becomes "O'brien". Other characters keep their case.
QString ProperCase(const QString& text) {
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const char16_t c = out[i].unicode();
        if (i == 0 && c >= u'a' && c <= u'z') out[i] = QChar(c - 32);
        if (i > 0 && c >= u'A' && c <= u'Z') out[i] = QChar(c + 32);
    }
    return out;
}

// A section from 0 to 0 is the text before the first '|', or the whole entry when there is none.
// For example, "Abel|Breath" gives "Abel".
QString FirstField(const QString& entry) {
    return entry.section(u'|', 0, 0);
}

GeneratedCharacter GenerateCharacter(const NameLists& lists, int gender, QRandomGenerator& random) {
    // Only 0 selects the male list. Any other value, even one outside 0 to 3, draws from the
    // female list.
    const QStringList& given = gender == 0 ? lists.male : lists.female;
    GeneratedCharacter g;
    g.firstName = FirstField(pick(given, random));
    // The middle name is a separate draw from the same list, so it can equal the first name.
    g.middleName = FirstField(pick(given, random));
    g.lastName = ProperCase(FirstField(pick(lists.surnames, random)));
    g.marital = pick(kMaritalStatuses, random);
    g.children = pick(kChildrenChoices, random);
    g.education = pick(kEducationChoices, random);
    // bounded(25) yields 0 to 24, so ages run from 25 to 49.
    g.age = 25 + int(random.bounded(25));
    g.eyeColour = pick(kEyeColours, random);
    g.hairColour = pick(kHairColours, random);
    return g;
}

} // namespace tamsel
