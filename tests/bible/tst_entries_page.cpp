/*
 * Tests the locations and items entry pages over one project session. Each page's modal editor is
 * replaced by a scripted hook that fills in fields and then accepts or rejects. Fixture builds
 * both pages and that hook, plus helpers to add, select and list rows and to save and reload the
 * document. Each slot builds its own Fixture, so no state carries from one slot to the next.
 */
#include "bible/BibleWidgets.h"
#include "bible/EntriesPage.h"
#include "core/TextUtils.h"
#include "platform/CommandRegistry.h"
#include "session/ProjectSession.h"
#include "support/TestSupport.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QtTest>

using namespace tamsel;
using namespace tamsel::test;

namespace {

// Mixes characters that XML and URL encoding escape (ampersand, quotes, percent, plus, angle
// brackets, apostrophe) with a non-ASCII letter.
const QString kAwkward = QStringLiteral("Tom & \"Jerry\" 100% + <Gaël's>");

// Both sections over one session; the editor is driven by `edit`.
struct Fixture {
    TestClock clock;
    ProjectSession session{QStringLiteral("writer"), clock};
    // The pages are declared after the window they are parented to, so they are destroyed first
    // and leave its child list, and the window has nothing left to delete twice.
    QWidget window;
    CommandRegistry commands{&window};
    TBibleEntriesPage locations{TBibleEntriesPage::locations(), session, commands, QIcon(), &window};
    TBibleEntriesPage items{TBibleEntriesPage::items(), session, commands, QIcon(), &window};
    ScriptedDialogs dialogs;
    TempProfile profile;
    std::function<void(TBibleEntryDialog&)> edit = [](TBibleEntryDialog&) {};
    bool ok = true;
    QStringList titles;

    Fixture() {
        for (TBibleEntriesPage* page : {&locations, &items})
            page->runEditor = [this](TBibleEntryDialog& editor) {
                titles << editor.windowTitle();
                edit(editor);
                return ok ? QDialog::Accepted : QDialog::Rejected;
            };
    }
    ProjectDocument& doc() { return session.document(); }
    void add(TBibleEntriesPage& page, const QString& name) {
        edit = [name](TBibleEntryDialog& e) { e.txtName->setText(name); };
        page.addClick();
    }
    void select(TBibleEntriesPage& page, int row) {
        page.list->clearSelection();
        page.list->topLevelItem(row)->setSelected(true);
    }
    QStringList names(const TBibleEntriesPage& page) const {
        QStringList out;
        for (int i = 0; i < page.list->topLevelItemCount(); ++i)
            out << page.list->topLevelItem(i)->text(0);
        return out;
    }
    void saveAndReload() {
        const QString path = profile.file("bible.taDOC");
        session.save(path);
        // Loads only after pending saves have finished, so the load reads the complete file.
        session.waitForSaves();
        session.load(path);
    }
};

} // namespace

class TestEntriesPage : public QObject {
    Q_OBJECT
  private slots:
    void numbersPerKind();
    void cancelAddsNothing();
    void editTwiceKeepsOneRecord();
    void untouchedEditKeepsTheRecord();
    void deleteSurvivesReload();
    void awkwardNamesSurviveSaveAndLoad();
    void missingRecordIsIgnored();
};

void TestEntriesPage::numbersPerKind() {
    Fixture f;
    f.add(f.locations, "Harbour");
    f.add(f.locations, "Lighthouse");
    f.add(f.items, "Brass key");
    // Each kind numbers its records separately: two locations become Locations1 and Locations2,
    // the item becomes Items1, and HighLocation and HighItem hold the highest number issued.
    QVERIFY(f.doc().record(u"Locations1") && f.doc().record(u"Locations2") && f.doc().record(u"Items1"));
    QCOMPARE(f.doc().HighLocation, 2);
    QCOMPARE(f.doc().HighItem, 1);
    QCOMPARE(f.names(f.locations), (QStringList{"Harbour", "Lighthouse"}));
    QCOMPARE(bible::RowNumber(f.locations.list->topLevelItem(1)), 2);
    // One title per editor run, in order: two location adds, then one item add.
    QCOMPARE(f.titles, (QStringList{"Location Editor", "Location Editor", "Items"}));
    QCOMPARE(f.locations.list->headerItem()->text(1), QString("Used In"));
}

void TestEntriesPage::cancelAddsNothing() {
    Fixture f;
    f.ok = false;
    const qsizetype records = f.doc().recordCount();
    // A rejected editor leaves no row, does not advance HighItem and adds no record.
    f.add(f.items, "Sword");
    QCOMPARE(f.items.list->topLevelItemCount(), 0);
    QCOMPARE(f.doc().HighItem, 0);
    QCOMPARE(f.doc().recordCount(), records);
}

void TestEntriesPage::editTwiceKeepsOneRecord() {
    Fixture f;
    f.add(f.locations, "Harbour");
    f.add(f.locations, "Mill");
    // Position among the root's children, used to show that editing replaces the record in place
    // rather than appending a new one.
    const qsizetype position = f.doc().ProjectRoot().indexOf(f.doc().record(u"Locations1"));
    for (const QString& name : {QStringLiteral("Old Harbour"), QStringLiteral("New Harbour")}) {
        f.edit = [name](TBibleEntryDialog& e) {
            e.txtName->setText(name);
            e.txtTags->setText("[sea]");
            e.memNotes->setPlainText("smells of tar\nnoisy");
        };
        // Reselects row 0 before each edit because the page edits the selected row.
        f.select(f.locations, 0);
        f.locations.editClick();
    }
    QCOMPARE(f.doc().ProjectRoot().indexOf(f.doc().record(u"Locations1")), position);
    QCOMPARE(f.doc().HighLocation, 2);
    const LocationRecord stored = LocationRecord::fromElement(*f.doc().record(u"Locations1"));
    QCOMPARE(stored.name, QString("New Harbour"));
    QCOMPARE(stored.tags, QString("[sea]"));
    QCOMPARE(stored.notes, (QStringList{"smells of tar", "noisy"}));
    QCOMPARE(f.names(f.locations), (QStringList{"New Harbour", "Mill"}));
    // Counts children named Locations1 to show that the second edit left no duplicate.
    qsizetype named = 0;
    for (const auto& child : f.doc().ProjectRoot().children())
        named += child->name() == "Locations1";
    QCOMPARE(named, 1);
}

void TestEntriesPage::untouchedEditKeepsTheRecord() {
    Fixture f;
    // By hand: "%20" for a blank, no "Tags", media the editor shows but never changes.
    f.doc() = DocumentFromXml("<TamselDUZU><Items3><Name Name=\"Old%20map\"/><Notes>YQ==</Notes>"
                              "<Media>L3BpY3MvbWFwLnBuZw0K</Media></Items3></TamselDUZU>");
    // The counter is set directly next to the raw XML, and LoadEntryRows rebuilds the rows from
    // the replaced document.
    f.doc().HighItem = 3;
    f.items.LoadEntryRows();
    // The stored name is URL-decoded for display, so %20 shows as a blank.
    QCOMPARE(f.names(f.items), QStringList{"Old map"});
    // A byte snapshot of the record, used to show that an accepted but unchanged edit writes
    // nothing, not even an empty Tags element.
    const QByteArray before = SerializeXml(*f.doc().record(u"Items3"));
    QString media;
    f.edit = [&](TBibleEntryDialog& e) { media = e.lbMedia->item(0)->text(); };
    f.select(f.items, 0);
    f.items.editClick();
    QCOMPARE(media, QString("/pics/map.png"));
    QCOMPARE(SerializeXml(*f.doc().record(u"Items3")), before);
    // A change rewrites it, media list included as it was.
    f.edit = [](TBibleEntryDialog& e) { e.txtAlternates->setText("chart"); };
    // No reselect here: the row chosen before the first edit is still selected.
    f.items.editClick();
    const ItemRecord changed = ItemRecord::fromElement(*f.doc().record(u"Items3"));
    // Media the editor never changes is written back as read, and the name and notes survive the
    // rewrite.
    QCOMPARE(changed.media, QStringList{"/pics/map.png"});
    QCOMPARE(changed.name, QString("Old map"));
    QCOMPARE(changed.notes, QStringList{"a"});
}

void TestEntriesPage::deleteSurvivesReload() {
    Fixture f;
    f.add(f.items, "Sword");
    f.add(f.items, "Shield");
    f.select(f.items, 0);
    f.items.deleteClick();
    QVERIFY(!f.doc().record(u"Items1"));
    f.saveAndReload();
    QCOMPARE(f.names(f.items), QStringList{"Shield"});
    QVERIFY(!f.doc().record(u"Items1"));
    // The number is not given out again.
    f.add(f.items, "Bow");
    // After reload the new item becomes Items3, so number 1 is not handed out again.
    QVERIFY(f.doc().record(u"Items3"));
}

void TestEntriesPage::awkwardNamesSurviveSaveAndLoad() {
    Fixture f;
    f.edit = [](TBibleEntryDialog& e) {
        e.txtName->setText(kAwkward);
        e.txtAlternates->setText(kAwkward + ";x");
    };
    f.locations.addClick();
    f.saveAndReload();
    QCOMPARE(f.names(f.locations), QStringList{kAwkward});
    QCOMPARE(LocationRecord::fromElement(*f.doc().record(u"Locations1")).alternates, kAwkward + ";x");
}

void TestEntriesPage::missingRecordIsIgnored() {
    Fixture f;
    f.add(f.locations, "Harbour");
    f.doc().removeRecord(u"Locations1");
    f.select(f.locations, 0);
    // Drops the title from the add, so any title now would come from this edit.
    f.titles.clear();
    f.locations.editClick();
    QVERIFY(f.titles.isEmpty() && f.dialogs.asked.isEmpty());
    // Delete still removes the row whose record is gone.
    f.locations.deleteClick();
    QCOMPARE(f.locations.list->topLevelItemCount(), 0);
}

QTEST_MAIN(TestEntriesPage)
#include "tst_entries_page.moc"
