/*
 * Converts a location or item record between its XML element and the struct. fromElement reads the
 * Name attributes and three Base64 children, and toElement rebuilds them in fixed order under
 * prefix plus number.
 */
#include "document/BibleEntryRecord.h"

#include "document/Values.h"

namespace tamsel {

BibleEntryRecord BibleEntryRecord::fromElement(const XmlElement& e) {
    BibleEntryRecord r;
    if (const XmlElement* n = e.firstChild(u"Name")) {
        r.name = TextAttr(*n, u"Name");
        r.alternates = TextAttr(*n, u"Alternates");
    }
    // Tags decode to a single text, while Notes and Media decode to lines.
    r.tags = Base64ElementToText(e.firstChild(u"Tags"));
    r.notes = Base64ElementToLines(e.firstChild(u"Notes"));
    r.media = Base64ElementToLines(e.firstChild(u"Media"));
    return r;
}

std::unique_ptr<XmlElement> BibleEntryRecord::toElement(const QString& prefix, qint32 number) const {
    // Only the prefix differs between a Locations record and an Items record.
    auto e = std::make_unique<XmlElement>(elementName(prefix, number));
    XmlElement* n = e->appendChild(QStringLiteral("Name"));
    SetTextAttr(*n, QStringLiteral("Name"), name);
    SetTextAttr(*n, QStringLiteral("Alternates"), alternates);
    SetBase64Text(*e->appendChild(QStringLiteral("Tags")), tags.toUtf8());
    SetBase64Text(*e->appendChild(QStringLiteral("Notes")), LinesToBytes(notes));
    SetBase64Text(*e->appendChild(QStringLiteral("Media")), LinesToBytes(media));
    return e;
}

} // namespace tamsel
