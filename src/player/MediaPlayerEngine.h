#pragma once

// The audio engine on Qt Multimedia: each opened track gets its own QMediaPlayer with an audio
// output, so nothing a freed track still reports (its errors arrive in pairs, some late) can
// be taken for the next track's.

#include "player/AudioEngine.h"

class QMediaPlayer;

namespace tamsel {

class MediaPlayerEngine : public AudioEngine {
    Q_OBJECT
  public:
    explicit MediaPlayerEngine(QObject* parent = nullptr);
    ~MediaPlayerEngine() override;

    Support startUp() override;
    bool open(const QString& path) override;
    void play(bool restart) override;
    void pause() override;
    qint64 length() const override;
    qint64 position() const override;
    bool atEnd() const override;
    void seek(qint64 milliseconds) override;
    void free() override;

  private:
    QMediaPlayer* m_player = nullptr;
    bool m_reported = false; // started() or failed() already told for this track
};

} // namespace tamsel
