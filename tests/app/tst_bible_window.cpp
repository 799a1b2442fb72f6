// The story bible as a writer reaches it in the main window: the sections show the project's
// characters, locations and items, the usage figures follow the scenes, and the Scene page
// offers the characters and its tag editor.

#include "app/uMain.h"
#include "bible/CharactersPage.h"
#include "bible/uChar.h"
#include "bible/uTAgEditor.h"
#include "document/Values.h"
#include "manuscript/NodeViews.h"
#include "manuscript/ScenePage.h"
#include "platform/BarChart.h"
#include "platform/ImageTreeWidget.h"
#include "properties/PropertiesPage.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace tamsel;
using namespace tamsel::test;

namespace {

// Collects column c of every top-level row, from top to bottom.
QStringList column(const QTreeWidget* list, int c) {
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(c);
    return texts;
}

// Scrolls first so the item has an on-screen rectangle. A click at the center of an item outside
// the viewport would miss it.
void click(ImageTreeWidget* tree, QTreeWidgetItem* item) {
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

} // namespace

class TestBibleWindow : public QObject {
    Q_OBJECT
  private slots:
    void sectionsSceneChoicesAndTags();
};

void TestBibleWindow::sectionsSceneChoicesAndTags() {
    TempProfile profile;
    ScriptedDialogs dialogs;
    QTemporaryDir projects;
    // Scene3 lists its characters in encoded form and names Ann as its viewpoint. Its 12345 words
    // are what the usage columns count.
    const QString file = WriteProjectFile(projects.filePath("Novel.taDOC"), R"(<TamselDUZU>
<Index HighPart="3" HighChapter="0" HighScene="0" HighCharacter="2" HighLocation="1" HighItem="0"/>
<Tree><Settings Count="3"/>
<Tree0 Text="P" Level="0" StateIndex="1" IconIndex="0"/><Tree1 Text="C" Level="1" StateIndex="2" IconIndex="1" Owner="1"/>
<Tree2 Text="S" Level="2" StateIndex="3" IconIndex="3" Owner="2"/></Tree>
<Scene3><Chars>QW5uDQpCb2INCg==</Chars><Status Status="0" ViewPoint="Ann" Type="0" Importance="0"/>
<Stats WordCount="12345" WPM="1" KPM="1" Time="1"/></Scene3>
<Char1><Names Short="Ann" First="Ann" Last="Lee"/><Goals/><Biography/><Personality/><Notes/><Media/></Char1>
<Char2><Names Short="Bob"/><Goals/><Biography/><Personality/><Notes/><Media/></Char2>
<Locations1><Name Name="Harbour"/></Locations1>
</TamselDUZU>)");
    {
        // The settings file is written and closed in its own scope before the window is built, so
        // the window can read the search host when it starts.
        QFile settings(profile.file("TamselDUZU.settings"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[Internet]\r\nSearchHost=search.example.org\r\n");
    }
    // The project loads after construction, so QTRY_COMPARE polls until its file name is set.
    TfrmMain w({file});
    w.show();
    QTRY_COMPARE(w.ProjectFileName(), file);
    auto* nbEditors = Child<QStackedWidget>(w, "nbEditors");

    Child<QPushButton>(w, "btnProject5")->click();
    QCOMPARE(nbEditors->currentWidget(), Child<QWidget>(w, "pgCharacters"));
    auto* lvChars = Child<QTreeWidget>(w, "lvChars");
    QCOMPARE(column(lvChars, 0), (QStringList{"Ann", "Bob"}));
    // Bob has no first or last name, so his full name is just the single blank between the two.
    QCOMPARE(column(lvChars, 1), (QStringList{"Ann Lee", " "}));
    // Opening the section counted the scene: Ann tells it, Bob is in it.
    QCOMPARE(column(lvChars, 7), (QStringList{"1", "0"}));
    // Word counts are shown with a thousands separator, so 12345 reads "12,345".
    QCOMPARE(column(lvChars, 8), (QStringList{"12,345", "0"}));
    QCOMPARE(column(lvChars, 5), (QStringList{"0", "1"}));
    QCOMPARE(column(lvChars, 6), (QStringList{"0", "12,345"}));
    // There is one bar for each character.
    QCOMPARE(Child<BarChart>(w, "bcCharUse")->bars().size(), 2);

    Child<QPushButton>(w, "btnProject4")->click();
    QCOMPARE(column(Child<QTreeWidget>(w, "lvLocations"), 0), QStringList{"Harbour"});

    // A character added through the editor joins the list and the Scene page's choices.
    QTimer::singleShot(0, [] {
        auto* editor = qobject_cast<TfrmChar*>(QApplication::activeModalWidget());
        QVERIFY(editor);
        QTest::keyClicks(editor->txtShortname, "Cy");
        editor->BitBtn1->click();
    });
    Child<QAction>(w, "btnAddChar")->trigger();
    QCOMPARE(column(lvChars, 0), (QStringList{"Ann", "Bob", "Cy"}));

    // The editor searches for actors on the look-ups' site and shows its help in Help Hint.
    const CharEditorServices services = w.findChild<TCharactersPage*>()->editorServices();
    QCOMPARE(services.searchHost, QString("search.example.org"));
    QString hintCaption;
    // Scheduled before showHelp opens its modal dialog. The lambda records that dialog's caption
    // and accepts it so showHelp can return. hintCaption is captured by reference and read
    // afterwards.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        hintCaption = modal->windowTitle();
        static_cast<QDialog*>(modal)->accept();
    });
    QVERIFY(services.showHelp);
    services.showHelp(QStringLiteral("tip"));
    QCOMPARE(hintCaption, QString("Help Hint"));

    Child<QPushButton>(w, "btnProject")->click();
    auto* tv = Child<ImageTreeWidget>(w, "tvProject");
    QTreeWidgetItem* chapter = tv->topLevelItem(0)->child(0);
    // The chapter is expanded so its scene row is visible and can be clicked.
    chapter->setExpanded(true);
    click(tv, chapter->child(0));
    TScenePage* scene = w.nodeViews()->scenePage();
    QStringList choices;
    for (int i = 0; i < scene->cboViewpoint->count(); ++i)
        choices << scene->cboViewpoint->itemText(i);
    // Cy, added a moment ago, is already among the viewpoint choices.
    QCOMPARE(choices, (QStringList{"Ann", "Bob", "Cy"}));

    QVERIFY(scene->btnTags->isEnabled());
    QTimer::singleShot(0, [] {
        auto* editor = qobject_cast<TfrmTagEditor*>(QApplication::activeModalWidget());
        QVERIFY(editor);
        QTest::keyClicks(editor->txtTag, "love");
        // Return adds the typed tag before BitBtn1 confirms the editor.
        QTest::keyClick(editor->txtTag, Qt::Key_Return);
        editor->BitBtn1->click();
    });
    scene->btnTags->click();
    QCOMPARE(scene->btntxtTags->text(), QString("[love]"));
    click(tv, chapter); // leaving the scene stores its tags
    QByteArray tags;
    // The stored Tags element is decoded from Base64 back to the raw bytes the button shows.
    Base64ElementToStream(*w.ProjectDoc().record(u"Scene3")->firstChild(u"Tags"), tags);
    QCOMPARE(tags, QByteArray("[love]"));

    // Another project without stored properties must not show, or hand to its placeholders,
    // the title of the one before.
    auto* properties = w.findChild<PropertiesPage*>();
    // A title typed into the first project's properties. The second project stores none of its
    // own.
    properties->txtProp_Title->setText(QStringLiteral("Previous Novel"));
    const QString other = WriteProjectFile(projects.filePath("Other.taDOC"), R"(<TamselDUZU>
<Index HighPart="0" HighChapter="0" HighScene="0" HighCharacter="0" HighLocation="0" HighItem="0"/>
<Tree><Settings Count="0"/></Tree></TamselDUZU>)");
    w.LoadProject(other);
    QCOMPARE(w.ProjectFileName(), other);
    QCOMPARE(properties->txtProp_Title->text(), QString());

    // The queued answer declines saving when closing asks about the changes.
    dialogs.answers << QVariant::fromValue(DialogService::Answer::No);
    w.close();
}

QTEST_MAIN(TestBibleWindow)
#include "tst_bible_window.moc"
