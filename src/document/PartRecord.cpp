#include "document/PartRecord.h"

#include "document/Values.h"

namespace tamsel {

PartRecord PartRecord::fromElement(const XmlElement& e) {
    PartRecord r;
    if (const XmlElement* notes = e.firstChild(u"Notes")) Base64ElementToStream(*notes, r.notes);
    if (const XmlElement* plan = e.firstChild(u"Plan")) Base64ElementToStream(*plan, r.plan);
    if (const XmlElement* exp = e.firstChild(u"ExportN")) {
        r.useTitle = BoolAttr(*exp, u"UseTitle");
        r.usePart = BoolAttr(*exp, u"UsePart");
    }
    if (const XmlElement* key = e.firstChild(u"ColorCode"))
        for (int i = 0; i < 8; ++i) r.colourKey[i] = TextAttr(*key, QString::fromLatin1(kColourNames[i]));
    return r;
}

std::unique_ptr<XmlElement> PartRecord::toElement(qint32 id) const {
    auto e = std::make_unique<XmlElement>(elementName(id));
    e->appendChild(QStringLiteral("Details"));
    XmlElement* exp = e->appendChild(QStringLiteral("ExportN"));
    exp->setAttribute(QStringLiteral("UseTitle"), BoolText(useTitle));
    exp->setAttribute(QStringLiteral("UsePart"), BoolText(usePart));
    SetBase64Text(*e->appendChild(QStringLiteral("Notes")), notes);
    SetBase64Text(*e->appendChild(QStringLiteral("Plan")), plan);
    XmlElement* key = e->appendChild(QStringLiteral("ColorCode"));
    for (int i = 0; i < 8; ++i) SetTextAttr(*key, QString::fromLatin1(kColourNames[i]), colourKey[i]);
    return e;
}

} // namespace tamsel
