#include "document/ChapterRecord.h"

#include "document/Values.h"

namespace tamsel {

ChapterRecord ChapterRecord::fromElement(const XmlElement& e) {
    ChapterRecord r;
    if (const XmlElement* notes = e.firstChild(u"Notes")) Base64ElementToStream(*notes, r.notes);
    if (const XmlElement* plan = e.firstChild(u"Plan")) Base64ElementToStream(*plan, r.plan);
    if (const XmlElement* exp = e.firstChild(u"ExportN")) {
        r.useTitle = BoolAttr(*exp, u"UseTitle");
        r.useChapter = BoolAttr(*exp, u"UseChapter");
    }
    if (const XmlElement* w = e.firstChild(u"Warnings"))
        for (int i = 0; i < 5; ++i) r.warnings[i] = BoolAttr(*w, QString::fromLatin1(kWarningNames[i]));
    return r;
}

std::unique_ptr<XmlElement> ChapterRecord::toElement(qint32 id) const {
    auto e = std::make_unique<XmlElement>(elementName(id));
    e->appendChild(QStringLiteral("Details"));
    XmlElement* exp = e->appendChild(QStringLiteral("ExportN"));
    exp->setAttribute(QStringLiteral("UseTitle"), BoolText(useTitle));
    exp->setAttribute(QStringLiteral("UseChapter"), BoolText(useChapter));
    SetBase64Text(*e->appendChild(QStringLiteral("Notes")), notes);
    SetBase64Text(*e->appendChild(QStringLiteral("Plan")), plan);
    XmlElement* w = e->appendChild(QStringLiteral("Warnings"));
    for (int i = 0; i < 5; ++i) w->setAttribute(QString::fromLatin1(kWarningNames[i]), BoolText(warnings[i]));
    return e;
}

} // namespace tamsel
