/*
 * Widget tests for the Characters page and its character editor, run over a ProjectSession driven
 * by a test clock. The Fixture replaces the modal editor with a callback: runEditor counts each
 * showing, applies the `edit` script to the live TfrmChar and answers Accepted or Rejected from
 * `ok`, so a test sets both before calling add or double-click. The editor services send opened
 * URLs, help texts and the tag editor into recorded lists or callbacks, and point the name and
 * numerology lookups at the shipped data folder. ScriptedDialogs gives the file-dialog answers and
 * records each message as an "error: …" or "message: …" string for the tests to compare.
 */
#include "bible/BibleWidgets.h"
#include "bible/CharactersPage.h"
#include "bible/Numerology.h"
#include "bible/uTAgEditor.h"
#include "core/TextUtils.h"
#include "document/SceneRecord.h"
#include "document/Values.h"
#include "platform/BarChart.h"
#include "platform/CommandRegistry.h"
#include "session/ProjectSession.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include "manuscript/ScenePage.h" // RadioGroup

using namespace tamsel;
using namespace tamsel::test;

namespace {

const QString kData = QStringLiteral(TAMSEL_TEST_DATA);

// The Characters section over a session; the editor is driven by `edit`, which returns
// whether the writer pressed OK.
struct Fixture {
    // Members are built in declaration order, so the clock exists before the session that takes
    // it, and the window exists before the registry and page built on it.
    TestClock clock;
    ProjectSession session{QStringLiteral("writer"), clock};
    QWidget window;
    CommandRegistry commands{&window};
    TCharactersPage page{session, commands, QIcon(), &window};
    ScriptedDialogs dialogs;
    TempProfile profile;
    // A fixed seed makes generated characters repeat from run to run.
    QRandomGenerator random{11};
    QList<QUrl> opened;
    QStringList help;
    int editorsShown = 0;
    // What the writer does in the editor, and whether OK ends it.
    std::function<void(TfrmChar&)> edit = [](TfrmChar&) {};
    bool ok = true;

    Fixture() {
        page.editorServices = [this] { return services(); };
        // Returning Rejected when ok is false lets a test check that a cancelled editor leaves the
        // document alone.
        page.runEditor = [this](TfrmChar& editor) {
            ++editorsShown;
            edit(editor);
            return ok ? QDialog::Accepted : QDialog::Rejected;
        };
    }
    CharEditorServices services() {
        CharEditorServices s;
        s.openUrl = [this](const QUrl& url) {
            opened << url;
            return true;
        };
        // The lists are loaded on each call, so a test can swap in a lookup that throws, as
        // generateFillsTheFields does.
        s.nameLists = [] { return NameLists::fromFolder(kData + QStringLiteral("/names")); };
        s.numerologyFile = kData + QStringLiteral("/Numerology.ini");
        s.random = &random;
        s.runTagEditor = [](TfrmTagEditor&) {};
        s.showHelp = [this](const QString& text) { help << text; };
        return s;
    }
    ProjectDocument& doc() { return session.document(); }
    // Replaces edit with a script that sets only the three names, so a test that calls add must
    // set edit again afterwards.
    void add(const QString& shortName, const QString& first = {}, const QString& last = {}) {
        edit = [=](TfrmChar& e) {
            e.txtShortname->setText(shortName);
            e.txtFirstName->setText(first);
            e.txtLastName->setText(last);
        };
        page.btnAddCharClick();
    }
    // The page acts on the selected rows, so the selection is cleared first and exactly one row is
    // selected.
    void select(int row) {
        page.lvChars->clearSelection();
        page.lvChars->topLevelItem(row)->setSelected(true);
    }
    QTreeWidgetItem* row(int i) const { return page.lvChars->topLevelItem(i); }
    QString cell(int r, int column) const { return row(r)->text(column); }
    // The record's index among the root's children, used to check that an edit writes the record
    // back in place.
    qsizetype indexOfRecord(const QString& name) { return doc().ProjectRoot().indexOf(doc().record(name)); }
};

QStringList rowTexts(const QTreeWidgetItem* row) {
    QStringList texts;
    for (int c = 0; c < row->columnCount(); ++c)
        texts << row->text(c);
    return texts;
}

QString writePicture(const TempProfile& profile, const QString& name, Qt::GlobalColor colour) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = profile.file(name);
    image.save(path);
    return path;
}

} // namespace

class TestCharactersPage : public QObject {
    Q_OBJECT
  private slots:
    void cancelUsesNoNumber();
    void addedCharactersGetNumbersOneAndTwo();
    void newEditorDefaults();
    void heightAndWeightKeepTheirPlaces();
    void editKeepsNumberPositionAndUsage();
    void untouchedEditLeavesTheRecordByteForByte();
    void unstoredFieldsStartEmpty();
    void recordWithoutTextChildIsReported();
    void damagedNumberIsReportedWithTheCharacter();
    void recordWithoutAttributeElementsOpensEmpty();
    void missingRecordIsReported();
    void deleteRemovesRecordAndRowOnly();
    void usageRefresh();
    void rowsAtProjectLoad();
    void mediaArea();
    void vanishedMediaArePrunedWhenShown();
    void actorLookupAndHelp();
    void generateFillsTheFields();
    void numerologyReportInTheEditor();
    void numerologyWithoutTheFile();
    void tagButtonEditsTheTags();
};

// A number is taken only when the editor is accepted: after Cancel there is no row, no new record,
// and HighCharacter stays 0.
void TestCharactersPage::cancelUsesNoNumber() {
    Fixture f;
    f.edit = [](TfrmChar& e) { e.txtShortname->setText("Ann"); };
    f.ok = false;
    const qsizetype records = f.doc().recordCount();
    f.page.btnAddCharClick();
    QCOMPARE(f.editorsShown, 1);
    QCOMPARE(f.page.lvChars->topLevelItemCount(), 0);
    QCOMPARE(f.doc().HighCharacter, 0);
    QCOMPARE(f.doc().recordCount(), records);
}

// Records are named "Char" plus the number. The row shows the short name, first and last names
// joined by a space, alternates, goal and tags, then four usage figures starting at zero.
void TestCharactersPage::addedCharactersGetNumbersOneAndTwo() {
    Fixture f;
    f.edit = [](TfrmChar& e) {
        e.txtShortname->setText("Ann");
        e.txtFirstName->setText("Annabel");
        e.txtLastName->setText("Lee");
        e.txtAlternates->setText("Belle;Miss Lee");
        e.txtGoalInStory->setText("find the ring");
        e.txtCharTags->setText("[lead]");
    };
    f.page.btnAddCharClick();
    f.add("Bob");
    QCOMPARE(f.doc().HighCharacter, 2);
    QVERIFY(f.doc().record(u"Char1") && f.doc().record(u"Char2"));
    // Appended as the root's last children, in the order added.
    QCOMPARE(f.indexOfRecord("Char2"), f.indexOfRecord("Char1") + 1);
    QCOMPARE(f.indexOfRecord("Char2"), f.doc().recordCount() - 1);
    QCOMPARE(rowTexts(f.row(0)), (QStringList{"Ann", "Annabel Lee", "Belle;Miss Lee", "find the ring",
                                              "[lead]", "0", "0", "0", "0"}));
    // RowNumber reads the character number kept on the row, which ties each row to its record.
    QCOMPARE(bible::RowNumber(f.row(0)), 1);
    QCOMPARE(bible::RowNumber(f.row(1)), 2);
    QCOMPARE(f.page.shortNames(), (QStringList{"Ann", "Bob"}));
    const CharacterRecord stored = CharacterRecord::fromElement(*f.doc().record(u"Char1"));
    QCOMPARE(stored.alternates, QString("Belle;Miss Lee"));
    QCOMPARE(stored.tags, QString("[lead]"));
}

// The checks run inside the callback because the editor exists only while btnAddCharClick runs.
void TestCharactersPage::newEditorDefaults() {
    Fixture f;
    f.edit = [](TfrmChar& e) {
        QCOMPARE(e.windowTitle(), QString("Character Editor"));
        QCOMPARE(e.rdoCharType->itemIndex(), 1);
        QCOMPARE(e.rdoCharGender->itemIndex(), 0);
        for (QCheckBox* sub : e.cgSubTypeItems)
            QVERIFY(!sub->isChecked());
        QCOMPARE(e.cboMaritalStatus->currentText(), QString("Single"));
        QCOMPARE(e.cboChildren->currentText(), QString("No Children"));
        QCOMPARE(e.cboEducation->currentText(), QString("None"));
        QCOMPARE(e.cboEyewear->currentText(), QString("Nothing"));
        QCOMPARE(e.seAge->value(), 0);
        QVERIFY(!e.chkPeircings->isChecked());
        QVERIFY(e.chkResizeChar->isChecked());
        QCOMPARE(e.lbMedia->count(), 0);
        QVERIFY(e.txtShortname->text().isEmpty() && e.memCharGoals->toPlainText().isEmpty());
    };
    f.page.btnAddCharClick();
    // The serialized XML is compared, not the fields, so any extra element, attribute or change of
    // order in the defaults would fail.
    QVERIFY(SerializeXml(*f.doc().record(u"Char1")) == SerializeXml(*CharacterRecord().toElement(1)));
}

// Height and weight are stored as attributes of the Desc02 child and must come back in the same
// boxes. With ok false, the second editor only reads them.
void TestCharactersPage::heightAndWeightKeepTheirPlaces() {
    Fixture f;
    f.edit = [](TfrmChar& e) {
        e.txtShortname->setText("Ann");
        e.txtHeight->setText("180 cm");
        e.txtWeight->setText("75 kg");
    };
    f.page.btnAddCharClick();
    const XmlElement* desc = f.doc().record(u"Char1")->firstChild(u"Desc02");
    QCOMPARE(TextAttr(*desc, u"Height"), QString("180 cm"));
    QCOMPARE(TextAttr(*desc, u"Weight"), QString("75 kg"));
    QString height, weight;
    f.edit = [&](TfrmChar& e) {
        height = e.txtHeight->text();
        weight = e.txtWeight->text();
    };
    f.ok = false;
    f.select(0);
    f.page.lvCharsDblClick();
    QCOMPARE(height, QString("180 cm"));
    QCOMPARE(weight, QString("75 kg"));
}

void TestCharactersPage::editKeepsNumberPositionAndUsage() {
    Fixture f;
    f.add("Ann", "Ann", "Lee");
    f.add("Bob");
    // The scene record is appended after the characters, so a Char1 rewritten at the end of the
    // root would show a changed index.
    f.doc().putRecord(std::make_unique<XmlElement>("Scene1")); // a record after the characters
    // The usage cells are set by hand and must survive the edit, which does not recompute usage.
    f.row(0)->setText(TCharactersPage::UsedIn, "3");
    f.row(0)->setText(TCharactersPage::WordCount, "1,200");
    const qsizetype position = f.indexOfRecord("Char1");
    f.edit = [](TfrmChar& e) {
        e.txtShortname->setText("Annie");
        e.txtLastName->setText("Wu");
    };
    f.select(0);
    f.page.lvCharsDblClick();
    QCOMPARE(f.doc().HighCharacter, 2);
    QCOMPARE(f.indexOfRecord("Char1"), position);
    QCOMPARE(CharacterRecord::fromElement(*f.doc().record(u"Char1")).shortName, QString("Annie"));
    // The first name is kept and the last name replaced, giving "Ann Wu". Alternates, goal and
    // tags stay empty.
    QCOMPARE(rowTexts(f.row(0)).mid(0, 7), (QStringList{"Annie", "Ann Wu", "", "", "", "3", "1,200"}));
    QCOMPARE(bible::RowNumber(f.row(0)), 1);
    // A second edit works the same and still leaves one record.
    f.page.lvCharsDblClick();
    // The same script runs again. Comparing the root's child count with recordCount shows that no
    // second Char1 is left behind.
    QCOMPARE(f.indexOfRecord("Char1"), position);
    QCOMPARE(f.doc().ProjectRoot().children().size(), size_t(f.doc().recordCount()));
}

void TestCharactersPage::untouchedEditLeavesTheRecordByteForByte() {
    Fixture f;
    // Written by hand: encodings and an attribute order our writer would not produce, no
    // "Actor", and an age beyond the box's range.
    f.doc() = DocumentFromXml("<TamselDUZU><Char1><Names First=\"Ann%20Marie\" Short=\"Ann\"/>"
                              "<OriGoal GoalInStory=\"find%2c+keep\"/><Types Type=\"0\" Gender=\"7\"/>"
                              "<Status Marital=\"Single\" Age=\"5000\"/><Tags>W2Fd</Tags>"
                              "<Goals>bGluZQ==</Goals><Biography/><Personality/><Notes/>"
                              "<Media>L25vL3N1Y2gvZmlsZS5wbmcNCg==</Media></Char1></TamselDUZU>");
    f.doc().HighCharacter = 1;
    // The rows are rebuilt by hand after the document is replaced.
    f.page.LoadCharacterRows();
    const QByteArray before = SerializeXml(*f.doc().record(u"Char1"));
    f.edit = [](TfrmChar& e) {
        QCOMPARE(e.txtFirstName->text(), QString("Ann Marie"));
        QCOMPARE(e.txtCharTags->text(), QString("[a]"));
        QCOMPARE(e.memCharGoals->toPlainText(), QString("line"));
        QCOMPARE(e.lbMedia->count(), 0); // the file does not exist
    };
    f.select(0);
    f.page.lvCharsDblClick();
    // Accepting without changes must leave the record exactly as read. That includes the age
    // beyond the box's range and the media entry the editor did not list because its file is
    // missing.
    QCOMPARE(SerializeXml(*f.doc().record(u"Char1")), before);

    // A record our writer made is written back the same, changed or not.
    f.add("Bob");
    const QByteArray bob = SerializeXml(*f.doc().record(u"Char2"));
    f.edit = [](TfrmChar& e) {
        // The short name is changed and set back, and the record must still match byte for byte.
        e.txtShortname->setText("Rob");
        e.txtShortname->setText("Bob");
    };
    f.select(1);
    f.page.lvCharsDblClick();
    QCOMPARE(SerializeXml(*f.doc().record(u"Char2")), bob);
}

void TestCharactersPage::unstoredFieldsStartEmpty() {
    Fixture f;
    f.add("Ann");
    QStringList seen;
    f.edit = [&](TfrmChar& e) {
        // General appearance and the "other" description are not saved. After the first edit fills
        // them, the second editor still opens with both empty, so each editor records "|".
        seen << e.txtGeneralAppearance->text() + "|" + e.txtDescOther->text();
        e.txtGeneralAppearance->setText("Scruffy");
        e.txtDescOther->setText("limps");
    };
    f.select(0);
    f.page.lvCharsDblClick();
    f.page.lvCharsDblClick();
    QCOMPARE(seen, (QStringList{"|", "|"}));
}

// With the Biography child missing, the editor is never shown. One error names that child and the
// record is left untouched.
void TestCharactersPage::recordWithoutTextChildIsReported() {
    Fixture f;
    f.doc() =
        DocumentFromXml("<TamselDUZU><Char1><Names Short=\"Ann\"/><Goals/><Personality/><Notes/><Media/>"
                        "</Char1></TamselDUZU>");
    f.doc().HighCharacter = 1;
    f.page.LoadCharacterRows();
    QCOMPARE(f.cell(0, 0), QString("Ann"));
    const QByteArray before = SerializeXml(*f.doc().record(u"Char1"));
    f.select(0);
    f.page.lvCharsDblClick();
    QCOMPARE(f.editorsShown, 0);
    QCOMPARE(f.dialogs.asked.size(), 1);
    QVERIFY2(f.dialogs.asked[0].startsWith("error: ") && f.dialogs.asked[0].contains("\"Biography\""),
             qPrintable(f.dialogs.asked[0]));
    QCOMPARE(SerializeXml(*f.doc().record(u"Char1")), before);
}

// The age "abc" cannot be read as a number. The error names the character by short name and the
// bad value, and says nothing was changed.
void TestCharactersPage::damagedNumberIsReportedWithTheCharacter() {
    Fixture f;
    f.doc() =
        DocumentFromXml("<TamselDUZU><Char1><Names Short=\"Bob\"/><Status Age=\"abc\"/><Goals/><Biography/>"
                        "<Personality/><Notes/><Media/></Char1></TamselDUZU>");
    f.doc().HighCharacter = 1;
    f.page.LoadCharacterRows();
    const QByteArray before = SerializeXml(*f.doc().record(u"Char1"));
    f.select(0);
    f.page.lvCharsDblClick();
    QCOMPARE(f.editorsShown, 0);
    QCOMPARE(f.dialogs.asked.size(), 1);
    // The writer learns which character is damaged and that nothing was lost.
    QVERIFY2(f.dialogs.asked[0].startsWith("error: ") && f.dialogs.asked[0].contains("\"Bob\"") &&
                 f.dialogs.asked[0].contains("\"abc\"") && f.dialogs.asked[0].contains("Nothing was changed"),
             qPrintable(f.dialogs.asked[0]));
    QCOMPARE(SerializeXml(*f.doc().record(u"Char1")), before);
}

void TestCharactersPage::recordWithoutAttributeElementsOpensEmpty() {
    Fixture f;
    f.doc() = DocumentFromXml("<TamselDUZU><Char4><Tags/><Goals/><Biography/><Personality/><Notes/><Media/>"
                              "</Char4></TamselDUZU>");
    f.doc().HighCharacter = 4;
    f.page.LoadCharacterRows();
    // With no Names child, the full-name cell is an empty first and last name joined by a space.
    QCOMPARE(rowTexts(f.row(0)), (QStringList{"", " ", "", "", "", "0", "0", "0", "0"}));
    f.edit = [](TfrmChar& e) {
        QVERIFY(e.txtShortname->text().isEmpty() && e.txtOrigins->text().isEmpty());
        // Combos whose element is missing show empty text rather than their defaults, and
        // accepting writes the new short name with no error.
        QVERIFY(e.cboMaritalStatus->currentText().isEmpty() && e.cboEyewear->currentText().isEmpty());
        e.txtShortname->setText("Zed");
    };
    f.select(0);
    f.page.lvCharsDblClick();
    QVERIFY(f.dialogs.asked.isEmpty());
    QCOMPARE(CharacterRecord::fromElement(*f.doc().record(u"Char4")).shortName, QString("Zed"));
}

void TestCharactersPage::missingRecordIsReported() {
    Fixture f;
    f.add("Ann");
    // The record is removed behind the page's back, so the double-click finds no record and shows
    // a message instead of the editor.
    f.doc().removeRecord(u"Char1");
    f.select(0);
    f.page.lvCharsDblClick();
    QCOMPARE(f.editorsShown, 1); // the add only
    QCOMPARE(f.dialogs.asked, QStringList{"message: Error finding Character"});
    // Delete still removes the row.
    f.page.btnDelCharClick();
    QCOMPARE(f.page.lvChars->topLevelItemCount(), 0);
}

// Deleting a character removes its record and row only; a scene that names it as character and
// viewpoint keeps its bytes.
void TestCharactersPage::deleteRemovesRecordAndRowOnly() {
    Fixture f;
    f.add("Ann");
    f.add("Bob");
    SceneRecord scene;
    scene.chars = {"Ann"};
    scene.viewPoint = "Ann";
    f.doc().putRecord(scene.toElement(1));
    const QByteArray sceneBefore = SerializeXml(*f.doc().record(u"Scene1"));
    f.select(0);
    f.page.btnDelCharClick();
    QVERIFY(!f.doc().record(u"Char1") && f.doc().record(u"Char2"));
    QCOMPARE(f.page.shortNames(), QStringList{"Bob"});
    QCOMPARE(SerializeXml(*f.doc().record(u"Scene1")), sceneBefore);
    // With nothing selected nothing happens.
    f.page.lvChars->clearSelection();
    f.page.btnDelCharClick();
    QCOMPARE(f.page.lvChars->topLevelItemCount(), 1);
}

void TestCharactersPage::usageRefresh() {
    Fixture f;
    f.add("Ann");
    f.add("Bob");
    f.add("Cy");
    SceneRecord one;
    one.viewPoint = "Ann";
    one.chars = {"Ann", "Bob"};
    one.wordCount = 12345;
    f.doc().putRecord(one.toElement(1));
    SceneRecord two;
    two.chars = {"Bob"};
    two.wordCount = 1000;
    f.doc().putRecord(two.toElement(2));
    f.session.setTreeSource([] {
        // Entries are (caption, level, id, …) with S1 and S2 at level 2 for scene records 1 and 2.
        return QList<TreeNodeRecord>{{"P", 0, 5}, {"C", 1, 6, 0, 5}, {"S1", 2, 1, 3, 6}, {"S2", 2, 2, 3, 6}};
    });
    f.row(2)->setText(TCharactersPage::UsedIn, "9"); // stale figures are replaced
    f.page.RefreshCharacterUsage();
    // Ann is only the viewpoint of scene 1 (12,345 words). Bob is in both scenes, 12,345 + 1,000 =
    // 13,345, and word figures show a thousands separator.
    QCOMPARE(rowTexts(f.row(0)).mid(5), (QStringList{"0", "0", "1", "12,345"}));
    QCOMPARE(rowTexts(f.row(1)).mid(5), (QStringList{"2", "13,345", "0", "0"}));
    QCOMPARE(rowTexts(f.row(2)).mid(5), (QStringList{"0", "0", "0", "0"}));
    // There is one bar per character. Ann's bar is 1 and Bob's is 2, the number of scenes each
    // appears in, viewpoint included.
    const QList<BarChart::Bar>& bars = f.page.bcCharUse->bars();
    QCOMPARE(bars.size(), 3);
    QCOMPARE(bars[0].label, QString("Ann"));
    QCOMPARE(bars[0].value, 1);
    QCOMPARE(bars[1].value, 2);
    QCOMPARE(bars[1].colour, QColor(0, 0, 255));
    // Running it again gives the same chart, not twice the bars.
    f.page.RefreshCharacterUsage();
    QCOMPARE(f.page.bcCharUse->bars().size(), 3);
}

void TestCharactersPage::rowsAtProjectLoad() {
    Fixture f;
    f.add("Ann", "Ann", "Lee");
    f.add("Bob");
    f.add("Cy");
    f.select(1);
    // Bob (number 2) is deleted before saving, so the reload shows Cy still numbered 3 rather than
    // renumbered.
    f.page.btnDelCharClick();
    const QString path = f.profile.file("cast.taDOC");
    f.session.save(path);
    // The save must have finished before the same path is loaded again.
    f.session.waitForSaves();
    f.session.load(path); // the page fills itself from the session's signals
    QCOMPARE(f.page.shortNames(), (QStringList{"Ann", "Cy"}));
    QCOMPARE(bible::RowNumber(f.row(1)), 3);
    QCOMPARE(f.cell(0, TCharactersPage::FullName), QString("Ann Lee"));
    QCOMPARE(f.doc().HighCharacter, 3);
}

void TestCharactersPage::mediaArea() {
    Fixture f;
    const QString a = writePicture(f.profile, "a.png", Qt::red);
    const QString b = writePicture(f.profile, "b.png", Qt::blue);
    TfrmChar e(f.services());
    // Nothing to act on: no error, nothing opened.
    e.SpeedButton6Click();
    e.btnClearFileClick();
    e.btnOpenMediaClick();
    QVERIFY(f.opened.isEmpty());
    // ScriptedDialogs answers the next file dialog with these paths. The editor sorts them, lists
    // a once and drops the missing file, leaving a then b.
    f.dialogs.answers.enqueue(QStringList{b, a, a, f.profile.file("missing.png")});
    e.btnLoadFileClick();
    QCOMPARE(e.lbMedia->count(), 2); // sorted, once each, existing files only
    QCOMPARE(e.lbMedia->item(0)->text(), a);
    QCOMPARE(e.shownPicture().toImage().pixelColor(0, 0), QColor(Qt::red));
    // SpeedButton6 steps forward and wraps from the last entry to the first; SpeedButton1 steps
    // back and wraps from the first to the last.
    e.SpeedButton6Click();
    QCOMPARE(e.MediaIndex, 1);
    QCOMPARE(e.shownPicture().toImage().pixelColor(0, 0), QColor(Qt::blue));
    e.SpeedButton6Click();
    QCOMPARE(e.MediaIndex, 0);
    e.SpeedButton1Click();
    QCOMPARE(e.MediaIndex, 1);
    e.btnOpenMediaClick();
    // The current entry, b, is handed out as a local-file URL.
    QCOMPARE(f.opened, QList<QUrl>{QUrl::fromLocalFile(b)});
    // A launcher named in the list (a project from elsewhere) is not handed to the desktop.
    const QString launcher = f.profile.file("a.desktop");
    {
        QFile file(launcher);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nExec=true\n");
    }
    TfrmChar other(f.services());
    other.lbMedia->addItem(launcher);
    // A .desktop file is refused and reported with its path, so the opened list keeps one entry.
    other.btnOpenMediaClick();
    QCOMPARE(f.opened.size(), 1);
    QVERIFY2(f.dialogs.asked.last().contains(launcher), qPrintable(f.dialogs.asked.last()));
    // Adding a file already listed keeps one entry.
    f.dialogs.answers.enqueue(QStringList{a});
    e.btnLoadFileClick();
    QCOMPARE(e.lbMedia->count(), 2);
    // Unchecking "Resize" shows the picture at its own size.
    e.chkResizeChar->setChecked(false);
    QCOMPARE(e.imgPicture->pixmap().size(), QSize(40, 30));
    // Each click removes one entry. After two, the list is empty, the picture is blank and the
    // record stores no media.
    e.btnClearFileClick();
    e.btnClearFileClick();
    QCOMPARE(e.lbMedia->count(), 0);
    QVERIFY(e.imgPicture->pixmap().isNull());
    QVERIFY(e.toRecord().media.isEmpty());
}

void TestCharactersPage::vanishedMediaArePrunedWhenShown() {
    Fixture f;
    const QString kept = writePicture(f.profile, "kept.png", Qt::green);
    f.add("Ann");
    CharacterRecord r = CharacterRecord::fromElement(*f.doc().record(u"Char1"));
    r.media = {kept, f.profile.file("gone.png")};
    f.doc().putRecord(r.toElement(1));
    f.edit = [&](TfrmChar& e) {
        e.show();
        // Showing the editor drops gone.png because its file does not exist. Accepting after a
        // change then saves only the file that is still there.
        QCOMPARE(e.lbMedia->count(), 1);
        QCOMPARE(e.shownPicture().toImage().pixelColor(0, 0), QColor(Qt::green));
        e.txtNicknames->setText("Nan");
    };
    f.select(0);
    f.page.lvCharsDblClick();
    QCOMPARE(CharacterRecord::fromElement(*f.doc().record(u"Char1")).media, QStringList{kept});
}

void TestCharactersPage::actorLookupAndHelp() {
    Fixture f;
    TfrmChar e(f.services());
    e.txtActor->setText("Cate Blanchett & Co");
    e.btnGoogleIt->click();
    QCOMPARE(f.opened.size(), 1);
    // The actor's name goes into the q parameter, with spaces as '+' and '&' as %26.
    QCOMPARE(f.opened[0].toString(QUrl::FullyEncoded),
             QString("https://www.google.com/search?q=Cate+Blanchett+%26+Co"));
    // Clicking Image1 passes the help text to showHelp; the text is compared as stored.
    e.Image1->click();
    QCOMPARE(f.help.size(), 1);
    QVERIFY(
        f.help[0].startsWith("I use this for visualisation of characters, it helps me to set a firm image in "
                             "my mind.\n\rIt could also be used when writing certain types of fiction.  Or"));
    QVERIFY(f.help[0].endsWith("your actors/ress"));
}

void TestCharactersPage::generateFillsTheFields() {
    Fixture f;
    const NameLists lists = NameLists::fromFolder(kData + QStringLiteral("/names"));
    QStringList female, male;
    for (const QString& entry : lists.female)
        female << FirstField(entry);
    for (const QString& entry : lists.male)
        male << FirstField(entry);
    TfrmChar e(f.services());
    e.txtNicknames->setText("kept");
    // Index 3 on the gender radio draws female names and 0 draws male ones. Generating copies the
    // first name into the short name, proper-cases the surname and leaves the nicknames box alone.
    for (int gender : {3, 0}) {
        e.rdoCharGender->setItemIndex(gender);
        e.BitBtn5->click();
        const QStringList& given = gender == 0 ? male : female;
        QVERIFY(given.contains(e.txtFirstName->text()) && given.contains(e.txtMiddleName->text()));
        QCOMPARE(e.txtShortname->text(), e.txtFirstName->text());
        const QString last = e.txtLastName->text();
        QCOMPARE(last, ProperCase(last));
        QVERIFY(e.seAge->value() >= 25 && e.seAge->value() <= 49);
        QVERIFY(kEyeColours.contains(e.txtEyeColor->text()) && kHairColours.contains(e.txtHairColor->text()));
        QVERIFY(kMaritalStatuses.contains(e.cboMaritalStatus->currentText()));
    }
    QCOMPARE(e.txtNicknames->text(), QString("kept"));
    QVERIFY(f.dialogs.asked.isEmpty());

    // Without the lists: an error, and the fields stay as they were.
    CharEditorServices broken = f.services();
    // With the lists unreadable, generating reports one error and leaves the name boxes empty.
    broken.nameLists = [] { return NameLists::fromFolder(QStringLiteral("/nonexistent")); };
    TfrmChar without(broken);
    without.BitBtn5->click();
    QCOMPARE(f.dialogs.asked.size(), 1);
    QVERIFY(f.dialogs.asked[0].startsWith("error: "));
    QVERIFY(without.txtFirstName->text().isEmpty());
}

void TestCharactersPage::numerologyReportInTheEditor() {
    Fixture f;
    TfrmChar e(f.services());
    e.txtFirstName->setText("Ann");
    e.txtMiddleName->setText("May");
    e.txtLastName->setText("Lee");
    e.BitBtn3->click();
    // BitBtn3 switches the notebook to page 1 and fills memNum with the report; BitBtn4 switches
    // back to page 0.
    QCOMPARE(e.nbChar->currentIndex(), 1);
    const std::optional<NumerologyTable> table = NumerologyTable::read(kData + "/Numerology.ini");
    QVERIFY(table);
    const QStringList lines = e.memNum->toPlainText().split(u'\n');
    QCOMPARE(lines.size(), 17);
    QCOMPARE(lines[3], QString("First Name (Ann)"));
    QCOMPARE(lines[4], NumerologyMeaning("Ann", *table));
    // The heading lists all three names, but the value is the meaning of the first and last names
    // only, as in the rules test.
    QCOMPARE(lines[15], QString("Whole Name (Ann May Lee)"));
    QCOMPARE(lines[16], NumerologyMeaning("Ann Lee", *table));
    QVERIFY(lines[16] != NumerologyMeaning("Ann May Lee", *table));
    e.BitBtn4->click();
    QCOMPARE(e.nbChar->currentIndex(), 0);
}

void TestCharactersPage::numerologyWithoutTheFile() {
    Fixture f;
    CharEditorServices s = f.services();
    s.numerologyFile = f.profile.file("Numerology.ini");
    TfrmChar e(s);
    e.txtFirstName->setText("Ann");
    e.txtLastName->setText("Lee");
    e.BitBtn3->click();
    // A missing numerology file gives one "ERROR" message. The report is still written, with empty
    // values for the given names and "Blank" for the empty middle name.
    QCOMPARE(f.dialogs.asked, QStringList{"message: ERROR"});
    const QStringList lines = e.memNum->toPlainText().split(u'\n');
    QCOMPARE(lines[4], QString());
    QCOMPARE(lines[8], QString("Blank"));
    QCOMPARE(lines[16], QString());
}

void TestCharactersPage::tagButtonEditsTheTags() {
    Fixture f;
    CharEditorServices s = f.services();
    s.runTagEditor = [](TfrmTagEditor& editor) {
        // The tag editor receives the box's text split into its bracketed tags. Adding "b" and
        // closing with BitBtn1Click writes "[a],[b]" back to the box and to the record.
        QCOMPARE(editor.tags(), QStringList{"[a]"});
        editor.txtTag->setText("b");
        editor.ToolButton1Click();
        editor.BitBtn1Click();
    };
    TfrmChar e(s);
    e.txtCharTags->setText("[a]");
    e.txtCharTagsButton->click();
    QCOMPARE(e.txtCharTags->text(), QString("[a],[b]"));
    QCOMPARE(e.toRecord().tags, QString("[a],[b]"));
}

QTEST_MAIN(TestCharactersPage)
#include "tst_characters_page.moc"
