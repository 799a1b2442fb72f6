#pragma once

// What the player needs from an audio library: one track at a time, opened from a file,
// played from its start, paused and resumed, measured, moved and freed. The window uses the
// Qt Multimedia engine (MediaPlayerEngine.h); tests drive a fake.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace tamsel {

class AudioEngine : public QObject {
    Q_OBJECT
  public:
    enum class Support {
        Ready,
        // Audio can be decoded but there is no device to play it on (no sound card, no sound
        // server): tracks still run, silently.
        NoOutputDevice,
        // Nothing in this installation can play audio at all.
        Missing,
    };

    using QObject::QObject;

    // The start-up check.
    virtual Support startUp() = 0;
    // Makes path the current track, replacing any other. False when the file cannot be read at
    // all; a file that turns out not to be audio is reported later through failed().
    virtual bool open(const QString& path) = 0;
    // restart: from the start of the track; otherwise resume where it was paused.
    virtual void play(bool restart) = 0;
    virtual void pause() = 0;
    // In milliseconds; the length is 0 while it is not known yet.
    virtual qint64 length() const = 0;
    virtual qint64 position() const = 0;
    // The current track has played to its end.
    virtual bool atEnd() const = 0;
    virtual void seek(qint64 milliseconds) = 0;
    // Stops and forgets the current track; nothing reported afterwards concerns it.
    virtual void free() = 0;

  signals:
    // The current track was decoded and plays: the file counts as a good one.
    void started();
    // The current track cannot be played (not audio, damaged, unsupported).
    void failed();
};

// How the window gets its engine; an empty factory means the program has no audio at all.
using AudioEngineFactory = std::function<std::unique_ptr<AudioEngine>()>;

} // namespace tamsel
