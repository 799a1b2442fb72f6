// Under a real X server: the title the window manager shows (_NET_WM_NAME) is exactly the
// window's caption, for the main window and for its dialogs. The platform appends the
// application display name to titles, which windowTitle() alone does not show.

#include "app/TamselApplication.h"
#include "app/uMain.h"
#include "support/TestSupport.h"

#include <QDialog>
#include <QTemporaryDir>
#include <QTest>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

using namespace tamsel;
using namespace tamsel::test;

namespace {

// Interns the atom for name and blocks on the reply; a failed request gives a null reply, which
// yields XCB_ATOM_NONE. Each reply comes from malloc in xcb, so std::free releases it, and free of
// null does nothing.
xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Reads the title straight from the X server rather than from Qt, so any suffix the platform adds
// to the caption shows up here. It returns a marker text when the application has no X11
// connection, and an empty string when the property request gets no reply.
QString netWmName(const QWidget& w) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return QStringLiteral("<no X11 connection>");
    xcb_connection_t* c = x11->connection();
    // The last argument counts 32-bit units, so up to 16384 bytes of the UTF8_STRING value are
    // fetched.
    const auto cookie = xcb_get_property(c, 0, xcb_window_t(w.winId()), internAtom(c, "_NET_WM_NAME"),
                                         internAtom(c, "UTF8_STRING"), 0, 4096);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    if (!reply) return {};
    const QString name = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                                           xcb_get_property_value_length(reply));
    std::free(reply);
    return name;
}

} // namespace

class TestWindowTitle : public QObject {
    Q_OBJECT
  private slots:
    void titleIsExactlyTheCaption();
};

// Other platforms have no _NET_WM_NAME to read, so the test is skipped there rather than failed.
void TestWindowTitle::titleIsExactlyTheCaption() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (run under xvfb-run)");
    TempProfile profile;
    ScriptedDialogs dialogs;
    QTemporaryDir projects;
    // Both projects hold the same empty index and tree, so only their file names can change the
    // title.
    const QByteArray xml = R"(<TamselDUZU><Index HighPart="0" HighChapter="0" HighScene="0"
        HighCharacter="0" HighLocation="0" HighItem="0"/><Tree><Settings Count="0"/></Tree></TamselDUZU>)";
    const QString a = WriteProjectFile(projects.filePath("A.taDOC"), xml);
    const QString b = WriteProjectFile(projects.filePath("B.taDOC"), xml);

    TfrmMain w({});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // QTRY_COMPARE keeps running the event loop and retrying until the server holds the expected
    // text or the timeout passes.
    QTRY_COMPARE(netWmName(w), QStringLiteral("Tamsel DUZU"));
    w.LoadProject(a);
    w.LoadProject(b);
    // With A and then B loaded, only the most recent file name appears, in brackets before the
    // program's name.
    QTRY_COMPARE(netWmName(w), QStringLiteral("[B.taDOC] - Tamsel DUZU"));

    // The dialog is its own top-level window with the main window as parent, and its title must
    // reach the server with nothing appended.
    QDialog dialog(&w);
    dialog.setWindowTitle(QStringLiteral("Save Project"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_COMPARE(netWmName(dialog), QStringLiteral("Save Project"));
}

int main(int argc, char** argv) {
    // The application object is created before qExec, so the windows get their titles under the
    // same application setup the program uses.
    TamselApplication app(argc, argv);
    TestWindowTitle test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window_title.moc"
