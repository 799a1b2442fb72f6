// The external-editor round trip against a stand-in for the desktop's RTF program: a test
// double that edits, locks, deletes or replaces the file it is given.

#include "manuscript/ExternalEdit.h"
#include "platform/RichEdit.h"
#include "support/FakeWindow.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QToolButton>
#include <QUrl>

using namespace tamsel;
using namespace tamsel::test;

namespace {

// Truncates the file and reports success only if it opened and every byte was written.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The message boxes' texts.
struct MessageBoxes : ScriptedDialogs {
    // Collects each message text instead of showing a box, so the tests can compare the messages.
    QStringList texts;
    void message(QWidget*, const QString& text) override { texts << text; }
};

// Builds everything one external-edit round trip needs. The reference members are aliases into the
// window and the dialogs, so tests write t.active or t.messages. trip is declared last because its
// initialiser uses window, button and treeLocked, which must be constructed first.
struct Trip {
    TestClock clock;
    FakeWindow window{clock};
    MessageBoxes boxes;
    QToolButton button;
    RichEdit editor;
    QTextEdit*& active = window.editor;
    bool treeLocked = false;
    QStringList& messages = boxes.texts;
    QString opened;                              // the file the stand-in program was given
    std::function<void(const QString&)> program; // what the program does with it
    QList<int>& zooms = window.zooms;
    TExternalEdit trip{window, &button, QIcon(), QIcon(), [this](bool locked) { treeLocked = locked; }};

    Trip() {
        active = &editor;
        // The desktop opener records the file it was given and runs program synchronously. It
        // always reports success, so each test decides what becomes of the file.
        window.desktop = [this](const QUrl& url) {
            opened = url.toLocalFile();
            if (program) program(opened);
            return true;
        };
        trip.setDelays({10, 20, 30});
        editor.loadStream(QByteArrayView("{\\rtf1\\ansi Old text\\par}"));
    }
    // A press, and its wait.
    void press() {
        trip.btnStartExternalEditClick();
        QTRY_VERIFY(!trip.busy());
    }
};

// RTF whose plain text is "Edited elsewhere", the text the tests expect to come back.
const QByteArray kEdited = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Edited {\\b elsewhere}\\par}";

} // namespace

class TestExternalEdit : public QObject {
    Q_OBJECT
  private slots:
    void roundTripBringsTheEditedTextBack();
    void lockedOrUnreadableFileKeepsTheTripOpen_data();
    void lockedOrUnreadableFileKeepsTheTripOpen();
    void missingFileEndsTheTripWithTheTextUnchanged();
    void plainTextComesBackAsPlainText();
    void nothingWithoutActiveEditor();
};

void TestExternalEdit::roundTripBringsTheEditedTextBack() {
    Trip t;
    t.program = [](const QString& file) { QVERIFY(writeFile(file, kEdited)); };
    t.trip.btnStartExternalEditClick();
    // Sent at once; the program is started by a timer, not after a sleep.
    QCOMPARE(t.trip.tag(), 1);
    QVERIFY(t.treeLocked);
    QVERIFY(!t.editor.isEnabled());
    QCOMPARE(t.trip.ExternalEditTarget(), &t.editor);
    QVERIFY(t.opened.isEmpty());
    QTRY_COMPARE(t.opened, t.trip.ExternalEditFile());
    const QString folder = QFileInfo(t.opened).absolutePath();
    // The temporary folder must give no access to group or others.
    QCOMPARE(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup |
                                                QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther),
             QFile::Permissions());
    QVERIFY(t.opened.endsWith(QLatin1String(".rtf")));

    t.active = nullptr; // a press with no active editor does nothing, not even retrieve
    t.trip.btnStartExternalEditClick();
    QVERIFY(!t.trip.busy());
    t.active = &t.editor;
    t.press();
    QCOMPARE(t.trip.tag(), 0);
    QCOMPARE(t.editor.plainText(), QStringLiteral("Edited elsewhere"));
    QVERIFY(!t.editor.plainTextMode());
    QVERIFY(!t.treeLocked && t.editor.isEnabled());
    // Retrieval restores the editor's normal base colour and zooms exactly once.
    QCOMPARE(t.editor.palette().color(QPalette::Base), QPalette().color(QPalette::Base));
    QCOMPARE(t.zooms.size(), 1);
    QVERIFY(t.messages.isEmpty());
    QVERIFY(!t.trip.ExternalEditTarget());
    QTRY_VERIFY(!QFileInfo::exists(folder)); // the file and its folder go a moment later
}

void TestExternalEdit::lockedOrUnreadableFileKeepsTheTripOpen_data() {
    // hold makes the edited file impossible to take back, and release undoes that.
    QTest::addColumn<std::function<void(const QString&)>>("hold");
    QTest::addColumn<std::function<void(const QString&)>>("release");
    QTest::newRow("lock file beside it") << std::function<void(const QString&)>([](const QString& f) {
        QVERIFY(writeFile(f, kEdited));
        QVERIFY(writeFile(TExternalEdit::lockFileFor(f), "word processor"));
    }) << std::function<void(const QString&)>([](const QString& f) {
        QVERIFY(QFile::remove(TExternalEdit::lockFileFor(f)));
    });
    QTest::newRow("cannot be read") << std::function<void(const QString&)>([](const QString& f) {
        QVERIFY(QFile::remove(f));
        QVERIFY(QDir().mkdir(f)); // something that is not a readable file
    }) << std::function<void(const QString&)>([](const QString& f) {
        QVERIFY(QDir().rmdir(f));
        QVERIFY(writeFile(f, kEdited));
    });
}

void TestExternalEdit::lockedOrUnreadableFileKeepsTheTripOpen() {
    QFETCH(std::function<void(const QString&)>, hold);
    QFETCH(std::function<void(const QString&)>, release);
    Trip t;
    t.program = hold;
    t.press();
    QTRY_VERIFY(!t.opened.isEmpty());
    // The second press tries retrieval while the file is held. It shows one message and changes
    // nothing.
    t.press();
    QCOMPARE(t.messages, QStringList{"File Still Locked"});
    QCOMPARE(t.trip.tag(), 1);
    QVERIFY(t.treeLocked && !t.editor.isEnabled());
    QCOMPARE(t.editor.plainText(), QStringLiteral("Old text"));

    release(t.opened);
    // The third press ends the trip, and no new message is added.
    t.press();
    QCOMPARE(t.trip.tag(), 0);
    QVERIFY(!t.treeLocked);
    QCOMPARE(t.editor.plainText(), QStringLiteral("Edited elsewhere"));
    QCOMPARE(t.messages.size(), 1);
}

void TestExternalEdit::missingFileEndsTheTripWithTheTextUnchanged() {
    Trip t;
    // The program deletes the file. Retrieval then ends the trip with a message and leaves the old
    // text.
    t.program = [](const QString& file) { QVERIFY(QFile::remove(file)); };
    t.press();
    QTRY_VERIFY(!t.opened.isEmpty());
    t.press();
    QCOMPARE(t.messages, QStringList{"File Missing"});
    QCOMPARE(t.trip.tag(), 0);
    QVERIFY(!t.treeLocked && t.editor.isEnabled());
    QCOMPARE(t.editor.plainText(), QStringLiteral("Old text"));
}

void TestExternalEdit::plainTextComesBackAsPlainText() {
    Trip t;
    t.program = [](const QString& file) { QVERIFY(writeFile(file, "Saved as text\r\nby the program")); };
    t.press();
    QTRY_VERIFY(!t.opened.isEmpty());
    t.press();
    QVERIFY(t.editor.plainTextMode());
    // CRLF line ends come back as "\n", and the editor switches to plain-text mode.
    QCOMPARE(t.editor.plainText(), QStringLiteral("Saved as text\nby the program"));
}

void TestExternalEdit::nothingWithoutActiveEditor() {
    Trip t;
    t.active = nullptr;
    // Without an active editor nothing is sent: there is no tag, no lock and no file.
    t.trip.btnStartExternalEditClick();
    QCOMPARE(t.trip.tag(), 0);
    QVERIFY(!t.treeLocked);
    QVERIFY(t.trip.ExternalEditFile().isEmpty());
}

QTEST_MAIN(TestExternalEdit)
#include "tst_external_edit.moc"
