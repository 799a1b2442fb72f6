/*
 * Finds which project characters a scene's plain text mentions. ReadCharacterNames pulls the
 * trimmed name parts from the Names child of each numbered "Char" record. CharacterPatterns turns
 * one character into search strings, each ending in a blank, and DetectSceneCharacters adds the
 * short name of each character with a pattern in the text. CharacterShortNames lists one short
 * name per record.
 */
#include "manuscript/SceneCharacters.h"

#include "document/Values.h"

namespace tamsel {

namespace {

// Removes leading and trailing characters below code 33.
QString trimControls(const QString& s) {
    // Works on UTF-16 code units; tabs, line breaks and blanks are all below 33.
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() < 33)
        ++b;
    while (e > b && s[e - 1].unicode() < 33)
        --e;
    return s.mid(b, e - b);
}

bool blankOnly(const QString& s) {
    for (QChar c : s)
        if (c != u' ') return false;
    return true;
}

} // namespace

QList<CharacterNames> ReadCharacterNames(const ProjectDocument& doc) {
    QList<CharacterNames> out;
    for (const auto& [n, record] : doc.numberedRecords(QStringLiteral("Char"), doc.HighCharacter)) {
        const XmlElement* names = record->firstChild(u"Names");
        // Records without Names are skipped, so this list can be shorter than the record count,
        // unlike CharacterShortNames.
        if (!names) continue;
        out.append({trimControls(TextAttr(*names, u"Short")), trimControls(TextAttr(*names, u"First")),
                    trimControls(TextAttr(*names, u"Middle")), trimControls(TextAttr(*names, u"Last")),
                    trimControls(TextAttr(*names, u"Alternates"))});
    }
    return out;
}

QStringList CharacterPatterns(const CharacterNames& c) {
    const QString blank = QStringLiteral(" ");
    // A trailing blank makes a name match only when a blank follows it: "Ann " finds "Ann said"
    // but not "Anna" or "Ann.".
    QStringList patterns{c.shortName + blank, c.first + blank, c.first + blank + c.last + blank};
    if (!c.middle.isEmpty()) patterns << c.first + blank + c.middle + blank + c.last + blank;
    // Without ";" the whole alternates text is one pattern; "a;b;" gives "a " and "b ".
    if (!c.alternates.contains(u';')) {
        patterns << c.alternates + blank;
    } else {
        const QStringList parts = c.alternates.split(u';');
        for (qsizetype i = 0; i < parts.size(); ++i) {
            // The stretch after the last ";" counts only when it is not empty.
            if (i == parts.size() - 1 && parts[i].isEmpty()) break;
            patterns << trimControls(parts[i]) + blank;
        }
    }
    // Drops patterns made only of blanks, e.g. " " from an empty short name or "  " from an empty
    // first and last name.
    patterns.removeIf(blankOnly);
    return patterns;
}

void DetectSceneCharacters(const QList<CharacterNames>& characters, const QString& plainText,
                           QStringList& inScene) {
    for (const CharacterNames& c : characters) {
        // A character whose short name is already listed is not searched again, so no name is
        // appended twice.
        if (inScene.contains(c.shortName)) continue;
        const QStringList patterns = CharacterPatterns(c);
        const bool found = std::any_of(patterns.cbegin(), patterns.cend(), [&](const QString& p) {
            return plainText.contains(p, Qt::CaseSensitive);
        });
        if (found) inScene.append(c.shortName);
    }
}

QStringList CharacterShortNames(const ProjectDocument& doc) {
    QStringList names;
    for (const auto& [n, record] : doc.numberedRecords(QStringLiteral("Char"), doc.HighCharacter)) {
        const XmlElement* el = record->firstChild(u"Names");
        // A record without Names gives an empty entry, keeping exactly one name per record.
        names << (el ? TextAttr(*el, u"Short") : QString());
    }
    return names;
}

} // namespace tamsel
