#pragma once

#include "document/XmlElement.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <memory>

namespace tamsel {

// The record "Chapter" + NodeID: notes and plan (RTF), export flags and five content warnings.
struct ChapterRecord {
    static constexpr const char* kWarningNames[5] = {"Sex", "Violence", "Horror", "Disturb", "Action"};

    QByteArray notes; // RTF
    QByteArray plan;  // RTF
    bool useTitle = true;
    bool useChapter = true;
    std::array<bool, 5> warnings{};

    static QString elementName(qint32 id) { return QStringLiteral("Chapter") + QString::number(id); }
    static ChapterRecord fromElement(const XmlElement& e);
    std::unique_ptr<XmlElement> toElement(qint32 id) const;
};

} // namespace tamsel
