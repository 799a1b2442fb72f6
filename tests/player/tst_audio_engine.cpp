// The Qt Multimedia engine on a real file: a two-second MP3 made at build time. Runs headless:
// without a sound device the engine still plays, silently.

#include "platform/CommandRegistry.h"
#include "player/MediaPlayerEngine.h"
#include "player/PlaylistPlayer.h"
#include "session/ProjectSession.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QListWidget>
#include <QMediaPlayer>
#include <QSignalSpy>
#include <QtTest>

using namespace tamsel;
using namespace tamsel::test;

class TestAudioEngine : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void playsMeasuresSeeksAndEnds();
    void filesThatAreNotAudio();
    void playerSkipsPlaysAndMovesOn();
};

void TestAudioEngine::init() {
    if (!QMediaPlayer().isAvailable())
        QSKIP("Qt Multimedia found no back-end plugin (libqt6multimedia6's GStreamer or FFmpeg plugin)");
}

void TestAudioEngine::playsMeasuresSeeksAndEnds() {
    MediaPlayerEngine engine;
    QVERIFY(engine.startUp() != AudioEngine::Support::Missing);
    QSignalSpy started(&engine, &AudioEngine::started);
    QSignalSpy failed(&engine, &AudioEngine::failed);
    QVERIFY(engine.open(QStringLiteral(TAMSEL_TONE_MP3)));
    engine.play(true);
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, 10000);
    QCOMPARE(engine.length() / 1000, 2); // whole seconds; MP3 frames add a few milliseconds
    QTRY_VERIFY_WITH_TIMEOUT(engine.position() > 0, 10000);

    engine.pause();
    // The back end may take a moment to stop on a busy machine; once stopped, the position holds.
    auto holds = [&engine] {
        const qint64 before = engine.position();
        QTest::qWait(300);
        return engine.position() == before;
    };
    QTRY_VERIFY_WITH_TIMEOUT(holds(), 10000);

    engine.seek(1700);
    QTRY_VERIFY_WITH_TIMEOUT(engine.position() >= 1700, 10000);
    QVERIFY(!engine.atEnd());
    engine.play(false);
    QTRY_VERIFY_WITH_TIMEOUT(engine.atEnd(), 10000);
    QCOMPARE(failed.size(), 0);

    engine.free();
    QCOMPARE(engine.length(), 0);
    QVERIFY(!engine.atEnd());
}

void TestAudioEngine::filesThatAreNotAudio() {
    QTemporaryDir dir;
    MediaPlayerEngine engine;
    QVERIFY(!engine.open(dir.filePath("missing.mp3")));
    QVERIFY(!engine.open(dir.path())); // a folder

    QFile text(dir.filePath("notes.mp3"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("These are not the sounds you are looking for.\n");
    text.close();
    QSignalSpy failed(&engine, &AudioEngine::failed);
    QSignalSpy started(&engine, &AudioEngine::started);
    QVERIFY(engine.open(text.fileName())); // readable: what it holds shows when it plays
    engine.play(true);
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 10000);
    QTest::qWait(200);
    QCOMPARE(failed.size(), 1); // once, though the back-end reports it twice
    QCOMPARE(started.size(), 0);
}

void TestAudioEngine::playerSkipsPlaysAndMovesOn() {
    QTemporaryDir dir;
    QFile junk(dir.filePath("junk.mp3"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, '\x5a'));
    junk.close();
    const QString tone = QStringLiteral(TAMSEL_TONE_MP3);
    ScriptedDialogs dialogs;
    ProjectSession session(QStringLiteral("writer"));
    QWidget window;
    CommandRegistry commands(&window);
    PlaylistPlayer player(session, commands, &window);
    player.setEngine(std::make_unique<MediaPlayerEngine>());
    player.setEntries({junk.fileName(), tone, tone});

    player.lbPlaylist->setCurrentRow(0);
    player.lbPlaylistDblClick(); // not audio: skipped for the next entry once the engine says so
    QTRY_COMPARE_WITH_TIMEOUT(player.PlayIndex, 1, 10000);
    QCOMPARE(player.PlayingFile, tone);
    QTRY_COMPARE_WITH_TIMEOUT(player.PlayErrorCount, 0, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(player.lblTimer->text().endsWith(QLatin1String(" - 00:02")), 10000);

    // Paused, the position stays where the bar put it.
    player.btnPauseClick();
    player.sbPos->setValue(1);
    player.sbPosMouseUp();
    QTRY_COMPARE_WITH_TIMEOUT(player.lblTimer->text(), QStringLiteral("00:01 - 00:02"), 10000);
    player.btnPauseClick();
    // At the end the track is freed and, a second later, the next one starts.
    QTRY_VERIFY_WITH_TIMEOUT(!player.hasStream(), 10000);
    QTRY_VERIFY2_WITH_TIMEOUT(player.hasStream() && player.PlayIndex == 2,
                              qPrintable(QStringLiteral("entry %1, %2 errors, %3")
                                             .arg(player.PlayIndex)
                                             .arg(player.PlayErrorCount)
                                             .arg(player.hasStream() ? "playing" : "stopped")),
                              10000);
    QVERIFY(dialogs.asked.isEmpty());
}

QTEST_MAIN(TestAudioEngine)
#include "tst_audio_engine.moc"
