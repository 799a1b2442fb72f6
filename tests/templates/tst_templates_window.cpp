// The templates in the real main window: the shipped templates of a first run, New's blank
// choice after unsaved work, and the save pop-up on the right mouse button.

#include "TemplateTestFiles.h"
#include "app/TamselApplication.h"
#include "app/uMain.h"
#include "manuscript/NodeViews.h"
#include "manuscript/ScenePage.h"
#include "platform/ImageTreeWidget.h"
#include "platform/RichEdit.h"
#include "properties/PropertiesPage.h"
#include "session/Profile.h"
#include "support/TestSupport.h"
#include "templates/TemplateCommands.h"
#include "templates/uNewSelector.h"
#include "templates/uSaveAs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace tamsel;
using namespace tamsel::test;
using Answer = DialogService::Answer;

namespace {
// A minimal project whose rows sit at Level 0, 1 and 2, each owned by the row before it, so the
// tree reads part, chapter, scene and the window has exactly one scene to select and type into.
const QByteArray kOneScene = R"(<TamselDUZU>
<Index HighPart="3" HighChapter="0" HighScene="0" HighCharacter="0" HighLocation="0" HighItem="0"/>
<Tree><Settings Count="3"/>
<Tree0 Text="P" Level="0" StateIndex="1" IconIndex="0"/><Tree1 Text="C" Level="1" StateIndex="2" IconIndex="1" Owner="1"/>
<Tree2 Text="S" Level="2" StateIndex="3" IconIndex="3" Owner="2"/></Tree></TamselDUZU>)";

} // namespace

// Each test builds its own main window over a fresh TempProfile, so templates, settings and the
// open project never carry over from one test to the next. ScriptedDialogs records each question
// in asked and takes its replies from answers.
class TestTemplatesWindow : public QObject {
    Q_OBJECT
  private slots:
    void firstRunInstallsShippedTemplates() {
        TempProfile profile;
        ScriptedDialogs dialogs;
        // A template of the writer's own under a shipped name stays theirs.
        QDir().mkpath(profile.file("Templates"));
        {
            // Written and closed inside its own block, so the file is complete on disk before the
            // window below is built.
            QFile mine(profile.file("Templates/Short Story.taDOC"));
            QVERIFY(mine.open(QIODevice::WriteOnly));
            mine.write("mine");
        }
        // A window built with no files over a profile without the shipped templates is the first
        // run, and building it is expected to copy them into Templates.
        TfrmMain w({});
        // The order entryList returns depends on the platform, so the names are sorted before the
        // exact three-name comparison.
        QStringList names = QDir(profile.file("Templates")).entryList({"*.taDOC"}, QDir::Files);
        names.sort();
        QCOMPARE(names, (QStringList{"Hero's Journey.taDOC", "Short Story.taDOC", "Three-Act Novel.taDOC"}));
        // The writer's own Short Story keeps its four bytes; the shipped file of that name does
        // not replace it.
        QCOMPARE(readFile(profile.file("Templates/Short Story.taDOC")), QByteArray("mine"));
        ProjectDocument shipped;
        shipped.load(profile.file("Templates/Three-Act Novel.taDOC"));
        QVERIFY(shipped.record(u"Tree"));
        QVERIFY(dialogs.asked.isEmpty());
    }

    void blankNewProjectAfterUnsavedWork() {
        TempProfile profile;
        ScriptedDialogs dialogs;
        QTemporaryDir projects;
        const QString file = WriteProjectFile(projects.filePath("Open.taDOC"), kOneScene);
        TfrmMain w({file});
        w.show();
        // QTRY_COMPARE keeps processing events until the project named on the command line has
        // been opened.
        QTRY_COMPARE(w.ProjectFileName(), file);
        auto* tree = Child<ImageTreeWidget>(w, "tvProject");
        // Part, then chapter, then scene: the path follows the Level 0, 1 and 2 rows of kOneScene.
        QTreeWidgetItem* scene = tree->topLevelItem(0)->child(0)->child(0);
        // Expanding and scrolling first makes visualItemRect return an on-screen rectangle, so the
        // click lands on the scene and selects it before the words are typed into its editor.
        tree->topLevelItem(0)->child(0)->setExpanded(true);
        tree->scrollToItem(scene);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(scene).center());
        QTest::keyClicks(w.nodeViews()->scenePage()->reEdit, "Unsaved words.");

        QAction* actNew = w.findChild<QAction*>(QStringLiteral("actNew"));
        QVERIFY(actNew && actNew->isEnabled());
        bool selectorShown = false;
        // trigger() blocks inside the selector's modal loop; this zero-delay timer runs within
        // that loop, finds the selector and clicks Blank. A failed QVERIFY here only leaves the
        // lambda, so selectorShown is checked again after trigger() returns.
        QTimer::singleShot(0, [&] {
            auto* selector = qobject_cast<TfrmNewSelector*>(QApplication::activeModalWidget());
            QVERIFY(selector);
            selectorShown = true;
            selector->btnBlank->click();
        });
        // Queued before the trigger: the save-first question gets Yes, which is why the typed
        // scene is found in the file afterwards.
        dialogs.answers << QVariant::fromValue(Answer::Yes);
        actNew->trigger();
        QVERIFY(selectorShown);
        QCOMPARE(dialogs.asked, QStringList{"question: Tamsel DUZU | Would you like to save first?"});
        QVERIFY(w.ProjectFileName().isEmpty());
        QCOMPARE(tree->topLevelItemCount(), 0);
        QCOMPARE(w.windowTitle(), "[] - Tamsel DUZU");
        ProjectDocument saved;
        saved.load(file);
        QVERIFY(saved.record(u"Scene3")); // the typed scene reached the file before it went
        w.close();
    }

    // Placeholders take the properties as the Settings page shows them, edits not yet applied
    // included, and an empty title does not bring the stored values back over them.
    void placeholdersFollowTheShownProperties() {
        TempProfile profile;
        ScriptedDialogs dialogs;
        QTemporaryDir projects;
        const QString file = WriteProjectFile(projects.filePath("Open.taDOC"), kOneScene);
        TfrmMain w({file});
        w.show();
        QTRY_COMPARE(w.ProjectFileName(), file);
        auto* page = w.findChild<PropertiesPage*>();
        page->txtProp_Author->setText(QStringLiteral("Anna"));
        // Apply stores Anna; Ben and the website are then typed without applying, so the values
        // must come from the fields as shown rather than from what was stored.
        page->btnProp_SaveApply->click();
        page->txtProp_Author->setText(QStringLiteral("Ben"));
        page->txtProp_WWW->setText(QStringLiteral("ben.example.org"));
        const ProjectPlaceholderValues values = w.findChild<TemplateCommands*>()->placeholderValues();
        QCOMPARE(values.title, QString());
        QCOMPARE(values.author, QStringLiteral("Ben"));
        QCOMPARE(values.website, QStringLiteral("ben.example.org"));
    }

    void rightButtonOnSaveOpensThePopup() {
        TempProfile profile;
        ScriptedDialogs dialogs;
        TfrmMain w({});
        w.show();
        auto* save = Child<QToolButton>(w, "btnSave");
        bool popupShown = false;
        // The popup runs modally, so, as in the New test, a zero-delay timer inside its loop
        // checks the popup and clicks BitBtn1 to dismiss it.
        QTimer::singleShot(0, [&] {
            auto* popup = qobject_cast<TfrmSaveAs*>(QApplication::activeModalWidget());
            QVERIFY(popup);
            popupShown = true;
            popup->BitBtn1->click();
        });
        // mousePress, not mouseClick: the popup is expected as soon as the right button goes down.
        QTest::mousePress(save, Qt::RightButton);
        QVERIFY(popupShown);
        QVERIFY(dialogs.asked.isEmpty()); // cancelled: nothing saved or asked
        w.close();
    }
};

int main(int argc, char** argv) {
    // The application object exists before the tests run, so they run under the program's own
    // application class rather than the plain one QTEST_MAIN would create.
    TamselApplication app(argc, argv);
    TestTemplatesWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_templates_window.moc"
