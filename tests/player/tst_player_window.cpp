// The player in the main window: the audio check at start-up, the icon and the shuffle setting.

#include "FakeAudioEngine.h"
#include "app/uMain.h"
#include "platform/IniFile.h"
#include "player/PlaylistPlayer.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>

using namespace tamsel;
using namespace tamsel::test;

// Lets AudioEngine::Support be a QTest data column and be read back with QFETCH in audioStartUp.
Q_DECLARE_METATYPE(AudioEngine::Support)

class TestPlayerWindow : public QObject {
    Q_OBJECT
  private slots:
    void audioStartUp_data();
    void audioStartUp();
    void iconAndShuffleSetting();
};

// Of the three rows that have a factory, only NoOutputDevice keeps the icon and also reports the
// error in a message. Missing hides the icon and asks nothing, which is the same result as having
// no factory at all.
void TestPlayerWindow::audioStartUp_data() {
    QTest::addColumn<bool>("withEngine");
    QTest::addColumn<AudioEngine::Support>("support");
    QTest::addColumn<bool>("iconShown");
    QTest::addColumn<QStringList>("asked");
    QTest::newRow("ready") << true << AudioEngine::Support::Ready << true << QStringList();
    QTest::newRow("no sound device") << true << AudioEngine::Support::NoOutputDevice << true
                                     << QStringList{"message: Error initializing audio!"};
    QTest::newRow("no audio back-end") << true << AudioEngine::Support::Missing << false << QStringList();
    QTest::newRow("built without audio") << false << AudioEngine::Support::Ready << false << QStringList();
}

void TestPlayerWindow::audioStartUp() {
    QFETCH(bool, withEngine);
    QFETCH(AudioEngine::Support, support);
    QFETCH(bool, iconShown);
    QFETCH(QStringList, asked);
    TempProfile profile;
    ScriptedDialogs dialogs;
    FakeAudioEngine* engine = nullptr;
    // Left default-constructed when withEngine is false. The expectations for that row show the
    // window then runs with no engine and no icon.
    AudioEngineFactory factory;
    if (withEngine)
        factory = [&] {
            auto made = std::make_unique<FakeAudioEngine>();
            made->support = support;
            engine = made.get();
            return made;
        };
    TfrmMain w({}, SystemClock(), nullptr, factory);
    auto* icon = Child<QToolButton>(w, "imgPlayer");
    // isVisibleTo is used because the window is never shown, so plain isVisible would be false in
    // every row.
    QCOMPARE(icon->isVisibleTo(&w), iconShown);
    QCOMPARE(icon->isEnabled(), iconShown);
    // In the Missing row an engine was built, yet the player holds none, so an engine that reports
    // Missing is not kept.
    QCOMPARE(w.player()->engine() != nullptr, iconShown);
    if (iconShown) QCOMPARE(w.player()->engine(), engine);
    QCOMPARE(dialogs.asked, asked);
}

void TestPlayerWindow::iconAndShuffleSetting() {
    TempProfile profile;
    ScriptedDialogs dialogs;
    {
        // The braces close the IniFile after committing. This happens before the window is
        // constructed, so its start-up reads Random=true.
        IniFile ini(profile.file("TamselDUZU.settings"));
        ini.writeBool("General", "Random", true);
        QVERIFY(ini.commit());
    }
    FakeAudioEngine* engine = nullptr;
    // Held in a unique_ptr so the window can be destroyed at a chosen point, before the settings
    // are read back.
    auto w = std::make_unique<TfrmMain>(QStringList(), SystemClock(), nullptr, [&] {
        auto made = std::make_unique<FakeAudioEngine>();
        engine = made.get();
        return made;
    });
    w->show();
    // Heights are compared below, so the window must be laid out and exposed first.
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    auto* toolbars = Child<QStackedWidget>(*w, "nbToolbars");
    QCOMPARE(toolbars->currentIndex(), 0);
    const int ribbonHeight = toolbars->height();
    // Clicking the icon switches the toolbar stack to page 6 and leaves no tab active.
    QTest::mouseClick(Child<QToolButton>(*w, "imgPlayer"), Qt::LeftButton);
    QCOMPARE(toolbars->currentIndex(), 6);
    QVERIFY(w->player()->isVisible());
    QCOMPARE(w->activeTab(), nullptr);
    // The list gets room while the player is shown; a tab brings the usual ribbon back.
    QVERIFY(toolbars->height() > ribbonHeight);
    QTest::mouseClick(Child<QLabel>(*w, "pnlGeneral"), Qt::LeftButton);
    QCOMPARE(toolbars->currentIndex(), 0);
    QCOMPARE(toolbars->height(), ribbonHeight);
    QCOMPARE(Child<QTimer>(*w, "tmrPlayer")->interval(), 250);
    QVERIFY(Child<QTimer>(*w, "tmrPlayer")->isActive());

    // The shuffle button starts as the settings left it and is written back at closing.
    QVERIFY(w->player()->btnRandom->isChecked());
    // Unchecks the shuffle button, which started checked from the settings.
    w->player()->btnRandom->click();
    w->close();
    // The window is destroyed after closing, before the file is reread; an unchecked button is
    // stored as the string "0".
    w.reset();
    IniFile ini(profile.file("TamselDUZU.settings"));
    QCOMPARE(ini.readString("General", "Random"), QStringLiteral("0"));
    QVERIFY(dialogs.asked.isEmpty());
}

QTEST_MAIN(TestPlayerWindow)
#include "tst_player_window.moc"
