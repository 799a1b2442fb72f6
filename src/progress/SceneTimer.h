#pragma once

// The scene timer's tick: once a second while a scene's text is shown, count its words, add
// the second to the time spent on it and write words, rates and time into the scene header.
// The inputs are injected so the tick runs against the main window or a test alike.

#include <QObject>
#include <QString>
#include <functional>

class QTimer;

namespace tamsel {

class SceneTimer : public QObject {
    Q_OBJECT
  public:
    // Sections of the scene header that the tick writes.
    static constexpr int kWpmSection = 0;
    static constexpr int kKpmSection = 1;
    static constexpr int kWordsSection = 2;
    static constexpr int kClockSection = 6;

    struct Inputs {
        // Whether a manuscript node at scene level is selected (IsSceneSelected).
        std::function<bool()> sceneSelected;
        // The plain text of the scene editor (RichEdit::plainText).
        std::function<QString()> sceneText;
        // Counts one more second spent on the shown scene; returns the scene's new total.
        std::function<qint64()> spendSecond;
        // Sets one section of the scene header bar.
        std::function<void(int section, const QString& text)> setHeaderText;
    };

    // Runs tmrSceneTimer on every timeout of tmrScene (which may be null in tests) and stops
    // tmrScene when no scene is selected.
    SceneTimer(QTimer* tmrScene, Inputs inputs, QObject* parent = nullptr);

    void tmrSceneTimer();
    // Starts the timer (without restarting a running one's interval) or stops it.
    void setRunning(bool running);

  private:
    QTimer* m_timer;
    Inputs m_inputs;
};

} // namespace tamsel
