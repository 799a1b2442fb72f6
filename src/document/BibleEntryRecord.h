#pragma once

#include "document/XmlElement.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace tamsel {

// The records "Locations" + number and "Items" + number: a location or an item of the story
// bible. Both kinds have the same four children.
struct BibleEntryRecord {
    QString name, alternates;
    QString tags;      // the tag text, as typed
    QStringList notes; // the notes' lines
    QStringList media; // file paths, one per line

    static QString elementName(const QString& prefix, qint32 number) {
        return prefix + QString::number(number);
    }
    // A missing child leaves its field empty.
    static BibleEntryRecord fromElement(const XmlElement& e);
    // "Name" (Name, Alternates), "Tags", "Notes", "Media", in this order.
    std::unique_ptr<XmlElement> toElement(const QString& prefix, qint32 number) const;

    bool operator==(const BibleEntryRecord&) const = default;
};

using LocationRecord = BibleEntryRecord;
using ItemRecord = BibleEntryRecord;
inline const QString kLocationPrefix = QStringLiteral("Locations");
inline const QString kItemPrefix = QStringLiteral("Items");

} // namespace tamsel
