#pragma once

#include "document/XmlElement.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

namespace tamsel {

// Words per minute and keystrokes per minute of a scene, cumulative over all the time spent
// on it. A rate that whole minutes cannot give (under a minute, or fewer words than minutes)
// falls back to the word count itself.
struct SceneRates {
    qint64 wpm = 0;
    qint64 kpm = 0;
};
SceneRates ComputeSceneRates(qint64 words, qint64 seconds);

// The figures stored in a scene record's "Stats" child. The one reader of "Stats": the scene
// page, the project totals and the reports all go through it. A value that is missing or not a
// 32-bit decimal integer counts 0, so a damaged figure never stops a load, a total or a report.
struct SceneStats {
    qint64 words = 0, wpm = 0, kpm = 0, seconds = 0;
    // With fewer than two attributes the stored WPM and time are neither shown nor resumed.
    bool hasTime = false;
    QString wpmText; // the WPM as stored, for the reports
};
SceneStats ReadSceneStats(const XmlElement& sceneRecord);

// The record "Scene" + NodeID: the scene text and all its metadata.
struct SceneRecord {
    static const QStringList kStatusNames; // "Outline" … "Done"

    QByteArray edit;  // RTF, or plain text for a Data scene
    QByteArray notes; // RTF
    QStringList chars, threads, locations, items;
    QString tags;
    std::array<int, 4> ratings{};
    std::array<QString, 3> goals; // goal, conflict, outcome
    int status = 0;               // index into kStatusNames, -1 for none
    QString viewPoint;
    int type = 0;       // 0 Action, 1 Reaction
    int importance = 0; // 0 Plot, 1 Sub-Plot
    // Null when the record has no date: it is written back empty.
    QDate startDate, endDate;
    QString startTime, endTime;
    // Statistics as stored (see SceneStats); seconds is 0 unless hasTime.
    qint64 wordCount = 0, wpm = 0, kpm = 0, seconds = 0;
    bool hasTime = false;

    static QString elementName(qint32 id) { return QStringLiteral("Scene") + QString::number(id); }
    // Children that are missing keep the defaults above. Throws ProjectError on an integer
    // that is not a decimal number or a date that cannot be read, except in "Stats", whose
    // unreadable figures count 0 as everywhere else.
    static SceneRecord fromElement(const XmlElement& e);
    // Writes the thirteen children; WPM and KPM are computed from wordCount and seconds.
    std::unique_ptr<XmlElement> toElement(qint32 id) const;
};

} // namespace tamsel
