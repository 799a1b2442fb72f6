/*
 * Maps a Chapter record to ChapterRecord and back. Notes, plan and export flags go through
 * NotesPlanExport with "UseChapter" as the chapter's own flag, and the five warnings are
 * attributes of a "Warnings" child, named from kWarningNames.
 */
#include "document/ChapterRecord.h"

#include "document/NotesPlanExport.h"
#include "document/Values.h"

namespace tamsel {

ChapterRecord ChapterRecord::fromElement(const XmlElement& e) {
    NotesPlanExport common;
    common.read(e, u"UseChapter");
    ChapterRecord r;
    r.notes = common.notes;
    r.plan = common.plan;
    r.useTitle = common.useTitle;
    r.useChapter = common.useOwn;
    // Without a Warnings child, all five warnings stay false.
    if (const XmlElement* w = e.firstChild(u"Warnings"))
        for (int i = 0; i < 5; ++i)
            r.warnings[i] = BoolAttr(*w, QString::fromLatin1(kWarningNames[i]));
    return r;
}

std::unique_ptr<XmlElement> ChapterRecord::toElement(qint32 id) const {
    auto e = std::make_unique<XmlElement>(elementName(id));
    NotesPlanExport{notes, plan, useTitle, useChapter}.write(*e, QStringLiteral("UseChapter"));
    XmlElement* w = e->appendChild(QStringLiteral("Warnings"));
    for (int i = 0; i < 5; ++i)
        w->setAttribute(QString::fromLatin1(kWarningNames[i]), BoolText(warnings[i]));
    return e;
}

} // namespace tamsel
