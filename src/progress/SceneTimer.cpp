/*
 * Ties a QTimer to a tick that, while a scene is selected, counts its words, spends a second on it
 * and writes clock, words, WPM and KPM through the injected Inputs; with no scene selected the
 * tick stops the timer instead.
 */
#include "progress/SceneTimer.h"

#include "core/TextUtils.h"
#include "progress/SceneStatistics.h"

#include <QTimer>

namespace tamsel {

SceneTimer::SceneTimer(QTimer* tmrScene, Inputs inputs, QObject* parent)
    : QObject(parent), m_timer(tmrScene), m_inputs(std::move(inputs)) {
    if (m_timer) connect(m_timer, &QTimer::timeout, this, &SceneTimer::tmrSceneTimer);
}

void SceneTimer::tmrSceneTimer() {
    if (!m_inputs.sceneSelected()) {
        if (m_timer) m_timer->stop();
        return;
    }
    const qint64 words = CountWords(m_inputs.sceneText());
    // spendSecond runs once per tick, before the rates, so each tick's texts already include that
    // second.
    const SceneHeaderTexts texts = SceneStatisticsTexts(words, m_inputs.spendSecond());
    m_inputs.setHeaderText(kClockSection, texts.clock);
    m_inputs.setHeaderText(kWordsSection, texts.words);
    m_inputs.setHeaderText(kWpmSection, texts.wpm);
    m_inputs.setHeaderText(kKpmSection, texts.kpm);
}

void SceneTimer::setRunning(bool running) {
    if (!m_timer) return;
    if (!running)
        m_timer->stop();
    else if (!m_timer->isActive())
        m_timer->start();
}

} // namespace tamsel
