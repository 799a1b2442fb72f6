#pragma once

// The character name generator: random picks from the built-in name lists and a few
// descriptive lists. No widgets; the character editor shows what it picks.

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

namespace tamsel {

// The choices of the character editor's boxes, in their order.
extern const QStringList kMaritalStatuses;  // "Single" … "Seperated"
extern const QStringList kChildrenChoices;  // "No Children" … "More Than Four Children"
extern const QStringList kEducationChoices; // "None" … "Other"
extern const QStringList kEyeWearChoices;   // "Nothing" … "Colored Contacts"
extern const QStringList kEyeColours;
extern const QStringList kHairColours;

// The name lists, one entry per line as stored ("Abel|Breath", "ABBOTT|British|").
struct NameLists {
    QStringList male, female, surnames;

    // The installed lists (names/male.txt, names/female.txt, names/surnames.txt). Throws
    // ProjectError naming the file when one is missing, unreadable or empty.
    static NameLists installed();
    // The same from a folder holding the three files.
    static NameLists fromFolder(const QString& folder);
};

// The first character upper-cased, the others lower-cased; ASCII letters only.
QString ProperCase(const QString& text);
// The part of a list entry before its first "|".
QString FirstField(const QString& entry);

struct GeneratedCharacter {
    QString firstName, middleName, lastName;
    QString marital, children, education;
    int age = 0;
    QString eyeColour, hairColour;
};

// gender: 0 Male, 1 Female, 2 Neutral, 3 Both; every gender but Male draws from the female list.
// The short name is the first name. Every list entry is drawn with equal probability.
GeneratedCharacter GenerateCharacter(const NameLists& lists, int gender, QRandomGenerator& random);

} // namespace tamsel
