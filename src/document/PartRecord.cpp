/*
 * Converts a Part record between its XML element and PartRecord. The notes, plan and both export
 * flags go through NotesPlanExport with "UsePart" as the own flag. The colour key is eight text
 * attributes of one "ColorCode" child, each named after the kChapterColours entry at the same
 * index.
 */
#include "document/PartRecord.h"

#include "document/NotesPlanExport.h"
#include "document/TreeImages.h"
#include "document/Values.h"

namespace tamsel {

PartRecord PartRecord::fromElement(const XmlElement& e) {
    NotesPlanExport common;
    common.read(e, u"UsePart");
    PartRecord r;
    r.notes = common.notes;
    r.plan = common.plan;
    r.useTitle = common.useTitle;
    r.usePart = common.useOwn;
    // Without a "ColorCode" child, all eight colour-key texts stay empty.
    if (const XmlElement* key = e.firstChild(u"ColorCode"))
        for (int i = 0; i < 8; ++i)
            r.colourKey[i] = TextAttr(*key, QString::fromLatin1(kChapterColours[i].name));
    return r;
}

std::unique_ptr<XmlElement> PartRecord::toElement(qint32 id) const {
    auto e = std::make_unique<XmlElement>(elementName(id));
    NotesPlanExport{notes, plan, useTitle, usePart}.write(*e, QStringLiteral("UsePart"));
    XmlElement* key = e->appendChild(QStringLiteral("ColorCode"));
    for (int i = 0; i < 8; ++i)
        SetTextAttr(*key, QString::fromLatin1(kChapterColours[i].name), colourKey[i]);
    return e;
}

} // namespace tamsel
