#pragma once

#include "document/XmlElement.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <memory>

namespace tamsel {

// The record "Part" + NodeID: notes and plan (RTF), export flags and the colour key that says
// what each chapter colour means inside this Part.
struct PartRecord {
    QByteArray notes; // RTF
    QByteArray plan;  // RTF
    bool useTitle = true;
    bool usePart = true;
    std::array<QString, 8> colourKey; // by chapter colour code (kChapterColours)

    static QString elementName(qint32 id) { return QStringLiteral("Part") + QString::number(id); }
    static PartRecord fromElement(const XmlElement& e);
    std::unique_ptr<XmlElement> toElement(qint32 id) const;
};

} // namespace tamsel
