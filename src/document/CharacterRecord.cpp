/*
 * Converts a character record between its XML element and the struct. fromElement reads each
 * attribute group and Base64 text child when present, and toElement always writes all thirteen
 * children in one fixed order. missingTextChild lets a caller find a record that lacks any of the
 * five line-list children before editing it.
 */
#include "document/CharacterRecord.h"

#include "document/Values.h"

namespace tamsel {

namespace {

// The order here is the order missingTextChild reports in.
const QString kTextChildren[] = {QStringLiteral("Goals"), QStringLiteral("Biography"),
                                 QStringLiteral("Personality"), QStringLiteral("Notes"),
                                 QStringLiteral("Media")};

} // namespace

CharacterRecord CharacterRecord::fromElement(const XmlElement& e) {
    CharacterRecord r;
    // Only these four texts have non-empty defaults, so only they need clearing for a missing
    // "Status" or "Desc01" to read as empty text.
    r.marital.clear();
    r.children.clear();
    r.education.clear();
    r.eyeWear.clear();
    if (const XmlElement* n = e.firstChild(u"Names")) {
        r.shortName = TextAttr(*n, u"Short");
        r.firstName = TextAttr(*n, u"First");
        r.middleName = TextAttr(*n, u"Middle");
        r.lastName = TextAttr(*n, u"Last");
        r.nick = TextAttr(*n, u"Nick");
        r.alternates = TextAttr(*n, u"Alternates");
        r.titles = TextAttr(*n, u"Titles");
    }
    if (const XmlElement* o = e.firstChild(u"OriGoal")) {
        r.origins = TextAttr(*o, u"Origins");
        r.goalInStory = TextAttr(*o, u"GoalInStory");
    }
    if (const XmlElement* t = e.firstChild(u"Types")) {
        // The current default (type 1, gender 0) is passed as the fallback for a missing
        // attribute.
        r.type = IntAttrOr(*t, u"Type", r.type);
        r.subProtagonist = BoolAttr(*t, u"Sub-Type-Prot");
        r.subAntagonist = BoolAttr(*t, u"Sub-Type-Ant");
        r.subLoveInterest = BoolAttr(*t, u"Sub-Type-Love");
        r.subFiller = BoolAttr(*t, u"Sub-Type-Filler");
        r.gender = IntAttrOr(*t, u"Gender", r.gender);
    }
    if (const XmlElement* s = e.firstChild(u"Status")) {
        r.marital = TextAttr(*s, u"Marital");
        r.children = TextAttr(*s, u"Children");
        r.education = TextAttr(*s, u"Education");
        // Age falls back to 0, the same as the struct default.
        r.age = IntAttrOr(*s, u"Age", 0);
    }
    r.tags = Base64ElementToText(e.firstChild(u"Tags"));
    if (const XmlElement* d = e.firstChild(u"Desc01")) {
        r.eyeColor = TextAttr(*d, u"EyeColor");
        r.hairColor = TextAttr(*d, u"HairColor");
        r.facialShape = TextAttr(*d, u"FacialShape");
        r.complexion = TextAttr(*d, u"Complexion");
        r.eyeWear = TextAttr(*d, u"EyeWear");
    }
    if (const XmlElement* d = e.firstChild(u"Desc02")) {
        r.promFeatures = TextAttr(*d, u"PromFeatures");
        r.scars = TextAttr(*d, u"Scars");
        // Read and written under the same name "Peircings"; renaming it on one side alone would
        // lose the flag on reload.
        r.piercings = BoolAttr(*d, u"Peircings");
        r.piercingsWhere = TextAttr(*d, u"PWhere");
        r.tattoo = TextAttr(*d, u"Tattoo");
        r.hairStyle = TextAttr(*d, u"HairStyle");
        r.height = TextAttr(*d, u"Height");
        r.weight = TextAttr(*d, u"Weight");
    }
    // "Actor" is a child holding one attribute, "Act".
    if (const XmlElement* a = e.firstChild(u"Actor")) r.actor = TextAttr(*a, u"Act");
    // Each line list is stored as Base64 of its lines, mirroring the LinesToBytes writes below.
    r.goals = Base64ElementToLines(e.firstChild(u"Goals"));
    r.biography = Base64ElementToLines(e.firstChild(u"Biography"));
    r.personality = Base64ElementToLines(e.firstChild(u"Personality"));
    r.notes = Base64ElementToLines(e.firstChild(u"Notes"));
    r.media = Base64ElementToLines(e.firstChild(u"Media"));
    return r;
}

QString CharacterRecord::missingTextChild(const XmlElement& e) {
    // Checks in array order and returns the first name absent. Every text child present gives an
    // empty text.
    for (const QString& name : kTextChildren)
        if (!e.firstChild(name)) return name;
    return {};
}

std::unique_ptr<XmlElement> CharacterRecord::toElement(qint32 number) const {
    // Every child is written even when its fields are empty, so a record saved here always passes
    // missingTextChild.
    auto e = std::make_unique<XmlElement>(elementName(number));
    XmlElement* n = e->appendChild(QStringLiteral("Names"));
    SetTextAttr(*n, QStringLiteral("Short"), shortName);
    SetTextAttr(*n, QStringLiteral("First"), firstName);
    SetTextAttr(*n, QStringLiteral("Middle"), middleName);
    SetTextAttr(*n, QStringLiteral("Last"), lastName);
    SetTextAttr(*n, QStringLiteral("Nick"), nick);
    SetTextAttr(*n, QStringLiteral("Alternates"), alternates);
    SetTextAttr(*n, QStringLiteral("Titles"), titles);

    XmlElement* o = e->appendChild(QStringLiteral("OriGoal"));
    SetTextAttr(*o, QStringLiteral("Origins"), origins);
    SetTextAttr(*o, QStringLiteral("GoalInStory"), goalInStory);

    XmlElement* t = e->appendChild(QStringLiteral("Types"));
    // Type and gender are stored as plain numbers, age likewise below; only the sub-types and
    // piercings go through BoolText.
    t->setAttribute(QStringLiteral("Type"), type);
    t->setAttribute(QStringLiteral("Sub-Type-Prot"), BoolText(subProtagonist));
    t->setAttribute(QStringLiteral("Sub-Type-Ant"), BoolText(subAntagonist));
    t->setAttribute(QStringLiteral("Sub-Type-Love"), BoolText(subLoveInterest));
    t->setAttribute(QStringLiteral("Sub-Type-Filler"), BoolText(subFiller));
    t->setAttribute(QStringLiteral("Gender"), gender);

    XmlElement* s = e->appendChild(QStringLiteral("Status"));
    SetTextAttr(*s, QStringLiteral("Marital"), marital);
    SetTextAttr(*s, QStringLiteral("Children"), children);
    SetTextAttr(*s, QStringLiteral("Education"), education);
    s->setAttribute(QStringLiteral("Age"), age);

    // Tags go in as the Base64 of the tag text's UTF-8 bytes.
    SetBase64Text(*e->appendChild(QStringLiteral("Tags")), tags.toUtf8());

    XmlElement* d1 = e->appendChild(QStringLiteral("Desc01"));
    SetTextAttr(*d1, QStringLiteral("EyeColor"), eyeColor);
    SetTextAttr(*d1, QStringLiteral("HairColor"), hairColor);
    SetTextAttr(*d1, QStringLiteral("FacialShape"), facialShape);
    SetTextAttr(*d1, QStringLiteral("Complexion"), complexion);
    SetTextAttr(*d1, QStringLiteral("EyeWear"), eyeWear);

    XmlElement* d2 = e->appendChild(QStringLiteral("Desc02"));
    SetTextAttr(*d2, QStringLiteral("PromFeatures"), promFeatures);
    SetTextAttr(*d2, QStringLiteral("Scars"), scars);
    d2->setAttribute(QStringLiteral("Peircings"), BoolText(piercings));
    SetTextAttr(*d2, QStringLiteral("PWhere"), piercingsWhere);
    SetTextAttr(*d2, QStringLiteral("Tattoo"), tattoo);
    SetTextAttr(*d2, QStringLiteral("HairStyle"), hairStyle);
    SetTextAttr(*d2, QStringLiteral("Height"), height);
    SetTextAttr(*d2, QStringLiteral("Weight"), weight);

    SetTextAttr(*e->appendChild(QStringLiteral("Actor")), QStringLiteral("Act"), actor);
    // The last five children follow the order of kTextChildren.
    SetBase64Text(*e->appendChild(QStringLiteral("Goals")), LinesToBytes(goals));
    SetBase64Text(*e->appendChild(QStringLiteral("Biography")), LinesToBytes(biography));
    SetBase64Text(*e->appendChild(QStringLiteral("Personality")), LinesToBytes(personality));
    SetBase64Text(*e->appendChild(QStringLiteral("Notes")), LinesToBytes(notes));
    SetBase64Text(*e->appendChild(QStringLiteral("Media")), LinesToBytes(media));
    return e;
}

} // namespace tamsel
