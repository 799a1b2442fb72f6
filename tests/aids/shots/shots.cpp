// Not a test: takes the screenshots of the writing aids (run under xvfb).
#include "app/uMain.h"
#include "aids/uTipOfTheDay.h"
#include "aids/uHelp.h"
#include "manuscript/NodeViews.h"
#include "platform/CommandRegistry.h"
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
using namespace tamsel;
// Every shot is a PNG in one folder under /tmp, named after its argument.
static QString out(const char* n) { return QStringLiteral("/tmp/shots-aids/%1.png").arg(QLatin1String(n)); }
// Window id 0 grabs the whole primary screen, so a dialog over the main window is captured with
// it.
static void screen(const char* n) { QGuiApplication::primaryScreen()->grabWindow(0).save(out(n)); }
// Finds the first item with exactly this text at any depth. It makes that item current and also
// clicks its centre, so click handlers run as well. A missing caption is only warned about.
static void selectItem(QTreeWidget* tree, const QString& text) {
    auto items = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    if (items.isEmpty()) { qWarning("no %s", qPrintable(text)); return; }
    tree->scrollToItem(items.first());
    tree->setCurrentItem(items.first());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(items.first()).center());
}
int main(int argc, char** argv) {
    // The profile folder is emptied and named in TAMSEL_PROFILE_DIR before the application and the
    // main window are created.
    QDir("/tmp/shots-aids/profile").removeRecursively();
    qputenv("TAMSEL_PROFILE_DIR", "/tmp/shots-aids/profile");
    QApplication app(argc, argv);
    // A first argument of "big" adds a 1920x1080 shot of the main scene.
    const QString mode = argc > 1 ? QString::fromLatin1(argv[1]) : QString();
    TfrmMain w({QStringLiteral("/tmp/shots-aids/Lighthouse.taDOC")});
    w.resize(1058, 819); w.move(0, 0);
    w.show();
    // The wait gives the window time to start up and to show the tip of the day, if it appears.
    QTest::qWait(1500);
    if (auto* tip = w.findChild<TfrmTipOfTheDay*>()) {
        tip->raise(); QTest::qWait(300);
        tip->grab().save(out("tip-of-the-day"));
        screen("startup-with-tip");
        tip->close();
    }
    auto* tree = w.findChild<QTreeWidget*>("tvProject");
    tree->expandAll();
    selectItem(tree, "The letter under the door");
    QTest::qWait(500);
    QTextEdit* ed = w.findChild<QTextEdit*>("reEdit");
    // The caret goes two characters into the word "Thier" and is clicked there, so that editor is
    // active for the speller shot. The warning prints whether that worked.
    const int at = ed->toPlainText().indexOf("Thier");
    QTextCursor c(ed->document()); c.setPosition(at + 2); ed->setTextCursor(c); QTest::mouseClick(ed->viewport(), Qt::LeftButton, {}, ed->cursorRect(c).center()); ed->setFocus(); qWarning("active=%d at=%d pos=%d", w.activeEditor()==ed, at, w.activeEditor()? w.activeEditor()->textCursor().position():-9);
    QTest::qWait(300);
    w.grab().save(out("main-scene-1058x819"));
    if (mode == "big") { w.resize(1920, 1080); QTest::qWait(500); w.grab().save(out("main-scene-1920x1080")); w.resize(1058, 819); QTest::qWait(300);}
    // Speller over the scene
    QTimer::singleShot(800, [] { auto* d = QApplication::activeModalWidget(); screen("speller-on-scene"); if (d) { d->grab().save(out("speller")); d->close(); } });
    w.commands().action(u"actSpell")->trigger();
    // Tools page
    if (auto* tools = w.findChild<QLabel*>("pnlTools")) QTest::mouseClick(tools, Qt::LeftButton);
    QTest::qWait(300);
    w.grab().save(out("main-tools"));
    w.grab(QRect(0, 0, 700, 140)).save(out("tools-page"));
    // Help on two topics
    QTimer::singleShot(800, [] {
        auto* d = qobject_cast<TfrmHelp*>(QApplication::activeModalWidget());
        if (!d) return;
        d->grab().save(out("help-index"));
        selectItem(d->TreeView1, "Project"); QTest::qWait(300);
        d->grab().save(out("help-project"));
        selectItem(d->TreeView1, "Editors"); QTest::qWait(300);
        d->grab().save(out("help-editors"));
        selectItem(d->TreeView1, "Notes Master"); QTest::qWait(300);
        d->grab().save(out("help-notes"));
        d->close();
    });
    w.commands().action(u"actHelp")->trigger();
    // Row 1 of the About dialog's tvPages is its second page, which gives the "about-thanks" shot.
    QTimer::singleShot(800, [] { auto* d = QApplication::activeModalWidget(); if (d) { d->grab().save(out("about")); auto* t = d->findChild<QTreeWidget*>("tvPages"); t->setCurrentItem(t->topLevelItem(1)); QTest::qWait(200); d->grab().save(out("about-thanks")); d->close(); } });
    w.commands().action(u"actAbout")->trigger();
    QTimer::singleShot(500, [] { auto* d = QApplication::activeModalWidget(); if (d) { d->grab().save(out("help-hint")); d->close(); } });
    w.commands().action(u"actHelpHint")->trigger();
    // Every shot is taken inside the nested loops of the modal dialogs, so app.exec is never
    // entered.
    return 0;
}
