/*
 * Drives PropertiesPage against a ProjectDocument. The tests type into the page's public widgets
 * and call SaveProperties to write them into the document's "Settings" record. They read the
 * values back through LoadProperties or ShowOpenedProject, sometimes after saving the document to
 * disk and loading it into a new one. A page is always built on an existing document, and
 * SaveProperties has to run before the document is inspected or saved, since the typed values
 * reach the document only through it. The variable list is driven through addVariable,
 * changeVariable and removeVariable, with ScriptedDialogs capturing the message shown for a row
 * without a name.
 */
#include "document/ProjectDocument.h"
#include "document/ProjectSettings.h"
#include "document/ProjectSummary.h"
#include "document/Values.h"
#include "platform/RichEdit.h"
#include "properties/PropertiesPage.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest>

using namespace tamsel;
using namespace tamsel::test;

namespace {

// Returns the bytes decoded from a Base64-encoded element, or an empty array when the element is
// null, so a missing child makes the comparison fail instead of dereferencing null.
QByteArray decoded(const XmlElement* e) {
    QByteArray bytes;
    if (e) Base64ElementToStream(*e, bytes);
    return bytes;
}

// Sets every field the round-trip test checks. The title and web address carry &, < and >, and the
// author carries accented letters, so saving and reloading also exercises escaping and non-ASCII
// text. Only the third rating label and the first category are touched; the other labels keep
// their defaults.
void fill(PropertiesPage& page) {
    page.txtProp_Title->setText(QStringLiteral("Ashes & <Embers>"));
    page.txtProp_Author->setText(QStringLiteral("Zoë Brontë"));
    page.txtProp_EMail->setText(QStringLiteral("zoe@example.org"));
    page.txtProp_WWW->setText(QStringLiteral("https://example.org/?a=1&b=2"));
    page.txtProp_Dist->setText(QStringLiteral("All rights reserved"));
    page.txtProp_Warnings->setText(QStringLiteral("Violence"));
    page.reProp_ProjNotes->setPlainText(QStringLiteral("Line one\nLine two"));
    page.reProp_AuthorBio->setPlainText(QStringLiteral("Born by the sea."));
    page.reProp_AuthorsNotes->setPlainText(QStringLiteral("Thanks to everyone."));
    page.cboProp_Rating->setEditText(QStringLiteral("Adult"));
    page.txtProp_Rating[2]->setText(QStringLiteral("Wit"));
    page.cboProp_Cat[0]->setEditText(QStringLiteral("Saga"));
    page.reProp_Disclaimer->setPlainText(QStringLiteral("All characters are fictional."));
    // addVariable reads the name and value fields, so both are set first; the result is the single
    // row "hero" = "Ann Lee".
    page.txtProp_VarName->setText(QStringLiteral("hero"));
    page.txtProp_VarValue->setText(QStringLiteral("Ann Lee"));
    page.addVariable();
    // Only the word log is checked; the reopened page must still show the user log unchecked.
    page.chkLogWords->setChecked(true);
}

} // namespace

class TestPropertiesPage : public QObject {
    Q_OBJECT

  private slots:
    // Save/Apply, save the project, reopen it in a fresh page: every property comes back, and
    // the command-line summary reads the title.
    void everyPropertySurvivesSaveAndReopen() {
        TempProfile profile;
        const QString path = profile.file(QStringLiteral("novel.taDOC"));
        ProjectDocument doc;
        PropertiesPage page(doc);
        fill(page);
        // SaveProperties must run before doc.save, because the widgets' contents reach the file
        // only through the document's Settings record.
        page.SaveProperties();
        doc.save(path, {});

        // A separate document and page, so every value checked below can only have come from the
        // saved file.
        ProjectDocument reopened;
        reopened.load(path);
        PropertiesPage shown(reopened);
        shown.LoadProperties();
        QCOMPARE(shown.txtProp_Title->text(), QStringLiteral("Ashes & <Embers>"));
        QCOMPARE(shown.txtProp_Author->text(), QStringLiteral("Zoë Brontë"));
        QCOMPARE(shown.txtProp_EMail->text(), QStringLiteral("zoe@example.org"));
        QCOMPARE(shown.txtProp_WWW->text(), QStringLiteral("https://example.org/?a=1&b=2"));
        QCOMPARE(shown.txtProp_Dist->text(), QStringLiteral("All rights reserved"));
        QCOMPARE(shown.txtProp_Warnings->text(), QStringLiteral("Violence"));
        QCOMPARE(shown.reProp_ProjNotes->plainText(), QStringLiteral("Line one\nLine two"));
        QCOMPARE(shown.reProp_AuthorBio->plainText(), QStringLiteral("Born by the sea."));
        QCOMPARE(shown.reProp_AuthorsNotes->plainText(), QStringLiteral("Thanks to everyone."));
        QCOMPARE(shown.cboProp_Rating->currentText(), QStringLiteral("Adult"));
        // Rating label 0 was never typed, so its default "Relevance" must survive the round trip
        // as well.
        QCOMPARE(shown.txtProp_Rating[0]->text(), QStringLiteral("Relevance"));
        QCOMPARE(shown.txtProp_Rating[2]->text(), QStringLiteral("Wit"));
        QCOMPARE(shown.cboProp_Cat[0]->currentText(), QStringLiteral("Saga"));
        QCOMPARE(shown.reProp_Disclaimer->plainText(), QStringLiteral("All characters are fictional."));
        QCOMPARE(shown.lvProp_ProjVar->topLevelItemCount(), 1);
        QCOMPARE(shown.lvProp_ProjVar->topLevelItem(0)->text(0), QStringLiteral("hero"));
        QCOMPARE(shown.lvProp_ProjVar->topLevelItem(0)->text(1), QStringLiteral("Ann Lee"));
        QVERIFY(shown.chkLogWords->isChecked());
        QVERIFY(!shown.chkLogUser->isChecked());
        // SummarizeProject reads the document without any page, so the title must be stored where
        // a reader with no GUI finds it.
        QCOMPARE(SummarizeProject(reopened).title, QStringLiteral("Ashes & <Embers>"));
    }

    // Notes and biography lose their formatting; the disclaimer keeps it.
    void notesArePlainLinesDisclaimerIsRtf() {
        ProjectDocument doc;
        PropertiesPage page(doc);
        // The HTML holds bold text in two paragraphs. Notes are stored as plain text, so the bold
        // is dropped and each paragraph, the last included, ends with CR LF.
        page.reProp_ProjNotes->setHtml(QStringLiteral("<p><b>Bold</b> start</p><p>next</p>"));
        page.reProp_Disclaimer->setHtml(QStringLiteral("<p><b>Bold</b> claim</p>"));
        page.SaveProperties();
        const XmlElement* settings = doc.record(u"Settings");
        QVERIFY(settings);
        // Notes are kept Base64-encoded under Settings/General/ProjectNotes. The disclaimer is
        // kept under Settings/Disc as RTF, whose \b control word shows that the bold survived.
        QCOMPARE(decoded(settings->firstChild(u"General")->firstChild(u"ProjectNotes")),
                 QByteArray("Bold start\r\nnext\r\n"));
        const QByteArray disc = decoded(settings->firstChild(u"Disc"));
        QVERIFY2(disc.startsWith("{\\rtf") && disc.contains("\\b"), disc.constData());
    }

    // Within one project a missing "Settings" leaves what the writer typed on the page.
    void projectWithoutSettingsKeepsThePage() {
        ProjectDocument doc;
        PropertiesPage page(doc);
        page.txtProp_Title->setText(QStringLiteral("Typed, not applied"));
        // With no Settings record, LoadProperties has nothing to read and must leave the typed
        // title in place.
        page.LoadProperties();
        QCOMPARE(page.txtProp_Title->text(), QStringLiteral("Typed, not applied"));
    }

    // Another project without "Settings" (a new one, or one never applied) shows empty
    // properties: the previous project's title, notes and variables must not reach it through
    // Save/Apply or the placeholders. One with "Settings" shows its own.
    void openedProjectReplacesThePage() {
        ProjectDocument doc;
        PropertiesPage page(doc);
        fill(page);
        // fill never called SaveProperties, so the document has no Settings record. The page
        // therefore returns to its defaults: empty texts, rating label 2 back to "Humour", no
        // variables and logging off.
        page.ShowOpenedProject();
        QCOMPARE(page.txtProp_Title->text(), QString());
        QCOMPARE(page.txtProp_Author->text(), QString());
        QCOMPARE(page.reProp_ProjNotes->plainText(), QString());
        QCOMPARE(page.reProp_Disclaimer->plainText(), QString());
        QCOMPARE(page.txtProp_Rating[2]->text(), QStringLiteral("Humour"));
        QCOMPARE(page.lvProp_ProjVar->topLevelItemCount(), 0);
        QVERIFY(!page.chkLogWords->isChecked());
        // Saving straight after the reset must write the empty values, not anything fill typed
        // earlier.
        page.SaveProperties();
        QCOMPARE(ProjectSettings::fromElement(*doc.record(u"Settings")).title, QString());

        fill(page);
        // Now the document has a Settings record, so the next ShowOpenedProject reloads it and
        // discards the unsaved "Other".
        page.SaveProperties();
        page.txtProp_Title->setText(QStringLiteral("Other"));
        page.ShowOpenedProject();
        QCOMPARE(page.txtProp_Title->text(), QStringLiteral("Ashes & <Embers>"));
    }

    // Add, change and remove rows; a row needs a name.
    void variablesToolBar() {
        // Records each dialog the page raises in dialogs.asked instead of showing it.
        ScriptedDialogs dialogs;
        ProjectDocument doc;
        PropertiesPage page(doc);
        page.txtProp_VarValue->setText(QStringLiteral("orphan"));
        // A value without a name is refused with a message and adds no row.
        page.addVariable();
        QCOMPARE(page.lvProp_ProjVar->topLevelItemCount(), 0);
        QCOMPARE(dialogs.asked, QStringList{QStringLiteral("message: Must at least have variable name")});

        for (const char* name : {"a", "b"}) {
            page.txtProp_VarName->setText(QString::fromLatin1(name));
            page.txtProp_VarValue->setText(QStringLiteral("1"));
            page.addVariable();
        }
        // Selecting a row copies its name back into the name field; changeVariable then applies
        // the edited field to the selected row.
        page.lvProp_ProjVar->setCurrentItem(page.lvProp_ProjVar->topLevelItem(0));
        QCOMPARE(page.txtProp_VarName->text(), QStringLiteral("a"));
        page.txtProp_VarName->setText(QStringLiteral("alpha"));
        page.changeVariable();
        QCOMPARE(page.lvProp_ProjVar->topLevelItem(0)->text(0), QStringLiteral("alpha"));
        page.lvProp_ProjVar->setCurrentItem(page.lvProp_ProjVar->topLevelItem(1));
        // Removes the selected row "b", leaving one row.
        page.removeVariable();
        page.SaveProperties();
        const XmlElement* vars = doc.record(u"Settings")->firstChild(u"Variables");
        // Saved variables carry a Count attribute and are numbered from Variable0 in list order.
        QCOMPARE(vars->attribute(u"Count"), QStringLiteral("1"));
        QCOMPARE(vars->firstChild(u"Variable0")->attribute(u"Name"), QStringLiteral("alpha"));
    }
};

// QTEST_MAIN supplies main, which runs every private slot. The .moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestPropertiesPage)
#include "tst_properties_page.moc"
