// The export's windows: the option pages and their settings, the properties page they sit on,
// the export dialog, the run of an export with its questions and messages, and the entry points.

#include "export/ExportFixture.h"
#include "export/ui/ExportCommands.h"
#include "export/ui/ExportOptionPages.h"
#include "export/ui/uExport.h"
#include "manuscript/TMyTreeNode.h"
#include "platform/CommandRegistry.h"
#include "platform/IniFile.h"
#include "properties/PropertiesPage.h"
#include "session/Profile.h"
#include "session/ProjectSession.h"
#include "session/WindowServices.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace tamsel;
using namespace tamsel::test;

namespace {

// Implements WindowServices for a ProjectSession loaded from ExportFixture. Dialogs get no parent,
// there is no active editor, zoom stays at 100 and openUrl() returns false. The session reads the
// outline through a lambda over the public m_nodes, so a test can change the list the export sees.
class FakeWindow : public WindowServices {
  public:
    explicit FakeWindow(const QString& profileFolder)
        : m_profile(ProfilePaths::under(profileFolder)), m_session(QStringLiteral("tester"), m_clock),
          m_commands(&m_window) {
        ExportFixture f;
        m_nodes = f.nodes;
        m_session.document() = std::move(f.doc);
        // The lambda captures this, which holds because the session is a member of the same
        // object.
        m_session.setTreeSource([this] { return m_nodes; });
    }
    QWidget* dialogParent() override { return nullptr; }
    ProjectSession& session() override { return m_session; }
    CommandRegistry& commands() override { return m_commands; }
    const ProfilePaths& profile() const override { return m_profile; }
    QTextEdit* activeEditor() const override { return nullptr; }
    int currentZoom() const override { return 100; }
    void setZoom(int) override {}
    void ShowSubtleMessage(const QString&) override {}
    bool openUrl(const QUrl&) override { return false; }

    QList<TreeNodeRecord> m_nodes;

  private:
    // Declared before m_session, which takes it in its constructor. m_window comes before
    // m_commands for the same reason.
    TestClock m_clock;
    ProfilePaths m_profile;
    ProjectSession m_session;
    QWidget m_window;
    CommandRegistry m_commands;
};

// Returns empty bytes when the file cannot be opened.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads the stored options, applies the change and writes them all back, so options the change
// leaves alone keep their stored values.
void writeOptions(const QString& settingsFile, const std::function<void(ExportOptions&)>& change) {
    IniFile ini(settingsFile);
    ExportOptions o = ExportOptions::fromIni(ini);
    change(o);
    o.toIni(ini);
}

} // namespace

class TestExportUi : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void optionPagesStartAsOnAFirstStart();
    void optionPagesKeepTheirValuesInTheSettingsFile();
    void latexHeaderTakesExistingFilesOnly();
    void propertiesPageShowsTheExportPages();
    void overwriteIsRecordedInTheProjectButNeverReadBack();
    void exportDialogFollowsTheFormat();
    void exportDialogChecksTheFile();
    void runExportWritesAndOffersTheFolder();
    void runExportAsksBeforeReplacing_data();
    void runExportAsksBeforeReplacing();
    void runExportReportsDamageAndErrors();
    void runExportExportsWhatTheScreenShows();
    void entryPointsFollowTheSelection();

  private:
    std::unique_ptr<TempProfile> m_profile;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    QString settings() const { return m_profile->file("TamselDUZU.settings"); }
};

// Runs before every test. Each test gets a fresh profile folder with no settings file and a new
// ScriptedDialogs with empty queues. The old ScriptedDialogs is destroyed first, so two never
// exist at once.
void TestExportUi::init() {
    m_dialogs.reset();
    m_profile = std::make_unique<TempProfile>();
    m_dialogs = std::make_unique<ScriptedDialogs>();
}

// With no settings file, every page shows its defaults: the overwrite box checked, an empty
// separator and all sixteen checkboxes off.
void TestExportUi::optionPagesStartAsOnAFirstStart() {
    QCheckBox overwrite;
    ExportOptionPages pages([this] { return settings(); }, &overwrite);
    pages.load();
    QVERIFY(overwrite.isChecked());
    QCOMPARE(pages.cboProp_RTFSceneSep->currentText(), QString());
    QCOMPARE(pages.cboProp_RTFSceneSep->count(), 5);
    QCOMPARE(pages.cboProp_RTFSceneSep1->count(), 7);
    QCOMPARE(pages.cboProp_RTFSceneSep1->itemText(6), QStringLiteral("<hr width=\"30%\">"));
    // CheckBox is indexed from 1 to 16.
    for (int i = 1; i <= 16; ++i)
        QVERIFY(!pages.CheckBox[i]->isChecked());
    QCOMPARE(pages.CheckBox[5]->text(),
             QStringLiteral("When exporting Project/Part/Chapter. Include Chapter Header"));
    QCOMPARE(pages.memProp_CalParaStye->toPlainText(),
             QStringLiteral("\tp\n\t{\n\t\ttext-indent: 0.2em;\n\t}"));
    QCOMPARE(pages.memProp_CalChapStye->toPlainText().split(u'\n').size(), 8);
    QCOMPARE(pages.CheckGroup1Items[0]->text(),
             QStringLiteral("Convert \" to ' (Double Quotes to Single Quotes)"));
    QVERIFY(!pages.CheckGroup2Items[1]->isChecked());
}

void TestExportUi::optionPagesKeepTheirValuesInTheSettingsFile() {
    // Set in advance to show that the pages leave an option they do not show as it is.
    writeOptions(settings(), [](ExportOptions& o) { o.manuscriptFont = QStringLiteral("Courier New"); });
    {
        QCheckBox overwrite;
        ExportOptionPages pages([this] { return settings(); }, &overwrite);
        pages.load();
        pages.cboProp_RTFSceneSep->setEditText(QStringLiteral("-xXx-"));
        pages.CheckBox[5]->setChecked(true);
        pages.CheckBox[14]->setChecked(true);
        pages.CheckGroup1Items[2]->setChecked(true);
        pages.CheckGroup2Items[0]->setChecked(true);
        pages.memProp_CalChapStye->setPlainText(QStringLiteral("\tp.chapter\n\t{\n\t\tcolor: navy;\n\t}"));
        overwrite.setChecked(false);
        // Typing waits for a pause; the pages going away stores it too.
    }
    // Read back only after the pages are destroyed, so this checks what they wrote on the way out.
    ExportOptions stored = ExportOptions::fromIni(IniFile(settings()));
    QCOMPARE(stored.rtfSeparator, QStringLiteral("-xXx-"));
    QVERIFY(stored.rtfChapter.include && stored.htmlChapter.bold && stored.latexNoChapterHeaders);
    QVERIFY(stored.epubPartHeadings && !stored.overwrite);
    QCOMPARE(stored.epubChapterStyle, QStringLiteral("\tp.chapter\n\t{\n\t\tcolor: navy;\n\t}"));
    QCOMPARE(stored.manuscriptFont, QStringLiteral("Courier New")); // the dialog's choice is left alone

    // A new start shows them again.
    QCheckBox overwrite(QStringLiteral("Overwrite on Export"));
    overwrite.setChecked(true);
    ExportOptionPages again([this] { return settings(); }, &overwrite);
    again.load();
    QCOMPARE(again.cboProp_RTFSceneSep->currentText(), QStringLiteral("-xXx-"));
    QVERIFY(again.CheckBox[5]->isChecked() && !again.CheckBox[1]->isChecked());
    QVERIFY(!overwrite.isChecked());
    // options() matches what was stored, except that manuscriptFont comes back as the default.
    QCOMPARE(again.options(), [&] {
        ExportOptions o = stored;
        o.manuscriptFont = ExportOptions().manuscriptFont; // not on these pages
        return o;
    }());

    // Pages without the overwrite box leave its stored value as it was.
    {
        // With nullptr in place of a box, the pages still save their own options.
        ExportOptionPages noBox([this] { return settings(); }, nullptr);
        noBox.load();
        noBox.CheckGroup1Items[0]->setChecked(true);
    }
    stored = ExportOptions::fromIni(IniFile(settings()));
    QVERIFY(stored.latexSingleQuotes);
    // Still false from the first block, because pages without a box never write the overwrite
    // value.
    QVERIFY(!stored.overwrite);
}

void TestExportUi::latexHeaderTakesExistingFilesOnly() {
    ExportOptionPages pages([this] { return settings(); }, nullptr);
    pages.load();
    // A name typed for a file that does not exist, confirmed with editingFinished.
    pages.feProp_LatexHeader->setText(m_profile->file("missing.txt"));
    emit pages.feProp_LatexHeader->editingFinished();
    QCOMPARE(m_dialogs->asked.size(), 1);
    QVERIFY(m_dialogs->asked[0].startsWith(QLatin1String("message: The file")));
    // The field is cleared after the single message.
    QCOMPARE(pages.feProp_LatexHeader->text(), QString());

    const QString header = m_profile->file("header.txt");
    // Creates an empty file, so the path exists when the button's file dialog returns it from the
    // queue.
    QFile(header).open(QIODevice::WriteOnly);
    m_dialogs->answers.enqueue(header);
    QTest::mouseClick(pages.btnLatexHeader, Qt::LeftButton);
    QCOMPARE(pages.feProp_LatexHeader->text(), header);
    // The choice is stored at once, without waiting for the pages to be destroyed.
    QCOMPARE(ExportOptions::fromIni(IniFile(settings())).latexHeaderFile, header);
}

void TestExportUi::propertiesPageShowsTheExportPages() {
    ProjectDocument doc;
    PropertiesPage page(doc);
    ExportOptionPages pages([this] { return settings(); }, page.chkOverwriteExport);
    page.installExportPages(pages.pages());
    page.show();
    // Top-level item 1 is the export node. Its children 0 to 3 open settings pages 1 to 4, and
    // each page holds one of the named separator combo boxes.
    QTreeWidgetItem* exportNode = page.TreeView2->topLevelItem(1);
    const QStringList names = {"cboProp_RTFSceneSep", "cboProp_RTFSceneSep1", "cboProp_RTFSceneSep2",
                               "cboProp_RTFSceneSep3"};
    for (int i = 0; i < 4; ++i) {
        QTreeWidgetItem* node = exportNode->child(i);
        const QRect rect = page.TreeView2->visualItemRect(node);
        // nbProperties is set to page 4 before each click.
        page.nbProperties->setCurrentIndex(4);
        QTest::mouseClick(page.TreeView2->viewport(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(page.nbSettings->currentIndex(), i + 1);
        QVERIFY(page.nbSettings->currentWidget()->findChild<QComboBox*>(names[i]));
    }
    // The four export pages bring the settings stack to 8 pages.
    QCOMPARE(page.nbSettings->count(), 8);
}

void TestExportUi::overwriteIsRecordedInTheProjectButNeverReadBack() {
    ProjectDocument doc;
    PropertiesPage page(doc);
    QVERIFY(page.chkOverwriteExport->isChecked());
    page.chkOverwriteExport->setChecked(false);
    // Saving writes the box as the string "False" into the GenOpt element of the Settings record.
    page.SaveProperties();
    const XmlElement* options = doc.record(u"Settings")->firstChild(u"GenOpt");
    QCOMPARE(options->attribute(u"OverwriteExport"), QStringLiteral("False"));

    // Another project that recorded "True" does not change the box.
    ProjectDocument other =
        DocumentFromXml(R"(<TamselDUZU><Settings><General Title="T" Author="" EMail="" Website=""
        Dist="" Warnings=""/><GenOpt LogUser="False" LogWords="False" OverwriteExport="True"/></Settings></TamselDUZU>)");
    // The page keeps a reference to doc, so replacing its contents makes LoadProperties() read the
    // other project.
    doc = std::move(other);
    page.LoadProperties();
    QCOMPARE(page.txtProp_Title->text(), QStringLiteral("T"));
    QVERIFY(!page.chkOverwriteExport->isChecked());
}

void TestExportUi::exportDialogFollowsTheFormat() {
    ExportOptions o;
    // Offers two scopes, a Chapter with id 2 and the whole project, and starts on EPUB. The file
    // name is built from the project path with the format's extension.
    TfrmExport dialog({{QStringLiteral("Chapter \"Arrival\""), {ExportScope::Kind::Chapter, 2}},
                       {QStringLiteral("The whole project"), {}}},
                      ExportFormat::Epub, m_profile->file("Novel.taDOC"), o);
    QCOMPARE(dialog.txtExportFile->text(), m_profile->file("Novel.epub"));
    // The manuscript box is enabled only for DOCX. The font box is enabled only once the
    // manuscript box is checked.
    QVERIFY(!dialog.chkManuscriptFormat->isEnabled());
    dialog.cboExportFormat->setCurrentIndex(dialog.cboExportFormat->findData(int(ExportFormat::Docx)));
    QCOMPARE(dialog.txtExportFile->text(), m_profile->file("Novel.docx"));
    QVERIFY(dialog.chkManuscriptFormat->isEnabled() && !dialog.cboManuscriptFont->isEnabled());
    dialog.chkManuscriptFormat->setChecked(true);
    dialog.cboManuscriptFont->setCurrentText(QStringLiteral("Courier New"));
    const ExportChoice c = dialog.choice();
    QCOMPARE(c.format, ExportFormat::Docx);
    QCOMPARE(c.scope.kind, ExportScope::Kind::Chapter);
    QCOMPARE(c.scope.nodeId, 2);
    QVERIFY(c.manuscriptFormat);
    QCOMPARE(c.manuscriptFont, QStringLiteral("Courier New"));
}

void TestExportUi::exportDialogChecksTheFile() {
    TfrmExport dialog({{QStringLiteral("The whole project"), {}}}, ExportFormat::Text, QString(), {});
    dialog.txtExportFile->setText(QStringLiteral("/nonexistent-folder/x.txt"));
    QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
    // The folder does not exist, so clicking leaves the result Rejected and raises a message. With
    // a valid path the result becomes Accepted.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(m_dialogs->asked.value(0).contains(QLatin1String("does not exist")));
    dialog.txtExportFile->setText(m_profile->file("x.txt"));
    QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // A typed name without an extension gets the format's; one of another kind is kept.
    dialog.txtExportFile->setText(m_profile->file("Draft"));
    QCOMPARE(dialog.choice().path, m_profile->file("Draft.txt"));
    // ".v2" is not a format's extension, so ".txt" is added; ".md" is one, so that name is kept.
    dialog.txtExportFile->setText(m_profile->file("Draft.v2"));
    QCOMPARE(dialog.choice().path, m_profile->file("Draft.v2.txt"));
    dialog.txtExportFile->setText(m_profile->file("Draft.md"));
    QCOMPARE(dialog.choice().path, m_profile->file("Draft.md"));
}

void TestExportUi::runExportWritesAndOffersTheFolder() {
    FakeWindow window(m_profile->path());
    // Answers No to the closing question about opening the folder.
    m_dialogs->answers.enqueue(QVariant::fromValue(DialogService::Answer::No));
    // The "out/../" segment must disappear from the returned path, which points to the cleaned
    // file.
    const QString path = m_profile->file("out/../Novel.docx");
    const QString written =
        RunExport(window, {path, ExportFormat::Docx, {}, true, QStringLiteral("Courier New")});
    QCOMPARE(written, m_profile->file("Novel.docx"));
    // "PK" opens every zip file, which is what a DOCX is.
    QVERIFY(fileBytes(written).startsWith("PK"));
    QCOMPARE(m_dialogs->asked,
             QStringList{QStringLiteral("question: Tamsel DUZU | The manuscript was exported to\n%1\n\n"
                                        "Open its folder?")
                             .arg(written)});
    // The dialog's manuscript choice is remembered for the next time.
    const ExportOptions stored = ExportOptions::fromIni(IniFile(settings()));
    QVERIFY(stored.manuscriptFormat);
    QCOMPARE(stored.manuscriptFont, QStringLiteral("Courier New"));
}

void TestExportUi::runExportAsksBeforeReplacing_data() {
    QTest::addColumn<bool>("overwrite");
    // 1: only the final question about the folder is asked.
    QTest::addColumn<int>("answer"); // -1: no question expected
    QTest::addColumn<bool>("replaced");
    QTest::newRow("overwrite on") << true << -1 << true;
    QTest::newRow("off, yes") << false << int(DialogService::Answer::Yes) << true;
    QTest::newRow("off, no") << false << int(DialogService::Answer::No) << false;
}

void TestExportUi::runExportAsksBeforeReplacing() {
    QFETCH(bool, overwrite);
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    // Each row stores its own overwrite setting before the export reads the options.
    writeOptions(settings(), [&](ExportOptions& o) { o.overwrite = overwrite; });
    FakeWindow window(m_profile->path());
    const QString path = m_profile->file("Novel.txt");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    old.close();
    // The answers are used in order: first to "Replace it?" when that is asked, then No to opening
    // the folder.
    if (answer >= 0) m_dialogs->answers.enqueue(QVariant::fromValue(DialogService::Answer(answer)));
    m_dialogs->answers.enqueue(QVariant::fromValue(DialogService::Answer::No)); // the folder
    RunExport(window, {path, ExportFormat::Text, {}, false, {}});
    // A replaced file no longer holds the three bytes "old".
    QCOMPARE(fileBytes(path) != "old", replaced);
    QCOMPARE(m_dialogs->asked.value(0).contains(QLatin1String("already exists. Replace it?")), answer >= 0);
}

void TestExportUi::runExportReportsDamageAndErrors() {
    FakeWindow window(m_profile->path());
    SceneRecord broken;
    // Unterminated RTF put into scene 4 ("Dusk"). The export still succeeds, lists the scene in a
    // message and keeps the words that could be read.
    broken.edit = "{\\rtf1 {\\i Half a sentence";
    window.session().document().putRecord(broken.toElement(4));
    m_dialogs->answers.enqueue(QVariant::fromValue(DialogService::Answer::No));
    QVERIFY(!RunExport(window, {m_profile->file("n.txt"), ExportFormat::Text, {}, false, {}}).isEmpty());
    QCOMPARE(m_dialogs->asked.size(), 2);
    QVERIFY2(m_dialogs->asked[0].startsWith(QLatin1String("message: The text of these scenes is damaged")) &&
                 m_dialogs->asked[0].endsWith(QLatin1String("\n\nDusk")),
             qPrintable(m_dialogs->asked[0]));
    QVERIFY(fileBytes(m_profile->file("n.txt")).contains("Half a sentence"));

    m_dialogs->asked.clear();
    // A missing folder makes RunExport return an empty path and show exactly one error.
    QVERIFY(
        RunExport(window, {QStringLiteral("/nonexistent-folder/n.txt"), ExportFormat::Text, {}, false, {}})
            .isEmpty());
    QCOMPARE(m_dialogs->asked.size(), 1);
    QVERIFY2(m_dialogs->asked[0].startsWith(QLatin1String("error: The export could not be written")),
             qPrintable(m_dialogs->asked[0]));
}

void TestExportUi::runExportExportsWhatTheScreenShows() {
    FakeWindow window(m_profile->path());
    // A scene page holding text that is not in its record yet.
    window.session().addViewFlusher([&window] {
        SceneRecord shown;
        shown.edit = RtfFromHtml(QStringLiteral("<p>Typed a moment ago.</p>"));
        window.session().document().putRecord(shown.toElement(4));
    });
    m_dialogs->answers.enqueue(QVariant::fromValue(DialogService::Answer::No));
    RunExport(window, {m_profile->file("n.txt"), ExportFormat::Text, {}, false, {}});
    QVERIFY(fileBytes(m_profile->file("n.txt")).contains("Typed a moment ago."));
}

void TestExportUi::entryPointsFollowTheSelection() {
    FakeWindow window(m_profile->path());
    // The tree's pop-up registers its "Export To..." entry before the exporter arrives.
    QMenu popTree;
    // Registered disabled before ExportCommands exists. ExportCommands then puts its submenu in
    // front of the entry and hides the entry.
    QAction* exportTo =
        window.commands().add({QStringLiteral("actTreeExportTo"), QStringLiteral("Export To..."), {}}, [] {});
    exportTo->setEnabled(false);
    popTree.addAction(exportTo);
    QTreeWidget tree;
    TMyTreeNode* part = TMyTreeNode::append(tree, nullptr, QStringLiteral("Part One"), 1, TreeImage::Part);
    TMyTreeNode* chapter = TMyTreeNode::append(tree, part, QStringLiteral("Arrival"), 2, TreeImage::Chapter);
    TMyTreeNode* scene = TMyTreeNode::append(tree, chapter, QStringLiteral("Dusk"), 4, TreeImage::Scene);
    ExportCommands commands(window, &tree);

    // The submenu stands where the entry was.
    QCOMPARE(popTree.actions(), (QList<QAction*>{commands.mnuExportTo()->menuAction(), exportTo}));
    QVERIFY(!exportTo->isVisible() && commands.mnuExportTo()->menuAction()->isEnabled());
    QCOMPARE(commands.mnuExportTo()->title(), QStringLiteral("Export To..."));
    QStringList captions;
    for (QAction* a : commands.mnuExportTo()->actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(captions.mid(0, 5), QStringList({"Rich Text Format", "Hyper Text Markup Language", "Plain Text",
                                              "-", "Calibre ePUB"}));

    auto enabled = [&](const char* id) {
        return window.commands().action(QString::fromLatin1(id))->isEnabled();
    };
    // With nothing selected, only the project export is enabled.
    QVERIFY(enabled("actExportProject") && !enabled("actExportPart") && !enabled("actExportScene"));
    tree.setCurrentItem(scene);
    QVERIFY(enabled("actExportPart") && enabled("actExportChapter") && enabled("actExportScene"));
    // Starting from scene 4, the enclosing Part (1) and Chapter (2) are found by walking up the
    // tree.
    QCOMPARE(commands.selectedScope(ExportScope::Kind::Part)->nodeId, 1);
    QCOMPARE(commands.selectedScope(ExportScope::Kind::Chapter)->nodeId, 2);
    QCOMPARE(commands.selectionScope().kind, ExportScope::Kind::Scene);
    tree.setCurrentItem(chapter);
    // With a Chapter selected, there is no scene to export, so the scene command is off.
    QVERIFY(!enabled("actExportScene"));
    QCOMPARE(commands.selectionScope().kind, ExportScope::Kind::Chapter);
    QCOMPARE(commands.selectionScope().nodeId, 2);

    // The ribbon page shows the four groups' commands.
    std::unique_ptr<QWidget> ribbon(commands.buildRibbonPage(nullptr));
    QCOMPARE(ribbon->findChildren<QToolButton*>().size(), 4);
    auto* byScene = ribbon->findChild<QToolButton*>(QStringLiteral("btnExportScene"));
    QVERIFY(!byScene->isEnabled());
    tree.setCurrentItem(scene);
    QVERIFY(byScene->isEnabled());
}

QTEST_MAIN(TestExportUi)
#include "tst_export_ui.moc"
