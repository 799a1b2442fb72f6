#pragma once

#include "document/XmlElement.h"

#include <QByteArray>

namespace tamsel {

// What the Part and Chapter records share: an empty "Details", the export flags "UseTitle" and
// one own flag ("UsePart" or "UseChapter") in "ExportN", and the notes and plan as RTF.
struct NotesPlanExport {
    QByteArray notes;
    QByteArray plan;
    bool useTitle = true;
    bool useOwn = true;

    // Missing children keep the defaults above.
    void read(const XmlElement& record, QStringView ownFlag);
    // Appends "Details", "ExportN", "Notes" and "Plan" in that order.
    void write(XmlElement& record, const QString& ownFlag) const;
};

} // namespace tamsel
