#pragma once

// The rules behind the statistics header of the scene editor: the rates and the clock text
// shown for a scene's word count and the seconds spent on it.

#include <QString>

namespace tamsel {

// Seconds as hours:minutes:seconds, each part with at least two digits: 3725 gives "01:02:05",
// 360000 gives "100:00:00". Hours are never split into days.
QString ElapsedText(qint64 seconds);

// The four texts of the scene header. Rates follow ComputeSceneRates, cumulative over all the
// time spent on the scene.
struct SceneHeaderTexts {
    QString wpm;   // "WPM: 120", never grouped
    QString kpm;   // "KPM: 36,000"
    QString words; // "Words: 1,200"
    QString clock; // ElapsedText
};
SceneHeaderTexts SceneStatisticsTexts(qint64 words, qint64 seconds);

} // namespace tamsel
