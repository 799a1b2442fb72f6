#pragma once

#include "document/XmlElement.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace tamsel {

// The record "Char" + number: one character of the story bible. Every field is a plain member
// so templates, reports and the character list read them directly.
struct CharacterRecord {
    // "Names"
    QString shortName, firstName, middleName, lastName, nick, alternates, titles;
    // "OriGoal"
    QString origins, goalInStory;
    // "Types": type 0 Major, 1 Minor; gender 0 Male, 1 Female, 2 Neutral, 3 Both
    int type = 1;
    bool subProtagonist = false, subAntagonist = false, subLoveInterest = false, subFiller = false;
    int gender = 0;
    // "Status": the texts of the boxes, which may be typed freely
    QString marital = QStringLiteral("Single");
    QString children = QStringLiteral("No Children");
    QString education = QStringLiteral("None");
    int age = 0;
    // "Tags": the tag text ([a],[b])
    QString tags;
    // "Desc01"
    QString eyeColor, hairColor, facialShape, complexion;
    QString eyeWear = QStringLiteral("Nothing");
    // "Desc02"
    QString promFeatures, scars;
    bool piercings = false;
    QString piercingsWhere, tattoo, hairStyle, height, weight;
    // "Actor"
    QString actor;
    // Line lists
    QStringList goals, biography, personality, notes, media;

    QString fullName() const { return firstName + QLatin1Char(' ') + lastName; }

    static QString elementName(qint32 number) { return QStringLiteral("Char") + QString::number(number); }
    // A missing attribute element ("Names", "Status", …) leaves its text fields empty and the
    // others at the defaults above; a missing text child leaves its field empty (see
    // missingTextChild). Throws ProjectError on an index or age that is not a decimal number.
    static CharacterRecord fromElement(const XmlElement& e);
    // The first of "Goals", "Biography", "Personality", "Notes" and "Media" the record lacks,
    // or an empty text. Such a record is damaged: editing it would invent those texts.
    static QString missingTextChild(const XmlElement& e);
    // The thirteen children in their fixed order.
    std::unique_ptr<XmlElement> toElement(qint32 number) const;

    bool operator==(const CharacterRecord&) const = default;
};

} // namespace tamsel
