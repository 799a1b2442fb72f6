#include "player/MediaPlayerEngine.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace tamsel {

MediaPlayerEngine::MediaPlayerEngine(QObject* parent) : AudioEngine(parent) {}

MediaPlayerEngine::~MediaPlayerEngine() {
    free();
}

AudioEngine::Support MediaPlayerEngine::startUp() {
    // Without a back-end plugin Qt Multimedia still builds players, which report themselves
    // unavailable.
    if (!QMediaPlayer().isAvailable()) return Support::Missing;
    if (QMediaDevices::audioOutputs().isEmpty()) return Support::NoOutputDevice;
    return Support::Ready;
}

bool MediaPlayerEngine::open(const QString& path) {
    free();
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable()) return false;
    m_player = new QMediaPlayer(this);
    // Always an output, even when no device exists: a player without one refuses to run.
    m_player->setAudioOutput(new QAudioOutput(m_player));
    m_reported = false;
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this] {
        if (m_reported) return;
        m_reported = true;
        emit failed();
    });
    // A known length is the sign that the file really decodes.
    connect(m_player, &QMediaPlayer::durationChanged, this, [this](qint64 duration) {
        if (m_reported || duration <= 0) return;
        m_reported = true;
        emit started();
    });
    m_player->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    return true;
}

void MediaPlayerEngine::play(bool restart) {
    if (!m_player) return;
    if (restart) m_player->setPosition(0);
    m_player->play();
}

void MediaPlayerEngine::pause() {
    if (m_player) m_player->pause();
}

qint64 MediaPlayerEngine::length() const {
    return m_player ? m_player->duration() : 0;
}

qint64 MediaPlayerEngine::position() const {
    return m_player ? m_player->position() : 0;
}

bool MediaPlayerEngine::atEnd() const {
    return m_player && m_player->mediaStatus() == QMediaPlayer::EndOfMedia;
}

void MediaPlayerEngine::seek(qint64 milliseconds) {
    if (m_player) m_player->setPosition(milliseconds);
}

void MediaPlayerEngine::free() {
    if (!m_player) return;
    m_player->disconnect(this);
    m_player->stop();
    // Later: free() may run inside one of the player's own signals.
    m_player->deleteLater();
    m_player = nullptr;
}

} // namespace tamsel
