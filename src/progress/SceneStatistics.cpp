/*
 * Turns a scene's word count and seconds spent into the four header texts: labelled, translated
 * rates and count, and the seconds as an hours:minutes:seconds clock.
 */
#include "progress/SceneStatistics.h"

#include "core/TextUtils.h"
#include "document/SceneRecord.h"

#include <QCoreApplication>

namespace tamsel {

QString ElapsedText(qint64 seconds) {
    const qint64 minutes = seconds / 60;
    // Hours are not wrapped at 24 and take as many digits as they need, since rightJustified only
    // pads; 59 seconds gives "00:00:59".
    const qint64 hours = minutes > 0 ? minutes / 60 : 0;
    const qint64 mins = minutes > 0 ? minutes % 60 : 0;
    const auto part = [](qint64 v) { return QString::number(v).rightJustified(2, u'0'); };
    return part(hours) + u':' + part(mins) + u':' + part(seconds % 60);
}

SceneHeaderTexts SceneStatisticsTexts(qint64 words, qint64 seconds) {
    const SceneRates rates = ComputeSceneRates(words, seconds);
    // Free functions have no tr of their own, so every label is translated under one fixed context
    // name.
    const auto tr = [](const char* text) {
        return QCoreApplication::translate("tamsel::SceneStatistics", text);
    };
    return {tr("WPM: ") + QString::number(rates.wpm), tr("KPM: ") + GroupThousands(rates.kpm),
            tr("Words: ") + GroupThousands(words), ElapsedText(seconds)};
}

} // namespace tamsel
