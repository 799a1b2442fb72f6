/*
 * Reads and writes the notes, plan and export-flag children that ChapterRecord shares through this
 * struct. The caller names its own export flag, and read leaves a field untouched when its child
 * is missing.
 */
#include "document/NotesPlanExport.h"

#include "document/Values.h"

namespace tamsel {

void NotesPlanExport::read(const XmlElement& e, QStringView ownFlag) {
    if (const XmlElement* n = e.firstChild(u"Notes")) Base64ElementToStream(*n, notes);
    if (const XmlElement* p = e.firstChild(u"Plan")) Base64ElementToStream(*p, plan);
    // Without ExportN both flags keep whatever values they held before.
    if (const XmlElement* exp = e.firstChild(u"ExportN")) {
        useTitle = BoolAttr(*exp, u"UseTitle");
        useOwn = BoolAttr(*exp, ownFlag);
    }
}

void NotesPlanExport::write(XmlElement& e, const QString& ownFlag) const {
    // An empty "Details" child always goes first, ahead of ExportN, Notes and Plan; read never
    // looks at it.
    e.appendChild(QStringLiteral("Details"));
    XmlElement* exp = e.appendChild(QStringLiteral("ExportN"));
    exp->setAttribute(QStringLiteral("UseTitle"), BoolText(useTitle));
    exp->setAttribute(ownFlag, BoolText(useOwn));
    SetBase64Text(*e.appendChild(QStringLiteral("Notes")), notes);
    SetBase64Text(*e.appendChild(QStringLiteral("Plan")), plan);
}

} // namespace tamsel
