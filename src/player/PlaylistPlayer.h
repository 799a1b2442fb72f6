#pragma once

// The music player of the tool-bar area: a playlist of audio files kept with the project and
// played track after track in the background, with previous, next, pause, shuffle and
// seeking, and playlist files to load and save. It plays through an AudioEngine; the window
// runs the engine's start-up check and hands it over.

#include "player/AudioEngine.h"

#include <QWidget>
#include <functional>
#include <memory>

class QAbstractButton;
class QLabel;
class QListWidget;
class QSlider;
class QTimer;
class QToolButton;

namespace tamsel {

class CommandRegistry;
class ProjectSession;

class PlaylistPlayer : public QWidget {
    Q_OBJECT
  public:
    // The playlist is the session's: filled when a project is loaded, written back at every
    // save. Playback goes on across loads.
    PlaylistPlayer(ProjectSession& session, CommandRegistry& commands, QWidget* parent = nullptr);
    ~PlaylistPlayer() override;

    void setEngine(std::unique_ptr<AudioEngine> engine);
    AudioEngine* engine() const { return m_engine.get(); }
    // The shuffle's choice among count entries (uniform unless a test replaces it).
    void setRandomSource(std::function<int(int count)> pick) { m_random = std::move(pick); }
    // The player icon as a remote control: a click calls showPage, the right button is next,
    // the middle button pause.
    void setRemote(QAbstractButton* icon, std::function<void()> showPage);

    // Controls (each name is its objectName). The pause state is btnPause's "Tag": 0 playing,
    // 1 paused.
    QToolButton *btnPause, *ToolButton46, *ToolButton47, *btnRandom;
    QToolButton *ToolButton51, *btnDelItem, *btnClearList, *ToolButton48, *ToolButton49;
    QSlider* sbPos;
    QLabel* lblTimer;
    QLabel* lblNowPlaying;
    QListWidget* lbPlaylist;
    QTimer* tmrPlayer;

    // Position in the playlist used by next and previous.
    qint32 PlayIndex = 0;
    // The file whose track was last started.
    QString PlayingFile;
    // A play attempt was made: the next PlayFile frees the current track first.
    bool StreamOpened = false;
    bool SeekDragging = false;
    // Failed starts in a row since the last track that played.
    qint32 PlayErrorCount = 0;
    // A track is open in the engine.
    bool hasStream() const { return m_stream; }

    QStringList entries() const;
    void setEntries(const QStringList& entries);

    // Starts playing path; a file that cannot be played is skipped for the next entry, up to
    // five in a row, then "Errors counting 5 have happened" is shown.
    void PlayFile(const QString& path);
    // Every 250 ms: position bar, time display and the end of the track.
    void tmrPlayerTimer();
    void btnPauseClick();
    void ToolButton46Click(); // previous
    void ToolButton47Click(); // next
    void ToolButton51Click(); // add files
    void btnDelItemClick();
    void btnClearListClick();
    void ToolButton48Click(); // open a playlist (.lst or .m3u)
    void ToolButton49Click(); // save the playlist as .lst
    void lbPlaylistDblClick();
    void sbPosMouseDown();
    void sbPosMouseUp();
    void imgPlayerClick();
    void imgPlayerMouseDown(Qt::MouseButton button);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void playFailed();
    void trackFailed();
    void showPlaying();
    void setPaused(bool paused);
    QString entry(int index) const;

    ProjectSession& m_session;
    std::unique_ptr<AudioEngine> m_engine;
    std::function<int(int)> m_random;
    std::function<void()> m_showPage;
    QAbstractButton* m_remote = nullptr;
    QTimer* m_gap; // the second of silence between two tracks
    bool m_stream = false;
    quint64 m_generation = 0; // counts opened tracks, so a late failure finds its own
};

} // namespace tamsel
