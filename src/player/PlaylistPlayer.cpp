/*
 * Builds the player's tool buttons as registry commands, lays out the transport block and the
 * list, and drives an AudioEngine through a 250 ms poll timer. PlayFile raises a generation count
 * and opens a track. tmrPlayerTimer moves the bar and the time text, and at the track's end frees
 * it and starts a one-second single-shot timer that calls the next-track handler. Engine failures
 * are queued and dropped once the generation has moved on; trackFailed then frees the track and
 * playFailed skips ahead, counting failures in a row until the engine's started resets the count.
 * The list is handed to the session by a view flusher and refilled on documentReplaced.
 */
#include "player/PlaylistPlayer.h"

#include "core/AtomicWrite.h"
#include "document/ProjectError.h"
#include "document/Values.h"
#include "platform/CommandRegistry.h"
#include "platform/Dialogs.h"
#include "player/PlayerRules.h"
#include "session/ProjectSession.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QRandomGenerator>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

// Q_INIT_RESOURCE cannot be used inside a namespace, so it sits in this free function, which the
// constructor calls.
static void initPlayerResources() {
    Q_INIT_RESOURCE(player);
}

namespace tamsel {

namespace {
// A click on the bar moves the position there at once instead of a page at a time.
class JumpToClickStyle : public QProxyStyle {
  public:
    // SH_Slider_AbsoluteSetButtons names the mouse buttons that set the value straight to the
    // clicked spot; every other hint falls through to the base style.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_Slider_AbsoluteSetButtons) return Qt::LeftButton;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// "pause" gives ":/player/icons/pause.svg".
QIcon playerIcon(const char* name) {
    return QIcon(QStringLiteral(":/player/icons/%1.svg").arg(QLatin1String(name)));
}

// The entry after index in a list of count, wrapping to the first; an index left outside the
// list by removed entries starts again at the first.
int following(int index, int count) {
    // With count 3: following(0, 3) is 1, following(2, 3) wraps to 0, and following(5, 3) and
    // following(-1, 3) both give 0.
    return index + 1 >= count || index < 0 ? 0 : index + 1;
}
} // namespace

// bounded(count) needs a count above zero; ToolButton47Click, the only caller of m_random here,
// returns early on an empty list.
PlaylistPlayer::PlaylistPlayer(ProjectSession& session, CommandRegistry& commands, QWidget* parent)
    : QWidget(parent), m_session(session),
      m_random([](int count) { return int(QRandomGenerator::global()->bounded(count)); }) {
    initPlayerResources();
    setObjectName(QStringLiteral("PlaylistPlayer"));

    using Command = CommandRegistry::Command;
    // Each row ties a member pointer, its objectName, the command and its handler; the loop below
    // makes one tool button per row. Shuffle's handler does nothing, because ToolButton47Click
    // reads btnRandom->isChecked() when it picks the next track.
    const struct {
        QToolButton** field;
        const char* name;
        Command command;
        std::function<void()> handler;
    } buttons[] = {
        {&btnPause,
         "btnPause",
         {"actPlayerPause", tr("Pause"), tr("Pause or resume the music"), playerIcon("pause"), {}, true},
         [this] { btnPauseClick(); }},
        {&ToolButton46,
         "ToolButton46",
         {"actPlayerPrevious", tr("Previous"), tr("Play the previous track"), playerIcon("previous")},
         [this] { ToolButton46Click(); }},
        {&ToolButton47,
         "ToolButton47",
         {"actPlayerNext", tr("Next"), tr("Play the next track"), playerIcon("next")},
         [this] { ToolButton47Click(); }},
        {&btnRandom,
         "btnRandom",
         {"actPlayerRandom",
          tr("Shuffle"),
          tr("Play the tracks in random order"),
          playerIcon("shuffle"),
          {},
          true},
         [] {}},
        {&ToolButton51,
         "ToolButton51",
         {"actPlaylistAdd", tr("Add"), tr("Add music files to the playlist"), playerIcon("add")},
         [this] { ToolButton51Click(); }},
        {&btnDelItem,
         "btnDelItem",
         {"actPlaylistRemove", tr("Remove"), tr("Remove the selected track from the playlist"),
          playerIcon("remove")},
         [this] { btnDelItemClick(); }},
        {&btnClearList,
         "btnClearList",
         {"actPlaylistClear", tr("Clear"), tr("Empty the playlist"), playerIcon("clear")},
         [this] { btnClearListClick(); }},
        {&ToolButton48,
         "ToolButton48",
         {"actPlaylistOpen", tr("Open"), tr("Load a playlist file (.lst or .m3u)"), playerIcon("open")},
         [this] { ToolButton48Click(); }},
        {&ToolButton49,
         "ToolButton49",
         {"actPlaylistSave", tr("Save"), tr("Save the playlist as a file"), playerIcon("save")},
         [this] { ToolButton49Click(); }},
    };
    for (const auto& def : buttons) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(def.name));
        // The button takes its text, tip and icon from the action that commands.add returns for
        // the command.
        button->setDefaultAction(commands.add(def.command, def.handler));
        button->setAutoRaise(true);
        button->setIconSize(QSize(20, 20));
        *def.field = button;
    }
    // 0 means playing; btnPauseClick reads this to choose between pause and resume.
    btnPause->setProperty("Tag", 0);

    sbPos = new QSlider(Qt::Horizontal, this);
    sbPos->setObjectName(QStringLiteral("sbPos"));
    // This range only holds until the first tick with an open track, which resets it to the
    // track's length in whole seconds.
    sbPos->setRange(0, 1000);
    auto* jump = new JumpToClickStyle;
    jump->setParent(sbPos);
    sbPos->setStyle(jump);
    // Press and release on the bar are caught in eventFilter: the press stops the timer from
    // moving the bar, and the release seeks.
    sbPos->installEventFilter(this);
    lblTimer = new QLabel(QStringLiteral("00:00:00"), this);
    lblTimer->setObjectName(QStringLiteral("lblTimer"));
    // Sized for three-digit minutes: PlayerTimeText does not split minutes into hours, so a track
    // of 100 minutes or more gives "100:00" and would otherwise widen the label.
    lblTimer->setMinimumWidth(lblTimer->fontMetrics().horizontalAdvance(QStringLiteral("000:00 - 000:00")));
    lblNowPlaying = new QLabel(this);
    lblNowPlaying->setObjectName(QStringLiteral("lblNowPlaying"));
    lblNowPlaying->setMinimumWidth(60);
    // An Ignored horizontal policy keeps long track names from widening the layout; the label
    // shrinks down to its 60-pixel minimum.
    lblNowPlaying->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lbPlaylist = new QListWidget(this);
    lbPlaylist->setObjectName(QStringLiteral("lbPlaylist"));
    lbPlaylist->setUniformItemSizes(true);
    // Long paths lose their start, not the file's name.
    lbPlaylist->setTextElideMode(Qt::ElideLeft);
    connect(lbPlaylist, &QListWidget::itemDoubleClicked, this,
            [this] { RunGuarded([this] { lbPlaylistDblClick(); }); });

    // Transport, position and time on the left; the list with its tools on the right.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(2);
    auto* transport = new QHBoxLayout;
    transport->setSpacing(2);
    for (QToolButton* b : {btnPause, ToolButton46, ToolButton47, btnRandom})
        transport->addWidget(b);
    transport->addSpacing(6);
    transport->addWidget(lblNowPlaying, 1);
    auto* position = new QHBoxLayout;
    position->addWidget(sbPos, 1);
    position->addWidget(lblTimer);
    // A bar wider than this gains no precision and pushes the list far away.
    auto* leftBlock = new QWidget(this);
    leftBlock->setMaximumWidth(460);
    auto* left = new QVBoxLayout(leftBlock);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(2);
    left->addLayout(transport);
    left->addLayout(position);
    left->addStretch();
    auto* listTools = new QHBoxLayout;
    listTools->setSpacing(2);
    for (QToolButton* b : {ToolButton51, btnDelItem, btnClearList, ToolButton48, ToolButton49})
        listTools->addWidget(b);
    listTools->addStretch();
    // The left block spans both rows of column 0; column 1 holds the list tools above the list.
    // Columns share extra width 2 to 3, and only row 1 stretches, so the extra height goes to the
    // list.
    layout->addWidget(leftBlock, 0, 0, 2, 1);
    layout->addLayout(listTools, 0, 1);
    layout->addWidget(lbPlaylist, 1, 1);
    layout->setColumnStretch(0, 2);
    layout->setColumnStretch(1, 3);
    layout->setRowStretch(1, 1);

    tmrPlayer = new QTimer(this);
    tmrPlayer->setObjectName(QStringLiteral("tmrPlayer"));
    // The timer runs for the widget's whole life; a tick without an open track returns at once.
    tmrPlayer->setInterval(250);
    connect(tmrPlayer, &QTimer::timeout, this, [this] { RunGuarded([this] { tmrPlayerTimer(); }); });
    tmrPlayer->start();
    // The gap fires the next-track handler, so the following entry, or a random one under shuffle,
    // starts a second after the end. PlayFile stops it when a track is started by hand.
    m_gap = new QTimer(this);
    m_gap->setObjectName(QStringLiteral("tmrTrackGap"));
    m_gap->setSingleShot(true);
    m_gap->setInterval(1000);
    connect(m_gap, &QTimer::timeout, this, [this] { RunGuarded([this] { ToolButton47Click(); }); });

    // Before the session saves, the list's texts become its playlist. A replaced document refills
    // the list but does not stop the track that is playing.
    m_session.addViewFlusher([this] { m_session.setPlaylist(entries()); });
    connect(&m_session, &ProjectSession::documentReplaced, this,
            [this] { setEntries(m_session.playlist()); });
}

PlaylistPlayer::~PlaylistPlayer() = default;

void PlaylistPlayer::setEngine(std::unique_ptr<AudioEngine> engine) {
    m_engine = std::move(engine);
    if (!m_engine) return;
    // A track that reports a length ends the run of failures counted by playFailed.
    connect(m_engine.get(), &AudioEngine::started, this, [this] { PlayErrorCount = 0; });
    // Not from inside the engine's own signal: the retry frees and opens tracks. A failure
    // that arrives after another track was opened is not that track's.
    connect(m_engine.get(), &AudioEngine::failed, this, [this] {
        // The generation is captured when failed is emitted. If PlayFile raises it from 3 to 4
        // before the queued call runs, the old failure is dropped.
        QMetaObject::invokeMethod(
            this,
            [this, generation = m_generation] {
                if (generation == m_generation) RunGuarded([this] { trackFailed(); });
            },
            Qt::QueuedConnection);
    });
}

// Only right and middle presses are filtered on the icon; a left click still reaches clicked and
// so imgPlayerClick.
void PlaylistPlayer::setRemote(QAbstractButton* icon, std::function<void()> showPage) {
    m_remote = icon;
    m_showPage = std::move(showPage);
    icon->installEventFilter(this);
    connect(icon, &QAbstractButton::clicked, this, &PlaylistPlayer::imgPlayerClick);
}

QStringList PlaylistPlayer::entries() const {
    QStringList list;
    for (int i = 0; i < lbPlaylist->count(); ++i)
        list << lbPlaylist->item(i)->text();
    return list;
}

void PlaylistPlayer::setEntries(const QStringList& entries) {
    lbPlaylist->clear();
    lbPlaylist->addItems(entries);
    // Re-marks the playing file in bold if the new list contains it.
    showPlaying();
}

// index must lie in [0, count); every caller derives it from the current count.
QString PlaylistPlayer::entry(int index) const {
    return lbPlaylist->item(index)->text();
}

void PlaylistPlayer::PlayFile(const QString& path) {
    m_gap->stop(); // a track started now replaces the one the end of the last would start
    // Any failure already queued for the previous track now has a stale generation and is ignored.
    ++m_generation;
    if (QFileInfo(path).isFile()) {
        // From the second attempt onward, the engine's current track is freed before the new one
        // is opened.
        if (StreamOpened && m_engine) {
            m_engine->free();
            m_stream = false;
        }
        // m_stream turns true only when the engine opens the file; play(true) then starts it from
        // zero.
        if (!m_stream) m_stream = m_engine && m_engine->open(path);
        if (m_stream) m_engine->play(true);
        StreamOpened = true;
        if (m_stream) {
            PlayingFile = path;
            showPlaying();
            return;
        }
    }
    // Reached for a path that is not a file or that the engine cannot open; PlayingFile keeps the
    // last track that did start.
    playFailed();
}

void PlaylistPlayer::playFailed() {
    // Counting from 0, five failures in a row each skip to the next entry; the sixth shows the
    // message instead. The count goes back to 0 only when the engine reports started, so until
    // then every later failure shows the message at once.
    if (PlayErrorCount > 4) {
        Dialogs().message(window(), tr("Errors counting 5 have happened"));
        return;
    }
    ++PlayErrorCount;
    const int count = lbPlaylist->count();
    if (count == 0) return; // the list was emptied meanwhile: nothing to skip to
    PlayIndex = following(PlayIndex, count);
    // This can call PlayFile, and through it playFailed again, at once for missing files; the
    // counter bounds that chain at six calls.
    PlayFile(entry(PlayIndex));
}

void PlaylistPlayer::trackFailed() {
    // A failure that arrives after the track was already freed, for example at its end by the
    // timer, has nothing to skip.
    if (!m_stream) return;
    m_engine->free();
    m_stream = false;
    playFailed();
}

void PlaylistPlayer::showPlaying() {
    for (int i = 0; i < lbPlaylist->count(); ++i) {
        QListWidgetItem* item = lbPlaylist->item(i);
        QFont font = item->font();
        // The whole item text is compared with the path, so duplicate entries of the playing file
        // are all bold.
        font.setBold(!PlayingFile.isEmpty() && item->text() == PlayingFile);
        item->setFont(font);
    }
    // completeBaseName drops only the last suffix: "D:/Music/a.b.mp3" shows as "a.b".
    lblNowPlaying->setText(QFileInfo(PlayingFile).completeBaseName());
    lblNowPlaying->setToolTip(PlayingFile);
}

void PlaylistPlayer::tmrPlayerTimer() {
    if (!m_stream) return;
    const qint64 lengthMs = m_engine->length();
    const qint64 positionMs = m_engine->position();
    const qint64 length = lengthMs / 1000;
    const qint64 position = positionMs / 1000;
    // The bar counts whole seconds, so sbPosMouseUp can turn its value straight into milliseconds.
    // For lengthMs 185400 and positionMs 61999 the time reads "01:01 - 03:05".
    sbPos->setRange(0, int(length));
    if (!SeekDragging) sbPos->setValue(int(position));
    lblTimer->setText(PlayerTimeText(position, length));
    // The length test needs a known length above 0, so a track whose duration is still 0 is not
    // taken as ended. Once m_stream is false, later ticks return early and the bar and the time
    // keep their last values.
    if (m_engine->atEnd() || (lengthMs > 0 && positionMs >= lengthMs)) {
        m_engine->free();
        m_stream = false;
        m_gap->start(); // then the next track
    }
}

void PlaylistPlayer::ToolButton47Click() {
    const int count = lbPlaylist->count();
    if (count == 0) return;
    // A random pick can repeat the current index.
    if (btnRandom->isChecked())
        PlayIndex = m_random(count);
    else
        PlayIndex = following(PlayIndex, count);
    PlayFile(entry(PlayIndex));
}

void PlaylistPlayer::ToolButton46Click() {
    const int count = lbPlaylist->count();
    if (count == 0) return;
    // An index left past the end by removed entries continues from the last one.
    PlayIndex = PlayIndex - 1 < 0 ? count - 1 : std::min(PlayIndex - 1, count - 1);
    PlayFile(entry(PlayIndex));
}

void PlaylistPlayer::setPaused(bool paused) {
    // Tag and the action's check state are always set together.
    btnPause->setProperty("Tag", paused ? 1 : 0);
    btnPause->defaultAction()->setChecked(paused);
}

void PlaylistPlayer::btnPauseClick() {
    // Tag 1 resumes with play(false), which keeps the position; Tag 0 pauses. Tag flips even when
    // no engine is set.
    const bool paused = btnPause->property("Tag").toInt() != 0;
    if (m_engine) {
        if (paused)
            m_engine->play(false);
        else
            m_engine->pause();
    }
    setPaused(!paused);
}

void PlaylistPlayer::lbPlaylistDblClick() {
    QListWidgetItem* item = lbPlaylist->currentItem();
    // PlayIndex is left as it was, so next and previous go on from the old index, not from the
    // clicked entry.
    if (item && item->isSelected()) PlayFile(item->text());
}

void PlaylistPlayer::sbPosMouseDown() {
    SeekDragging = true;
}

void PlaylistPlayer::sbPosMouseUp() {
    // The bar's value is in seconds, so 95 seeks to 95000 ms. SeekDragging is cleared afterwards
    // so the next tick shows the engine's position again.
    if (m_stream) m_engine->seek(qint64(sbPos->value()) * 1000);
    SeekDragging = false;
}

void PlaylistPlayer::ToolButton51Click() {
    // New files go to the end of the list and are marked in bold if one of them is playing.
    lbPlaylist->addItems(Dialogs().openFiles(window(), tr("Add Files"), tr("MP3 Files (*.mp3)")));
    showPlaying();
}

void PlaylistPlayer::btnDelItemClick() {
    QListWidgetItem* item = lbPlaylist->currentItem();
    // Deleting a QListWidgetItem removes it from its list. PlayIndex is not adjusted; following
    // and ToolButton46Click handle an index left outside the list.
    if (item && item->isSelected()) delete item;
}

void PlaylistPlayer::btnClearListClick() {
    // The playing track goes on and PlayingFile is kept.
    lbPlaylist->clear();
}

void PlaylistPlayer::ToolButton48Click() {
    const QString path = Dialogs().openFile(window(), tr("Open Playlist"),
                                            tr("taMsel Playlist (*.lst);;M3U Playlist (*.m3u)"));
    if (path.isEmpty()) return;
    QFile file(path);
    // Read completely before the list changes: an unreadable file leaves it as it was.
    if (!file.open(QIODevice::ReadOnly))
        throw ProjectError(tr("Could not read the playlist %1: %2").arg(path, file.errorString()));
    const QStringList lines = PlaylistFileLines(file.readAll());
    if (file.error() != QFileDevice::NoError)
        throw ProjectError(tr("Could not read the playlist %1: %2").arg(path, file.errorString()));
    // The suffix is compared in upper case, so ".m3u" and ".M3u" both get the M3U rules. The lines
    // of any other file are used as paths just as they are.
    if (QFileInfo(path).suffix().toUpper() == QLatin1String("M3U"))
        setEntries(LoadM3UPlaylist(path, lines));
    else
        setEntries(lines);
}

void PlaylistPlayer::ToolButton49Click() {
    const QString path = Dialogs().saveFile(window(), tr("Save Playlist"), tr("taMsel Playlist (*.lst)"),
                                            QStringLiteral("lst"));
    if (path.isEmpty()) return;
    QString error;
    // The entries are written one per line; a failed write throws with the error text that
    // AtomicWrite returns.
    if (!AtomicWrite(path, LinesToBytes(entries()), &error))
        throw ProjectError(tr("Could not save the playlist to %1: %2").arg(path, error));
}

void PlaylistPlayer::imgPlayerClick() {
    if (m_showPage) m_showPage();
}

// Right press plays the next track; middle press toggles pause.
void PlaylistPlayer::imgPlayerMouseDown(Qt::MouseButton button) {
    if (button == Qt::RightButton)
        ToolButton47Click();
    else if (button == Qt::MiddleButton)
        btnPauseClick();
}

bool PlaylistPlayer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sbPos) {
        // The bar's value is final once the button goes up: it moved with the press and drag.
        if (event->type() == QEvent::MouseButtonPress) sbPosMouseDown();
        if (event->type() == QEvent::MouseButtonRelease) RunGuarded([this] { sbPosMouseUp(); });
    } else if (watched == m_remote && event->type() == QEvent::MouseButtonPress) {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        if (button == Qt::RightButton || button == Qt::MiddleButton) {
            RunGuarded([this, button] { imgPlayerMouseDown(button); });
            // Returning true stops the press here, so the icon never acts on right or middle
            // presses.
            return true;
        }
    }
    // The bar's own events pass on, so the slider still moves with the press and the drag.
    return QWidget::eventFilter(watched, event);
}

} // namespace tamsel
