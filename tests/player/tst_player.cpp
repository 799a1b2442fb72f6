/*
 * Tests PlaylistPlayer against FakeAudioEngine, which the player owns while the fixture keeps a
 * raw pointer to set length, position and end and to read the log of calls. Tests call the
 * player's slots and timer handler directly instead of waiting for clicks or timers, then compare
 * that log and the player's public fields. ScriptedDialogs answers file dialogs from a queue and
 * records every question and message, which is how dialogs are checked. LoadM3UPlaylist is tested
 * on its own as a function of a path and lines.
 */
#include "FakeAudioEngine.h"
#include "document/Values.h"
#include "platform/CommandRegistry.h"
#include "player/PlayerRules.h"
#include "player/PlaylistPlayer.h"
#include "session/ProjectSession.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace tamsel;
using namespace tamsel::test;

namespace {

// The index record written into each test project file.
const QByteArray kIndex =
    R"(<Index HighPart="0" HighChapter="0" HighScene="0" HighCharacter="0" HighLocation="0" HighItem="0"/>)";

// A player over a session, with a fake engine and six track files that exist.
struct Fixture {
    TempProfile profile;
    TestClock clock;
    // TestClock gives the session its time from the test.
    ProjectSession session{QStringLiteral("writer"), clock};
    QWidget window;
    CommandRegistry commands{&window};
    // Declared after session and commands, so the player is built after them and destroyed before
    // them, since it is constructed from both.
    PlaylistPlayer player{session, commands, &window};
    // Handed to the player in the constructor, which owns it from then on; the pointer stays valid
    // for as long as the player.
    FakeAudioEngine* engine = new FakeAudioEngine;
    ScriptedDialogs dialogs;
    QStringList tracks;

    Fixture() {
        player.setEngine(std::unique_ptr<AudioEngine>(engine));
        // Six empty files are created so existence checks pass; their content does not matter, as
        // the fake engine never reads them.
        for (int i = 0; i < 6; ++i) {
            tracks << profile.file(QStringLiteral("track%1.mp3").arg(i));
            QFile f(tracks.last());
            f.open(QIODevice::WriteOnly);
        }
        player.setEntries(tracks);
    }
    // Selects the row and then calls the slot, as a double click on it would.
    void doubleClick(int row) {
        player.lbPlaylist->setCurrentRow(row);
        player.lbPlaylistDblClick();
    }
    // Writes bytes into the profile folder and returns the full path, ready to be queued as a
    // dialog answer.
    QString write(const QString& name, const QByteArray& bytes) {
        QFile f(profile.file(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    }
};

} // namespace

class TestPlayer : public QObject {
    Q_OBJECT
  private slots:
    void m3uImport_data();
    void m3uImport();
    void timeDisplay_data();
    void timeDisplay();
    void nextAndPrevious_data();
    void nextAndPrevious();
    void doubleClickKeepsPlayIndex();
    void pauseThenDoubleClickResumesOnNextPress();
    void sixUnreadableFilesGiveOneMessage();
    void lateFailureSkipsAndGoodTrackResetsCount();
    void endOfTrackPlaysNextAfterASecond();
    void seekingWithTheBar();
    void editingTheListLeavesPlaybackAlone();
    void playlistFiles();
    void unreadablePlaylistFileKeepsTheList();
    void playlistTravelsWithTheProject();
    void iconIsARemoteControl();
};

// Lines starting with # are dropped; a bare name joins the list's folder; a path from the root
// takes only the list's drive; a path with a drive letter stays as it is; an empty line gives the
// folder itself.
void TestPlayer::m3uImport_data() {
    QTest::addColumn<QString>("m3u");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("Windows folder") << "D:\\Music\\list.m3u" << QStringList{"#EXTM3U",
                                                                            "#EXTINF:123,Artist - Title",
                                                                            "song.mp3",
                                                                            "\\Other\\x.mp3",
                                                                            "sub\\other.mp3",
                                                                            "E:\\y.mp3",
                                                                            ""}
                                    << QStringList{"D:\\Music\\song.mp3", "D:\\Other\\x.mp3",
                                                   "D:sub\\other.mp3", "E:\\y.mp3", "D:\\Music\\"};
    // On a network share a path from the root joins the share's root, "\\server\music".
    QTest::newRow("network share") << "\\\\server\\music\\list.m3u" << QStringList{"\\a\\b.mp3", "c.mp3"}
                                   << QStringList{"\\\\server\\music\\a\\b.mp3", "\\\\server\\music\\c.mp3"};
    // The line holding "#EXT" in the middle is dropped as well, leaving three entries from six
    // lines.
    QTest::newRow("POSIX folder") << "/home/w/Music/list.m3u"
                                  << QStringList{"#EXTM3U",       "song.mp3",    "/other/x.mp3",
                                                 "sub/other.mp3", "#EXTINF:5,x", "a #EXT b.mp3"}
                                  << QStringList{"/home/w/Music/song.mp3", "/other/x.mp3",
                                                 "/home/w/Music/sub/other.mp3"};
    // In a POSIX folder backslashes in relative and root paths become slashes, but a path with a
    // drive letter is kept unchanged.
    QTest::newRow("Windows lines in a POSIX folder")
        << "/home/w/Music/list.m3u" << QStringList{"sub\\win.mp3", "\\Other\\x.mp3", "E:\\y.mp3"}
        << QStringList{"/home/w/Music/sub/win.mp3", "/Other/x.mp3", "E:\\y.mp3"};
}

void TestPlayer::m3uImport() {
    QFETCH(QString, m3u);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    QCOMPARE(LoadM3UPlaylist(m3u, lines), expected);
}

// Times show as mm:ss with seconds truncated and minutes going past 59: 65,400 ms gives 01:05,
// 187,900 ms gives 03:07 and 4,500,000 ms gives 75:00.
void TestPlayer::timeDisplay_data() {
    QTest::addColumn<qint64>("positionMs");
    QTest::addColumn<qint64>("lengthMs");
    QTest::addColumn<QString>("text");
    QTest::newRow("3:07 track, 65 s in") << qint64(65'400) << qint64(187'900) << "01:05 - 03:07";
    QTest::newRow("start") << qint64(0) << qint64(9'000) << "00:00 - 00:09";
    QTest::newRow("past an hour") << qint64(4'500'000) << qint64(4'561'000) << "75:00 - 76:01";
}

void TestPlayer::timeDisplay() {
    QFETCH(qint64, positionMs);
    QFETCH(qint64, lengthMs);
    QFETCH(QString, text);
    Fixture f;
    f.doubleClick(0);
    f.engine->lengthMs = lengthMs;
    f.engine->positionMs = positionMs;
    // The timer handler is called directly so the display updates at once.
    f.player.tmrPlayerTimer();
    QCOMPARE(f.player.lblTimer->text(), text);
    // The bar counts whole seconds: for the first row its maximum is 187 and its value 65.
    QCOMPARE(f.player.sbPos->maximum(), int(lengthMs / 1000));
    QCOMPARE(f.player.sbPos->value(), int(positionMs / 1000));

    // While the bar is held the writer's position stays.
    f.player.sbPosMouseDown();
    // While sbPosMouseDown is in effect the timer must not move the bar, so the value the writer
    // set stays at 3 though the position moved on.
    f.player.sbPos->setValue(3);
    f.engine->positionMs += 1000;
    f.player.tmrPlayerTimer();
    QCOMPARE(f.player.sbPos->value(), 3);
}

void TestPlayer::nextAndPrevious_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("playIndex");
    QTest::addColumn<bool>("next");
    QTest::addColumn<bool>("shuffle");
    QTest::addColumn<int>("expected"); // -1: nothing plays
    // Rows give the list size, the starting PlayIndex, next or previous, shuffle, and the entry
    // that must play.
    QTest::newRow("next") << 6 << 2 << true << false << 3;
    QTest::newRow("next wraps after the last") << 6 << 5 << true << false << 0;
    QTest::newRow("previous") << 6 << 2 << false << false << 1;
    QTest::newRow("previous wraps before the first") << 6 << 0 << false << false << 5;
    // Shuffled next plays whatever the random source returns, here 4, whatever the current index.
    QTest::newRow("next shuffled") << 6 << 2 << true << true << 4;
    QTest::newRow("previous ignores shuffle") << 6 << 2 << false << true << 1;
    // An index left past a shortened list wraps: with 3 entries and index 5, next gives 0 and
    // previous gives the last, 2.
    QTest::newRow("index past a shortened list, next") << 3 << 5 << true << false << 0;
    QTest::newRow("index past a shortened list, previous") << 3 << 5 << false << false << 2;
    // With an empty list neither button reaches the engine.
    QTest::newRow("empty list, next") << 0 << 0 << true << false << -1;
    QTest::newRow("empty list, previous") << 0 << 0 << false << false << -1;
}

void TestPlayer::nextAndPrevious() {
    QFETCH(int, count);
    QFETCH(int, playIndex);
    QFETCH(bool, next);
    QFETCH(bool, shuffle);
    QFETCH(int, expected);
    Fixture f;
    f.player.setEntries(f.tracks.mid(0, count));
    f.player.PlayIndex = playIndex;
    int asked = 0;
    // The source records n and always answers 4; asked shows that only shuffled next consults it,
    // with n the number of entries.
    f.player.setRandomSource([&](int n) {
        asked = n;
        return 4;
    });
    f.player.btnRandom->setChecked(shuffle);
    // As this test uses them, ToolButton47Click is next and ToolButton46Click previous.
    next ? f.player.ToolButton47Click() : f.player.ToolButton46Click();
    if (expected < 0) {
        QVERIFY(f.engine->calls.isEmpty());
        return;
    }
    QCOMPARE(f.player.PlayIndex, expected);
    QCOMPARE(f.engine->opened(), QStringList{f.tracks[expected]});
    QCOMPARE(f.player.PlayingFile, f.tracks[expected]);
    QCOMPARE(asked, shuffle && next ? count : 0);
}

// A double click plays its row without moving PlayIndex, so next then steps from 2 to 3, not from
// 5.
void TestPlayer::doubleClickKeepsPlayIndex() {
    Fixture f;
    f.player.PlayIndex = 2;
    f.doubleClick(5);
    QCOMPARE(f.player.PlayIndex, 2);
    f.player.ToolButton47Click();
    QCOMPARE(f.engine->opened(), (QStringList{f.tracks[5], f.tracks[3]}));
    // The second track frees the first.
    QCOMPARE(f.engine->calls,
             (QStringList{"open " + f.tracks[5], "play", "free", "open " + f.tracks[3], "play"}));
    // Bold marks the playing entry: row 3 is bold and row 5 no longer is.
    QVERIFY(f.player.lbPlaylist->item(3)->font().bold());
    QVERIFY(!f.player.lbPlaylist->item(5)->font().bold());
}

// While paused the Tag property is 1 and the button checked; a track started by double click is
// opened with "play", the pause state stays, and the next press sends "resume" and clears both.
void TestPlayer::pauseThenDoubleClickResumesOnNextPress() {
    Fixture f;
    f.doubleClick(0);
    f.player.btnPause->click();
    QCOMPARE(f.engine->calls.last(), "pause");
    QCOMPARE(f.player.btnPause->property("Tag").toInt(), 1);
    QVERIFY(f.player.btnPause->isChecked());

    f.doubleClick(1); // a new track plays; the pause state stays as it was
    QCOMPARE(f.engine->calls.last(), "play");
    QCOMPARE(f.player.btnPause->property("Tag").toInt(), 1);
    f.player.btnPause->click();
    QCOMPARE(f.engine->calls.last(), "resume");
    QCOMPARE(f.player.btnPause->property("Tag").toInt(), 0);
    QVERIFY(!f.player.btnPause->isChecked());
}

// Rows 0 to 3 are refused by the engine, row 4 is deleted and row 5 is replaced by a folder.
// Trying them in turn ends with a single message rather than one per file, PlayIndex on the last
// entry and no stream.
void TestPlayer::sixUnreadableFilesGiveOneMessage() {
    Fixture f;
    // Unreadable, missing and a folder: none of them plays.
    for (int i = 0; i < 4; ++i)
        f.engine->unreadable << f.tracks[i];
    QFile::remove(f.tracks[4]);
    QStringList entries = f.tracks;
    entries[5] = f.profile.path();
    f.player.setEntries(entries);

    f.doubleClick(0);
    QCOMPARE(f.dialogs.asked, QStringList{"message: Errors counting 5 have happened"});
    QCOMPARE(f.engine->opened(), f.tracks.mid(0, 4)); // the missing file and the folder never reach it
    QCOMPARE(f.player.PlayIndex, 5);
    QVERIFY(!f.player.hasStream());
}

// Track 1 opens but its play() emits failed(); only track 1 is opened at first, because the player
// reacts to the failure later, which QTRY waits for as it moves through 2 to 3. A track that
// starts resets PlayErrorCount to 0 and no message is shown.
void TestPlayer::lateFailureSkipsAndGoodTrackResetsCount() {
    Fixture f;
    f.engine->undecodable << f.tracks[1] << f.tracks[2];
    f.player.PlayIndex = 0;
    f.player.ToolButton47Click(); // track 1: opens, then turns out not to be audio
    QCOMPARE(f.engine->opened(), QStringList{f.tracks[1]});
    QTRY_COMPARE(f.engine->opened(), (QStringList{f.tracks[1], f.tracks[2], f.tracks[3]}));
    QCOMPARE(f.player.PlayingFile, f.tracks[3]);
    QCOMPARE(f.player.PlayErrorCount, 0);
    QVERIFY(f.dialogs.asked.isEmpty());

    // A failure reported for a track that was replaced meanwhile is not the new track's.
    f.engine->undecodable << f.tracks[4];
    // Track 4 fails, but before that reaction runs a double click plays 0; the stale failure must
    // not skip it. qWait(20) gives the late reaction time to run.
    f.player.ToolButton47Click();
    f.doubleClick(0);
    QTest::qWait(20);
    QCOMPARE(f.player.PlayingFile, f.tracks[0]);
    QCOMPARE(f.engine->opened().last(), f.tracks[0]);
}

// When the position reaches the length the stream is freed and tmrTrackGap starts with 1000 ms;
// when it fires the next entry plays.
void TestPlayer::endOfTrackPlaysNextAfterASecond() {
    Fixture f;
    auto* gap = Child<QTimer>(f.player, "tmrTrackGap");
    f.doubleClick(0);
    f.engine->lengthMs = 187'000;
    f.engine->positionMs = 187'000;
    f.player.tmrPlayerTimer();
    QVERIFY(!f.player.hasStream());
    QCOMPARE(f.engine->calls.last(), "free");
    QCOMPARE(gap->interval(), 1000);
    QVERIFY(gap->isActive());
    f.player.tmrPlayerTimer(); // no track: nothing more happens
    QCOMPARE(f.engine->opened().size(), 1);
    // The wait allows 3 s for the one-second gap.
    QTRY_COMPARE_WITH_TIMEOUT(f.engine->opened(), (QStringList{f.tracks[0], f.tracks[1]}), 3000);

    // The engine's own end of track counts too; a track started by hand in the pause wins.
    f.engine->positionMs = 0;
    f.engine->ended = true;
    f.player.tmrPlayerTimer();
    QVERIFY(gap->isActive());
    // A track started during the gap stops the timer, so no second track follows.
    f.doubleClick(4);
    QVERIFY(!gap->isActive());
    QCOMPARE(f.engine->opened().last(), f.tracks[4]);
}

// The window is shown so mouse events hit real geometry; the press jumps the bar to the clicked
// point, between 60 and 90 of 100 seconds, and the release seeks there in milliseconds.
void TestPlayer::seekingWithTheBar() {
    Fixture f;
    f.doubleClick(0);
    f.engine->lengthMs = 100'000;
    f.player.tmrPlayerTimer();
    f.window.resize(900, 120);
    f.player.resize(900, 120);
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QSlider* bar = f.player.sbPos;
    const QPoint threeQuarters(bar->width() * 3 / 4, bar->height() / 2);
    QTest::mousePress(bar, Qt::LeftButton, {}, threeQuarters);
    QVERIFY(f.player.SeekDragging);
    const int target = bar->value();
    // The range allows for the slider's handle and margins at three quarters of its width.
    QVERIFY2(target > 60 && target < 90, qPrintable(QString::number(target))); // jumped to the click
    f.player.tmrPlayerTimer(); // the position does not pull it back
    QCOMPARE(bar->value(), target);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, threeQuarters);
    QVERIFY(!f.player.SeekDragging);
    QCOMPARE(f.engine->calls.last(), QString("seek %1").arg(target * 1000));
}

// ToolButton51Click appends the chosen files after the six, btnDelItemClick removes the selected
// row, and btnClearListClick empties the list. None of these touch the engine, and PlayIndex stays
// at 3 even with the list empty.
void TestPlayer::editingTheListLeavesPlaybackAlone() {
    Fixture f;
    f.player.PlayIndex = 3;
    f.doubleClick(2);
    const QStringList before = f.engine->calls;
    f.dialogs.answers.enqueue(QStringList{"/m/b.mp3", "/m/a.mp3"});
    f.player.ToolButton51Click();
    QCOMPARE(f.dialogs.asked.last(), "openFiles: Add Files | MP3 Files (*.mp3)");
    QCOMPARE(f.player.entries().mid(6), (QStringList{"/m/b.mp3", "/m/a.mp3"}));
    f.player.lbPlaylist->setCurrentRow(0);
    f.player.btnDelItemClick();
    QCOMPARE(f.player.entries().first(), f.tracks[1]);
    f.player.lbPlaylist->clearSelection();
    f.player.btnDelItemClick(); // nothing selected: nothing removed
    QCOMPARE(f.player.entries().size(), 7);
    f.player.btnClearListClick();
    QVERIFY(f.player.entries().isEmpty());
    QCOMPARE(f.engine->calls, before);
    QVERIFY(f.player.hasStream());
    QCOMPARE(f.player.PlayIndex, 3);
}

// ToolButton49Click saves and ToolButton48Click opens. A .lst is saved as UTF-8 with CR LF after
// every line, the last included.
void TestPlayer::playlistFiles() {
    Fixture f;
    // Saved as .lst: one path per line, CR LF after each.
    const QString lst = f.profile.file("mine.lst");
    f.player.setEntries({"/m/a b.mp3", "/m/é.mp3"});
    f.dialogs.answers.enqueue(lst);
    f.player.ToolButton49Click();
    QCOMPARE(f.dialogs.asked.last(), "saveFile: Save Playlist | taMsel Playlist (*.lst)");
    QFile saved(lst);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("/m/a b.mp3\r\n/m/\xc3\xa9.mp3\r\n"));

    // Opened again, after the list changed.
    f.player.btnClearListClick();
    f.dialogs.answers.enqueue(lst);
    f.player.ToolButton48Click();
    QCOMPARE(f.dialogs.asked.last(),
             "openFile: Open Playlist | taMsel Playlist (*.lst);;M3U Playlist (*.m3u)");
    QCOMPARE(f.player.entries(), (QStringList{"/m/a b.mp3", "/m/é.mp3"}));

    // An old Windows-1252 list, and an M3U (upper-case extension) read relative to its folder.
    f.dialogs.answers.enqueue(f.write("old.lst", "C:\\Musik\\Caf\xe9.mp3\r\nD:\\x.mp3"));
    f.player.ToolButton48Click();
    QCOMPARE(f.player.entries(), (QStringList{"C:\\Musik\\Café.mp3", "D:\\x.mp3"}));
    // The upper-case .M3U extension still selects the M3U reader, and the relative "song.mp3"
    // resolves against the profile folder the file was written to.
    f.dialogs.answers.enqueue(f.write("mix.M3U", "#EXTM3U\r\n#EXTINF:10,A\r\nsong.mp3\r\n/abs/x.mp3\r\n"));
    f.player.ToolButton48Click();
    QCOMPARE(f.player.entries(), (QStringList{f.profile.file("song.mp3"), "/abs/x.mp3"}));
}

// Triggering actPlaylistOpen through the registry asks two things: the file dialog, then the
// error. The list keeps its six entries.
void TestPlayer::unreadablePlaylistFileKeepsTheList() {
    Fixture f;
    f.dialogs.answers.enqueue(f.profile.file("gone.lst"));
    f.commands.action(u"actPlaylistOpen")->trigger();
    QCOMPARE(f.dialogs.asked.size(), 2);
    QVERIFY2(
        f.dialogs.asked[1].startsWith("error: Could not read the playlist " + f.profile.file("gone.lst")),
        qPrintable(f.dialogs.asked[1]));
    QCOMPARE(f.player.entries(), f.tracks);

    // A save that cannot be written says so and leaves the old file.
    const QString lst = f.write("keep.lst", "old\r\n");
    {
        // FullDisk lasts only for this block, so the failing save happens inside it and the file
        // is read back after it has ended.
        FullDisk full(f.profile.path());
        f.dialogs.answers.enqueue(lst);
        f.commands.action(u"actPlaylistSave")->trigger();
    }
    QVERIFY2(f.dialogs.asked.last().startsWith("error: Could not save the playlist to " + lst),
             qPrintable(f.dialogs.asked.last()));
    QFile kept(lst);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("old\r\n"));
}

void TestPlayer::playlistTravelsWithTheProject() {
    Fixture f;
    f.doubleClick(1);
    const QString project =
        WriteProjectFile(f.profile.file("Novel.taDOC"),
                         "<TamselDUZU>" + kIndex + "<Playlist>" +
                             QByteArray("/m/a.mp3\r\n/m/b.mp3\r\n").toBase64() + "</Playlist></TamselDUZU>");
    const QStringList before = f.engine->calls;
    // Loading a project replaces the entries from its Base64 Playlist record without calling the
    // engine, so the playing track continues.
    f.session.load(project);
    QCOMPARE(f.player.entries(), (QStringList{"/m/a.mp3", "/m/b.mp3"}));
    QCOMPARE(f.engine->calls, before); // the music goes on
    QVERIFY(f.player.hasStream());

    f.player.setEntries({"/m/c.mp3"});
    f.session.save(project);
    // The file is read back only after waitForSaves, once the save has finished.
    f.session.waitForSaves();
    ProjectDocument saved;
    saved.load(project);
    QCOMPARE(Base64ElementToLines(saved.record(u"Playlist")), QStringList{"/m/c.mp3"});

    // A project without a playlist empties the list.
    f.session.load(WriteProjectFile(f.profile.file("Bare.taDOC"), "<TamselDUZU>" + kIndex + "</TamselDUZU>"));
    QVERIFY(f.player.entries().isEmpty());
}

// A left click calls the show callback only; a right press plays next, here entry 1 from PlayIndex
// 0; a middle press pauses. mousePress is used because the player reacts to the press.
void TestPlayer::iconIsARemoteControl() {
    Fixture f;
    QToolButton icon(&f.window);
    int shown = 0;
    f.player.setRemote(&icon, [&] { ++shown; });
    f.window.show();
    QTest::mouseClick(&icon, Qt::LeftButton);
    QCOMPARE(shown, 1);
    QVERIFY(f.engine->calls.isEmpty());
    QTest::mousePress(&icon, Qt::RightButton);
    QCOMPARE(f.engine->opened(), QStringList{f.tracks[1]});
    QTest::mousePress(&icon, Qt::MiddleButton);
    QCOMPARE(f.engine->calls.last(), "pause");
    QCOMPARE(shown, 1);
}

QTEST_MAIN(TestPlayer)
#include "tst_player.moc"
