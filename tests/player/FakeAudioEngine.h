#pragma once

// An audio engine that plays nothing: it records what the player asks of it, refuses the
// files it is told to, and has its length, position and end set by the test.

#include "player/AudioEngine.h"

#include <QSet>
#include <QStringList>

namespace tamsel::test {

class FakeAudioEngine : public AudioEngine {
  public:
    Support support = Support::Ready;
    // Files open() refuses, as a file that cannot be read.
    QSet<QString> unreadable;
    // Files that open but are reported later as not playable.
    QSet<QString> undecodable;
    QStringList calls; // "open <path>", "play", "resume", "pause", "seek <ms>", "free"
    qint64 lengthMs = 0, positionMs = 0;
    bool ended = false;
    QString current;

    Support startUp() override { return support; }
    bool open(const QString& path) override {
        calls << QStringLiteral("open ") + path;
        if (unreadable.contains(path)) return false;
        current = path;
        ended = false;
        return true;
    }
    void play(bool restart) override {
        calls << (restart ? QStringLiteral("play") : QStringLiteral("resume"));
        if (!restart || current.isEmpty()) return;
        if (undecodable.contains(current))
            emit failed();
        else
            emit started();
    }
    void pause() override { calls << QStringLiteral("pause"); }
    qint64 length() const override { return lengthMs; }
    qint64 position() const override { return positionMs; }
    bool atEnd() const override { return ended; }
    void seek(qint64 ms) override {
        calls << QStringLiteral("seek %1").arg(ms);
        positionMs = ms;
    }
    void free() override {
        calls << QStringLiteral("free");
        current.clear();
    }
    // The files opened, in order.
    QStringList opened() const {
        QStringList files;
        for (const QString& c : calls)
            if (c.startsWith(QLatin1String("open "))) files << c.mid(5);
        return files;
    }
};

} // namespace tamsel::test
