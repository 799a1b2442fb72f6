// New projects: the import, the template gallery and Save To Template, the wizard, and the
// Tools page's boilerplates and variables, driven through the templates controller with a
// real session and scripted dialogs.

#include "TemplateTestFiles.h"
#include "document/Logs.h"
#include "document/ProjectError.h"
#include "document/ProjectSettings.h"
#include "document/SceneRecord.h"
#include "document/TreeCodec.h"
#include "platform/CommandRegistry.h"
#include "platform/IniFile.h"
#include "platform/RichEdit.h"
#include "richtext/RtfReader.h"
#include "session/Profile.h"
#include "session/ProjectSession.h"
#include "support/FakeWindow.h"
#include "support/TestSupport.h"
#include "templates/FileNameBox.h"
#include "templates/ProjectImport.h"
#include "templates/ProjectTemplates.h"
#include "templates/TemplateCommands.h"
#include "templates/uNewFromImport.h"
#include "templates/uNewFromTemplate.h"
#include "templates/uNewWizard.h"
#include "templates/uQDesigner.h"
#include "templates/uQWizard.h"
#include "templates/uSaveAs.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>

using namespace tamsel;
using namespace tamsel::test;
using Answer = DialogService::Answer;

namespace {

// The tree of a project file as "P:name", "C:name", "S:name=words" lines.
QStringList treeOf(const QString& projectFile) {
    ProjectDocument doc;
    doc.load(projectFile);
    QStringList out;
    // Every tree node is read; levels 0, 1 and 2 become P, C and S lines, and any deeper level is
    // left out.
    for (const TreeNodeRecord& n : ReadTreeElement(*doc.record(u"Tree"), QStringLiteral("Tree"))) {
        if (n.level == 0) out << QStringLiteral("P:") + n.text;
        if (n.level == 1) out << QStringLiteral("C:") + n.text;
        if (n.level == 2) {
            // A scene's count comes from its own Scene record, found through the node id, not from
            // the tree entry.
            const SceneRecord scene =
                SceneRecord::fromElement(*doc.record(SceneRecord::elementName(n.nodeId)));
            out << QStringLiteral("S:%1=%2").arg(n.text).arg(scene.wordCount);
        }
    }
    return out;
}

// The plain text of one scene of a project file, and its document for formatting checks.
QString sceneText(const QString& projectFile, int nth, QTextDocument* into = nullptr) {
    ProjectDocument doc;
    doc.load(projectFile);
    int seen = 0;
    for (const TreeNodeRecord& n : ReadTreeElement(*doc.record(u"Tree"), QStringLiteral("Tree"))) {
        // nth counts only scene nodes, from 0, across all chapters, so 1 is the second scene of
        // the whole book; too large an nth returns an empty string.
        if (n.level != 2 || seen++ != nth) continue;
        QTextDocument local;
        // When into is given, the parsed scene stays in the caller's document for format checks;
        // otherwise a local document is used and dropped.
        QTextDocument& target = into ? *into : local;
        RtfReader::load(target,
                        SceneRecord::fromElement(*doc.record(SceneRecord::elementName(n.nodeId))).edit);
        return target.toPlainText();
    }
    return {};
}

// One part, one chapter and one scene whose record holds a word count of 7. The Index is written
// out because WriteProjectFile stores the text as given, without completing it.
const QByteArray kSmallProject = R"(<TamselDUZU>
<Index HighPart="3" HighChapter="0" HighScene="0" HighCharacter="0" HighLocation="0" HighItem="0"/>
<Tree><Settings Count="3"/>
<Tree0 Text="Part" Level="0" StateIndex="1" IconIndex="0"/><Tree1 Text="Chase" Level="1" StateIndex="2" IconIndex="1" Owner="1"/>
<Tree2 Text="Alley" Level="2" StateIndex="3" IconIndex="3" Owner="2"/></Tree>
<Scene3><Stats WordCount="7" Time="3"/></Scene3>
<Logs>YQ0K</Logs>
</TamselDUZU>)";

} // namespace

// init gives each test a fresh profile, dialog script, window and commands. files is one temporary
// folder shared by the whole run, so each test uses file names of its own.
class TestNewProject : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProfile> profile;
    std::unique_ptr<ScriptedDialogs> dialogs;
    TestClock clock;
    std::unique_ptr<FakeWindow> services;
    std::unique_ptr<TemplateCommands> commands;
    QTemporaryDir files;
    // These count the host's askSaveFirst and refreshCaption calls; allowReplace is what
    // askSaveFirst answers.
    int askSaveCalls = 0, captionRefreshes = 0;
    bool allowReplace = true;

  private slots:
    void init() {
        // TempProfile is made first because the window's profile paths are built from its folder.
        profile = std::make_unique<TempProfile>();
        dialogs = std::make_unique<ScriptedDialogs>();
        // A fixed clock makes import dates and log lines the same on every run.
        clock.set(QDateTime(QDate(2026, 5, 4), QTime(10, 0)));
        services = std::make_unique<FakeWindow>(clock, profile->path());
        PrepareProfile(services->profile());
        askSaveCalls = captionRefreshes = 0;
        allowReplace = true;
        TemplateCommands::Host host;
        host.askSaveFirst = [this] {
            ++askSaveCalls;
            return allowReplace;
        };
        host.refreshCaption = [this] { ++captionRefreshes; };
        // These shown settings feed the boilerplate tokens: their title and author, braces
        // included, are what boilerplateLoadsIntoTheEditor expects to see expanded.
        host.properties = [] {
            ProjectSettings shown;
            shown.title = QStringLiteral("Storm");
            shown.author = QStringLiteral("Anna {B}");
            return shown;
        };
        commands = std::make_unique<TemplateCommands>(*services, host);
    }
    void cleanup() {
        // Torn down in the reverse order of init; commands was built on the window services, so it
        // goes first, and the dialog script and profile override are removed last.
        commands.reset();
        services.reset();
        dialogs.reset();
        profile.reset();
    }

    void manuscriptLines_data() {
        QTest::addColumn<QString>("line");
        // A nonzero heading stands for a marked-up heading line: the rows show level 2 with text
        // as a chapter and level 1 with no text as a scene break.
        QTest::addColumn<int>("heading");
        QTest::addColumn<int>("kind");
        const int text = int(ManuscriptLine::Text), part = int(ManuscriptLine::Part),
                  chapter = int(ManuscriptLine::Chapter), brk = int(ManuscriptLine::SceneBreak);
        QTest::newRow("digits") << "Chapter 12" << 0 << chapter;
        QTest::newRow("words in capitals") << "CHAPTER TWELVE" << 0 << chapter;
        QTest::newRow("compound words") << "Chapter Twenty-One" << 0 << chapter;
        QTest::newRow("roman with title") << "Chapter XII: The Storm" << 0 << chapter;
        QTest::newRow("prologue") << "Prologue" << 0 << chapter;
        QTest::newRow("part") << "Part One" << 0 << part;
        // "Chapter" needs a number of some kind after it (digits, number words, or roman numerals
        // with an optional title), so a sentence or "Chapter and verse" stays text.
        QTest::newRow("sentence starting with Chapter")
            << "Chapter twelve was the hardest to write." << 0 << text;
        QTest::newRow("not a number") << "Chapter and verse" << 0 << text;
        // Three stars, spaced or not, and a lone hash are breaks; two stars stay text.
        QTest::newRow("stars") << "***" << 0 << brk;
        QTest::newRow("spaced stars") << "  * * *  " << 0 << brk;
        QTest::newRow("hash") << "#" << 0 << brk;
        QTest::newRow("markdown heading") << "The Storm" << 2 << chapter;
        QTest::newRow("empty markdown heading") << "" << 1 << brk;
        QTest::newRow("two stars are text") << "**" << 0 << text;
    }
    void manuscriptLines() {
        QFETCH(QString, line);
        QFETCH(int, heading);
        QFETCH(int, kind);
        QCOMPARE(int(ClassifyManuscriptLine(line, heading)), kind);
    }

    void importManuscripts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("tree");
        // Text before the first heading becomes a chapter named "Opening", and the part takes the
        // file name without its extension. Scene numbers restart in each chapter, and "* * *" and
        // "#" split scenes, so "She slept well there." counts 4 words.
        QTest::newRow("plain text") << "Novel.txt"
                                    << QByteArray(
                                           "Title page words\n\nChapter 1\nAnna ran home.\n* * *\nShe slept "
                                           "well there.\nCHAPTER TWO\nMorning came.\n#\nRain fell.\n")
                                    << QStringList{"P:Novel",       "C:Opening",   "S:Scene 1=3",
                                                   "C:Chapter 1",   "S:Scene 1=3", "S:Scene 2=4",
                                                   "C:CHAPTER TWO", "S:Scene 1=2", "S:Scene 2=2"};
        // A top-level heading names the part instead of the file; "It came on *Monday* morning."
        // counts 5 words.
        QTest::newRow("markdown")
            << "Book.md"
            << QByteArray("# Part One\n\n## The Letter\n\nIt came on *Monday* morning.\n\n***\n\n"
                          "Nobody answered.\n\n## Chapter 2\n\nEnd of it.\n")
            << QStringList{"P:Part One",  "C:The Letter", "S:Scene 1=5",
                           "S:Scene 2=2", "C:Chapter 2",  "S:Scene 1=3"};
        // RTF groups and control words are dropped. "***" in its own paragraph still breaks a
        // scene, and the empty paragraph after "Chapter II" starts no scene.
        QTest::newRow("rtf") << "Draft.rtf"
                             << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Chapter I\\par "
                                           "The {\\b bold} start.\\par ***\\par After the break.\\par "
                                           "Chapter II\\par\\par Last words here.\\par}")
                             << QStringList{"P:Draft",     "C:Chapter I",  "S:Scene 1=3",
                                            "S:Scene 2=3", "C:Chapter II", "S:Scene 1=3"};
        // A heading with nothing under it, before any text, is still a chapter of the book's part.
        QTest::newRow("empty first chapter")
            << "Outline.txt" << QByteArray("Chapter 1\n\nChapter 2\nText here.\n")
            << QStringList{"P:Outline", "C:Chapter 1", "C:Chapter 2", "S:Scene 1=2"};
        // A word processor's headings, whatever their words.
        QTest::newRow("rtf headings")
            << "Word.rtf"
            << QByteArray("{\\rtf1\\ansi\\pard\\s1\\outlinelevel0 The Storm\\par\\pard "
                          "Rain fell on the harbour.\\par\\pard\\outlinelevel1 Harbour "
                          "Lights\\par\\pard\\outlinelevel9 Ships came in.\\par}")
            << QStringList{"P:Word", "C:The Storm", "S:Scene 1=5", "C:Harbour Lights", "S:Scene 1=3"};
    }
    void importManuscripts() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QStringList, tree);
        // The output name is the source name with ".taDOC" added, as in "Novel.txt.taDOC", while
        // the part still takes "Novel".
        const QString source = files.filePath(name);
        writeFile(source, content);
        const QString output = files.filePath(name + QStringLiteral(".taDOC"));
        ImportProject(source, output, QStringLiteral("tester"), clock);
        QCOMPARE(treeOf(output), tree);
    }

    void importKeepsFormatting() {
        const QString source = files.filePath(QStringLiteral("Bold.rtf"));
        writeFile(source, "{\\rtf1\\ansi Chapter 1\\par The {\\b bold} start.\\par}");
        const QString output = files.filePath(QStringLiteral("Bold.taDOC"));
        ImportProject(source, output, QStringLiteral("tester"), clock);
        QTextDocument scene;
        QCOMPARE(sceneText(output, 0, &scene), "The bold start.");
        QTextCursor cursor(&scene);
        // charFormat gives the character before the cursor: position 6 follows the "o" of "bold",
        // and position 2 follows the "h" of "The".
        cursor.setPosition(6); // inside "bold"
        QVERIFY(cursor.charFormat().fontWeight() >= QFont::Bold);
        cursor.setPosition(2);
        QVERIFY(cursor.charFormat().fontWeight() < QFont::Bold);
        // The import leaves a log line saying where the project came from.
        ProjectDocument doc;
        doc.load(output);
        QVERIFY(ReadLogLines(doc).last().endsWith(QStringLiteral("|Created from - [Bold.rtf]")));
    }

    // Blank lines around headings and breaks start or end no scene; those between paragraphs
    // stay. Non-ASCII text and emoji come through whole.
    void importKeepsTextBetweenBlankLines() {
        const QString source = files.filePath(QStringLiteral("Fluß.txt"));
        // Word counts: "Zoë ran to the café. 😀🎉" gives 6, with the emoji pair counting as one
        // word, and "She slept in Łódź." gives 4. So the first scene is 10 and the whole book 13.
        writeFile(source, "CHAPTER 1\n\n\nZoë ran to the café. 😀🎉\n\nShe slept in Łódź.\n\n\n* * *\n\n"
                          "東京 at night.\n\n");
        const QString output = files.filePath(QStringLiteral("Fluß.taDOC"));
        ImportProject(source, output, QStringLiteral("tester"), clock);
        QCOMPARE(treeOf(output), (QStringList{"P:Fluß", "C:CHAPTER 1", "S:Scene 1=10", "S:Scene 2=3"}));
        // The two blank lines after the heading and the blanks around the break are dropped, while
        // the one blank line between the paragraphs stays as "\n\n".
        QCOMPARE(sceneText(output, 0), QString::fromUtf8("Zoë ran to the café. 😀🎉\n\nShe slept in Łódź."));
        QCOMPARE(sceneText(output, 1), QString::fromUtf8("東京 at night."));
        // The imported words were written before today: none of them count as today's.
        ProjectDocument doc;
        doc.load(output);
        QVERIFY(doc.hasDayCount);
        // All 13 imported words are stored as today's starting figure, and the log line records 13
        // as well.
        QCOMPARE(doc.dayCountDate, clock.today());
        QCOMPARE(doc.dayCountWords, 13);
        QVERIFY(ReadLogLines(doc).last().contains(QStringLiteral("|13|")));
    }

    void importRefusesAndCreatesNothing() {
        const QString source = files.filePath(QStringLiteral("ok.txt"));
        writeFile(source, "Some words.\n");
        const QString existing = files.filePath(QStringLiteral("existing.taDOC"));
        writeFile(existing, "precious");
        // An existing output file is not overwritten: the import throws and "precious" is left as
        // it was.
        QVERIFY_THROWS_EXCEPTION(ProjectError, ImportProject(source, existing, "t", clock));
        QCOMPARE(readFile(existing), QByteArray("precious"));

        const QString output = files.filePath(QStringLiteral("new.taDOC"));
        QVERIFY_THROWS_EXCEPTION(ProjectError,
                                 ImportProject(files.filePath("missing.txt"), output, "t", clock));
        const QString notRtf = files.filePath(QStringLiteral("fake.rtf"));
        writeFile(notRtf, "just text");
        QVERIFY_THROWS_EXCEPTION(ProjectError, ImportProject(notRtf, output, "t", clock));
        const QString docx = files.filePath(QStringLiteral("Novel.docx"));
        // The length is given because the bytes hold NULs, which would end a plain C string early.
        writeFile(docx, QByteArray("PK\x03\x04\x14\0\0\0word/document.xml", 26));
        try {
            ImportProject(docx, output, "t", clock);
            QFAIL("a binary file was imported");
        } catch (const ProjectError& e) {
            QVERIFY2(e.message().contains(QLatin1String("is not a text file")), qPrintable(e.message()));
        }
        const QString blank = files.filePath(QStringLiteral("blank.txt"));
        // Only blank lines and a break leave no text, which also throws.
        writeFile(blank, "\n\n***\n");
        QVERIFY_THROWS_EXCEPTION(ProjectError, ImportProject(blank, output, "t", clock));
        // None of the four failed imports aimed at output left a file behind.
        QVERIFY(!QFile::exists(output));
    }

    // The import window's OK makes the project and opens it; a bad file keeps the window open.
    void importWindow() {
        const QString source = files.filePath(QStringLiteral("Story.txt"));
        writeFile(source, "Chapter 1\nOnce.\n");
        const QString output = files.filePath(QStringLiteral("Story.taDOC"));
        TfrmNewFromImport window(
            [this](const QString& s, const QString& o) { commands->createFromImport(s, o); });
        window.tvImportSelect->setCurrentItem(window.tvImportSelect->topLevelItem(1));
        window.feText->setFileName(files.filePath(QStringLiteral("nothing.txt")));
        window.feOutput->setFileName(output);
        window.BitBtn1->click();
        QVERIFY2(dialogs->asked.value(0).startsWith(QStringLiteral("message: Cannot read")),
                 qPrintable(dialogs->asked.value(0)));
        QVERIFY(!QFile::exists(output));
        QVERIFY(services->session().fileName().isEmpty());
        window.feText->setFileName(source);
        window.BitBtn1->click();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(services->session().fileName(), output);
        // askSaveFirst counted 2 across the two OK clicks, the failed one included.
        QCOMPARE(askSaveCalls, 2);
        QCOMPARE(treeOf(output), (QStringList{"P:Story", "C:Chapter 1", "S:Scene 1=1"}));
    }

    void findTemplateFiles() {
        const QString root = files.filePath(QStringLiteral("tpl"));
        // Two kinds of folder are present: the search enters "Old.taDOC" but not "Old". It matches
        // the suffix regardless of case, so "b.TADOC" is found and D.taDOC is not.
        QDir().mkpath(root + "/Old.taDOC");
        QDir().mkpath(root + "/Old");
        writeFile(root + "/A.taDOC", "x");
        writeFile(root + "/b.TADOC", "x");
        writeFile(root + "/notes.txt", "x");
        writeFile(root + "/Old.taDOC/C.taDOC", "x");
        writeFile(root + "/Old/D.taDOC", "x");
        QStringList found;
        QVERIFY(FindTemplateFiles(root, QStringLiteral("*.taDOC"), found));
        QStringList names;
        for (const QString& p : found)
            names << p.mid(root.size() + 1);
        // QStringList::sort is case-sensitive, so capitals come first: "A", "Old…", then "b".
        names.sort();
        QCOMPARE(names, (QStringList{"A.taDOC", "Old.taDOC/C.taDOC", "b.TADOC"}));
        // found is filled with a stale entry to show that a missing folder both returns false and
        // clears the list.
        found = QStringList{"stale"};
        QVERIFY(!FindTemplateFiles(files.filePath("none"), QStringLiteral("*.taDOC"), found));
        QVERIFY(found.isEmpty());
    }

    // Save To Template, the gallery listing it, and a new project made from it.
    void thrillerEndToEnd() {
        const QString original =
            WriteProjectFile(files.filePath(QStringLiteral("Chase.taDOC")), kSmallProject);
        services->session().load(original);

        dialogs->answers << QStringLiteral("Thriller");
        commands->saveToTemplate();
        // Waits for the session's saves to finish before the template file is checked.
        services->session().waitForSaves();
        // The template is stored as "Thriller.taDoc" in the profile's Templates folder, whatever
        // suffix case the open project had.
        const QString templ = services->profile().TemplatesFolder + QStringLiteral("Thriller.taDoc");
        QVERIFY(QFile::exists(templ));
        QCOMPARE(services->session().fileName(), original); // still the open project
        QCOMPARE(captionRefreshes, 1);

        const QString target = files.filePath(QStringLiteral("My Thriller.taDOC"));
        TfrmNewFromTemplate gallery(
            services->profile().TemplatesFolder,
            [this](const QString& t, const QString& f) { commands->createFromTemplate(t, f); });
        QCOMPARE(gallery.lvTemplates->count(), 1);
        QCOMPARE(gallery.lvTemplates->item(0)->text(), "Thriller.taDoc");
        // OK stays off with nothing chosen and turns on once a template and a file name are given.
        QVERIFY(!gallery.BitBtn1->isEnabled()); // nothing chosen yet
        gallery.lvTemplates->setCurrentRow(0);
        gallery.feFilename->setFileName(target);
        QVERIFY(gallery.BitBtn1->isEnabled());
        gallery.BitBtn1->click();

        QCOMPARE(services->session().fileName(), target);
        // askSaveFirst ran once, for the gallery's create; Save To Template did not ask.
        QCOMPARE(askSaveCalls, 1);
        const QStringList log = ReadLogLines(services->session().document());
        QCOMPARE(log.size(), 1);
        // The new project's log holds a single line, which names the template without its suffix.
        QVERIFY(log[0].endsWith(QStringLiteral("|0|0|Created from - [Thriller]")));
        QVERIFY(services->session().document().record(u"Scene3"));
    }

    // A typed name gets the project suffix; a typed name of an existing file is replaced only
    // when the writer says so.
    void galleryWithTypedFileNames() {
        const QString templates = services->profile().TemplatesFolder;
        WriteProjectFile(templates + QStringLiteral("Thriller.taDOC"), kSmallProject);
        // Builds a fresh gallery over the templates folder with its only template selected.
        const auto gallery = [this, templates] {
            auto g =
                std::make_unique<TfrmNewFromTemplate>(templates, [this](const QString& t, const QString& f) {
                    commands->createFromTemplate(t, f);
                });
            g->lvTemplates->setCurrentRow(0);
            return g;
        };
        auto typed = gallery();
        // keyClicks types the name as a writer would, instead of setting it, so suffix completion
        // of typed text is exercised.
        QTest::keyClicks(typed->feFilename->edit(), files.filePath(QStringLiteral("Typed")));
        typed->BitBtn1->click();
        const QString withSuffix = files.filePath(QStringLiteral("Typed.taDOC"));
        QCOMPARE(services->session().fileName(), withSuffix);
        QVERIFY(!QFile::exists(files.filePath(QStringLiteral("Typed"))));

        const QString novel = files.filePath(QStringLiteral("Novel.taDOC"));
        writeFile(novel, "my novel");
        auto onto = gallery();
        QTest::keyClicks(onto->feFilename->edit(), novel);
        // Each click takes one answer: No keeps the existing file and leaves the window open, and
        // Yes on the second click replaces the file with the template.
        dialogs->answers << QVariant::fromValue(Answer::No);
        onto->BitBtn1->click();
        QVERIFY(dialogs->asked.last().contains(QStringLiteral("already exists")));
        QCOMPARE(readFile(novel), QByteArray("my novel"));
        QCOMPARE(onto->result(), int(QDialog::Rejected)); // still open for another name
        dialogs->answers << QVariant::fromValue(Answer::Yes);
        onto->BitBtn1->click();
        QCOMPARE(services->session().fileName(), novel);
        QVERIFY(services->session().document().record(u"Scene3"));

        // The import's output name is completed the same way.
        const QString source = files.filePath(QStringLiteral("Story.txt"));
        writeFile(source, "Chapter 1\nOnce.\n");
        TfrmNewFromImport import(
            [this](const QString& s, const QString& o) { commands->createFromImport(s, o); });
        import.tvImportSelect->setCurrentItem(import.tvImportSelect->topLevelItem(1));
        import.feText->setFileName(source);
        QTest::keyClicks(import.feOutput->edit(), files.filePath(QStringLiteral("Imported")));
        import.BitBtn1->click();
        QCOMPARE(services->session().fileName(), files.filePath(QStringLiteral("Imported.taDOC")));
    }

    void saveToTemplateOfUnsavedProject() {
        // No project file is open here, yet the template is still written and the session stays
        // unnamed.
        dialogs->answers << QStringLiteral("Blank One");
        commands->saveToTemplate();
        QVERIFY(QFile::exists(services->profile().TemplatesFolder + QStringLiteral("Blank One.taDoc")));
        QCOMPARE(services->session().fileName(), QString());
        // A typed extension is not doubled.
        dialogs->answers << QStringLiteral("Thriller.taDOC ");
        commands->saveToTemplate();
        QVERIFY(QFile::exists(services->profile().TemplatesFolder + QStringLiteral("Thriller.taDoc")));
        QVERIFY(!QFile::exists(services->profile().TemplatesFolder + QStringLiteral("Thriller.taDOC.taDoc")));
        // A name that would leave the Templates folder is refused.
        dialogs->answers << QStringLiteral("../escape");
        commands->saveToTemplate();
        QVERIFY(dialogs->asked.last().startsWith(QStringLiteral("message: \"../escape\" cannot be used")));
        QVERIFY(!QFile::exists(services->profile().ProfileFolder + QStringLiteral("escape.taDoc")));
    }

    // When the writer keeps the open project (askSaveFirst says no), the gallery creates nothing.
    void templateNotUsedWhenTheWriterCancels() {
        const QString templ = WriteProjectFile(files.filePath(QStringLiteral("T.taDOC")), kSmallProject);
        allowReplace = false;
        const QString target = files.filePath(QStringLiteral("cancelled.taDOC"));
        // createFromTemplate is called directly, without the gallery, so the check covers the
        // command itself.
        commands->createFromTemplate(templ, target);
        QVERIFY(!QFile::exists(target));
        QVERIFY(services->session().fileName().isEmpty());
    }

    // "Export File To..." runs the window's whole-project export; without one it says so.
    void saveAsExportFileTo() {
        // The popup takes three callbacks; "Export File To..." is the third, which btnBlank2
        // triggers.
        TfrmSaveAs popup({[] {}, [] {}, [this] { commands->exportFileTo(); }});
        popup.btnBlank2->click();
        QCOMPARE(dialogs->asked, QStringList{"message: Export - Not Yet Implemented"});

        dialogs->asked.clear();
        int exports = 0;
        // Once a command with the id actExportProject is registered, exportFileTo runs it instead
        // of showing the message, and the popup closes.
        services->commands().add({QStringLiteral("actExportProject"), QStringLiteral("By Project"), {}},
                                 [&] { ++exports; });
        TfrmSaveAs again({[] {}, [] {}, [this] { commands->exportFileTo(); }});
        again.btnBlank2->click();
        QCOMPARE(exports, 1);
        QVERIFY(dialogs->asked.isEmpty());
        QVERIFY(!again.isVisible());
    }

    void wizardCreatesProject() {
        const QString target = files.filePath(QStringLiteral("Wizard Novel.taDOC"));
        TfrmNewWizard wizard([this](const NewWizardData& d) { commands->createFromWizard(d); });
        QVERIFY(!wizard.btnBack->isEnabled());
        // Six clicks on a five-page wizard: a disabled button's click() does nothing, so the extra
        // clicks leave it on the last page, index 4, with the progress bar at 5.
        for (int i = 0; i < 6; ++i)
            wizard.btnNext->click();
        QCOMPARE(wizard.nbPages->currentIndex(), 4);
        QVERIFY(!wizard.btnNext->isEnabled());
        QCOMPARE(wizard.pbProgress->value(), 5);

        // No file name yet: told so, and taken to the page that asks for it.
        wizard.btnFinish->click();
        QCOMPARE(wizard.nbPages->currentIndex(), 1);
        QVERIFY(!QFile::exists(target));

        wizard.feFilename->setFileName(target);
        wizard.txtAuthor->setText(QStringLiteral("Anna Berg"));
        wizard.txtEMail->setText(QStringLiteral("anna@example.org"));
        wizard.txtWarnings->setText(QStringLiteral("Violence"));
        wizard.reProjectNotes->setPlainText(QStringLiteral("A storm.\nA harbour."));
        wizard.btnFinish->click();
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        QCOMPARE(services->session().fileName(), target);
        const ProjectSettings s =
            ProjectSettings::fromElement(*services->session().document().record(u"Settings"));
        QCOMPARE(s.author, "Anna Berg");
        QCOMPARE(s.email, "anna@example.org");
        QCOMPARE(s.warnings, "Violence");
        // The title comes from the file name without its folder or suffix, and the notes are split
        // into one entry per line.
        QCOMPARE(s.title, "Wizard Novel");
        QCOMPARE(s.projectNotes, (QStringList{"A storm.", "A harbour."}));
        // A new wizard project has one part, one chapter and one empty scene.
        QCOMPARE(treeOf(target), (QStringList{"P:Part 1", "C:Chapter 1", "S:Scene 1=0"}));
        const QStringList log = ReadLogLines(services->session().document());
        QVERIFY(log.value(0).endsWith(QStringLiteral("|Created from - [Wizard]")));

        // The file name must not exist: a second run onto it is refused and leaves it alone.
        const QByteArray before = readFile(target);
        TfrmNewWizard again([this](const NewWizardData& d) { commands->createFromWizard(d); });
        again.feFilename->setFileName(target);
        again.btnFinish->click();
        QVERIFY(dialogs->asked.last().contains(QStringLiteral("already exists")));
        QCOMPARE(readFile(target), before);
        // result() is still Rejected because the refused Finish leaves the dialog open.
        QCOMPARE(again.result(), int(QDialog::Rejected));
    }

    void blankChoiceAsksAndEmptiesTheProject() {
        const QString original =
            WriteProjectFile(files.filePath(QStringLiteral("Open.taDOC")), kSmallProject);
        services->session().load(original);
        allowReplace = false;
        // With askSaveFirst answering no, choice 1 leaves the open project as it is.
        commands->runNewChoice(1);
        QCOMPARE(services->session().fileName(), original); // the writer cancelled
        allowReplace = true;
        commands->runNewChoice(1);
        QCOMPARE(askSaveCalls, 2);
        // After the second try the project is emptied: it has no file name, and the loaded
        // project's scene record is gone.
        QVERIFY(services->session().fileName().isEmpty());
        QVERIFY(!services->session().document().record(u"Scene3"));
    }

    void boilerplateLoadsIntoTheEditor() {
        RichEdit editor;
        editor.setPlainText(QStringLiteral("old text that goes"));
        services->editor = &editor;
        const QString path = services->profile().BoilerFolder + QStringLiteral("Query.rtf");
        writeFile(
            path,
            "{\\rtf1\\ansi Dear agent, %ProjName% by %ProjAuthor%; @[Villain]@ meets @[Villain]@.\\par}");
        dialogs->answers << QStringLiteral("Ms \\ Black");
        commands->mnuBoilerClick(path);
        QCOMPARE(editor.plainText(), "Dear agent, Storm by Anna {B}; Ms \\ Black meets Ms \\ Black.");
        // The input dialog is captioned "Tamsel DUZU", prompts with the name between the markers,
        // and starts empty.
        QCOMPARE(dialogs->asked, QStringList{"input: Tamsel DUZU | Villain | "});
        QVERIFY(editor.document()->isModified());
        // The whole replacement is a single undo step.
        editor.undo(); // the scene the boilerplate replaced comes back
        QCOMPARE(editor.plainText(), "old text that goes");
        // Redo brings the boilerplate back, so Save To New below writes that text.
        editor.redo();

        // Save To New writes the whole editor and the menu lists each name once.
        dialogs->answers << QStringLiteral("Query");
        // "Query" is the file just loaded, so the save rewrites it, and the menu then lists it
        // once, not twice.
        commands->mnuBoilerAddClick();
        QCOMPARE(services->messages.last(), "Boilerplate Saved To Query");
        commands->popBoilerPopup();
        QStringList entries;
        for (QAction* a : commands->popBoiler->actions())
            entries << a->text();
        // The menu shows each boilerplate by name without suffix, then a separator (empty text),
        // then "Save To New".
        QCOMPARE(entries, (QStringList{"Query", "", "Save To New"}));
        QTextDocument saved;
        RtfReader::load(saved, readFile(path));
        QCOMPARE(saved.toPlainText(), editor.plainText());
    }

    void variablesMenuInsertsTokens() {
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        // With no active editor the click changes nothing, including the clipboard.
        commands->mnBuildInClick(QStringLiteral("$ProjAuthor$")); // no editor: nothing
        QCOMPARE(QGuiApplication::clipboard()->text(), "before");
        RichEdit editor;
        editor.setPlainText(QStringLiteral("By X."));
        QTextCursor c = editor.textCursor();
        c.setPosition(3);
        // Selects the "X" (positions 3 to 4), which the token then replaces.
        c.setPosition(4, QTextCursor::KeepAnchor);
        editor.setTextCursor(c);
        services->editor = &editor;
        commands->mnBuildInClick(QStringLiteral("$ProjAuthor$"));
        QCOMPARE(editor.plainText(), "By $ProjAuthor$.");
        // The inserted token is also left on the clipboard.
        QCOMPARE(QGuiApplication::clipboard()->text(), "$ProjAuthor$");
        QMenu* builtIn = commands->popVariables->findChild<QMenu*>(QStringLiteral("mnBuildIn"));
        QVERIFY(builtIn);
        QCOMPARE(builtIn->actions().size(), 13); // "Categories" and twelve tokens
    }

    void designerNewWizardAndDelete() {
        const QString folder = services->profile().XtraTemplatesFolder;
        TfrmQDesigner designer(folder, QStringLiteral("anna"), clock);
        // The name is asked as everywhere in the profile: a typed extension is not doubled.
        dialogs->answers << QStringLiteral(" Cast List.taQuick");
        designer.SpeedButton1->click();
        const QString path = folder + QStringLiteral("Cast List.taQuick");
        QCOMPARE(designer.QuickToolFile, path);
        // A new tool file starts with an empty type and target in its [Header] section, with lines
        // ending in CRLF.
        QVERIFY(readFile(path).startsWith("[Header]\r\nQTType=\r\nTarget=\r\n"));
        QCOMPARE(designer.lbFiles->count(), 1);
        commands->popQuickToolsPopup();
        QStringList entries;
        for (QAction* a : commands->popQuickTools->actions())
            entries << a->text();
        // The quick tools menu names each tool without its suffix, followed by a separator and
        // "Designer".
        QCOMPARE(entries, (QStringList{"Cast List", "", "Designer"}));

        // A picker's entry goes in at the cursor.
        designer.seEdit->moveCursor(QTextCursor::End);
        // Entry 1 of the character picker inserts "%FirstName%" at the end, where the cursor was
        // moved.
        designer.cboCharVar->setCurrentIndex(1);
        designer.cboGenVarClick(designer.cboCharVar);
        QVERIFY(designer.seEdit->toPlainText().endsWith(QStringLiteral("%FirstName%")));

        // The wizard writes its fields and keeps the rest of the file.
        TfrmQWizard wizard;
        wizard.LoadWizard(path);
        // The empty QTType read from the new file selects no type.
        QCOMPARE(wizard.cboType->currentIndex(), -1);
        wizard.cboType->setCurrentIndex(1);
        // cboTypeClick fills the specific list for the chosen type: index 1 gives 31 entries and
        // is saved as "Character".
        wizard.cboTypeClick();
        QCOMPARE(wizard.cboSpecific->count(), 31);
        wizard.cboTarget->setCurrentIndex(0);
        // A 300-character second line checks the length limit on stored lines.
        wizard.memFormatStr->setPlainText(QStringLiteral("%FirstName%\n") + QString(300, QLatin1Char('x')));
        QVERIFY(wizard.SaveWizard(path));
        IniFile ini(path);
        QCOMPARE(ini.readString("Header", "QTType"), "Character");
        QCOMPARE(ini.readString("Header", "Target"), "Clipboard");
        QCOMPARE(ini.readString("Details", "CreatedBy"), "anna");
        QStringList body;
        // The format text is stored as a numbered list, one key per line numbered from 1, so the
        // long line is key "2".
        ReadNumberedList(ini, QStringLiteral("FormatStr"), body);
        QCOMPARE(body.size(), 2);
        QCOMPARE(body[0], "%FirstName%");
        // The long line is stored cut to 255 characters.
        QVERIFY(readFile(path).contains("\r\n2=" + QByteArray(255, 'x') + "\r\n"));

        designer.lbFiles->setCurrentRow(0);
        dialogs->answers << QVariant::fromValue(Answer::No);
        // ToolButton8 deletes the selected tool only on Yes: No leaves the file, and Yes removes
        // it and empties the list.
        designer.ToolButton8->click();
        QVERIFY(QFile::exists(path));
        dialogs->answers << QVariant::fromValue(Answer::Yes);
        designer.ToolButton8->click();
        QVERIFY(!QFile::exists(path));
        QCOMPARE(designer.lbFiles->count(), 0);
    }
};

// QTEST_MAIN builds the application object the widgets need and runs every private slot, with init
// and cleanup around each test.
QTEST_MAIN(TestNewProject)
#include "tst_new_project.moc"
