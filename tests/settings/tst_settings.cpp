// The global settings window: navigation, the global-variable scratch list, the presets, and
// that the main window opens it (and the Internet Assets window).

#include "app/uMain.h"
#include "platform/CommandRegistry.h"
#include "settings/uSettings.h"
#include "support/TestSupport.h"
#include "updates/UpdatesPage.h"
#include "updates/uNetAssets.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace tamsel;
using namespace tamsel::test;

namespace {
// Follows a slash-separated path of item texts such as "Editor/Styles": the first part is matched
// exactly among top-level items, each later part among the children of the item found so far,
// first match wins, and any part not found gives nullptr.
QTreeWidgetItem* node(QTreeWidget* tree, const QString& path) {
    const QStringList parts = path.split('/');
    const QList<QTreeWidgetItem*> top = tree->findItems(parts.first(), Qt::MatchExactly);
    if (top.isEmpty()) return nullptr;
    QTreeWidgetItem* item = top.first();
    for (const QString& part : parts.mid(1)) {
        QTreeWidgetItem* child = nullptr;
        for (int i = 0; i < item->childCount() && !child; ++i)
            if (item->child(i)->text(0) == part) child = item->child(i);
        if (!child) return nullptr;
        item = child;
    }
    return item;
}

// Reads the title label of whichever page the stack shows, so the test checks what the user sees
// and not just the index.
QString shownTitle(const TfrmSettings& dialog) {
    return dialog.nbOptions->currentWidget()->findChild<QLabel*>("lblPageTitle")->text();
}

// One "name=value" line per top-level row, from columns 0 and 1, in list order.
QStringList rows(const QTreeWidget* list) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(0) + "=" + list->topLevelItem(i)->text(1);
    return out;
}

QStringList texts(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Link opener for dialogs whose links the test does not follow; it opens nothing and reports
// success.
bool noUrl(const QUrl&) {
    return true;
}
} // namespace

class TestSettings : public QObject {
    Q_OBJECT
  private slots:
    void navigation_data();
    void navigation();
    void globalVariableList();
    void reopeningShowsPresetsAndNoVariables();
    void mainWindowOpensSettingsAndAssets();
};

// Pairs a tree path with the page index and title it must show; page order is not tree order, for
// example Editor shows 2 while its child Boiler Plates shows 3 and Styles 4, and the last row
// reaches page 15 of 16.
void TestSettings::navigation_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("title");
    QTest::newRow("first") << "General Settings" << 0 << "General Settings";
    QTest::newRow("variables") << "Global Variables" << 1 << "Global Variables";
    QTest::newRow("editor node") << "Editor" << 2 << "Editor General Options";
    QTest::newRow("editor child") << "Editor/Styles" << 4 << "Editor Styles";
    QTest::newRow("boiler plates") << "Editor/Boiler Plates" << 3 << "Editor Boiler Plates";
    QTest::newRow("internet") << "Internet" << 6 << "Internet Options";
    QTest::newRow("tools") << "Tools" << 7 << "External Tools Options";
    QTest::newRow("markets") << "Markets" << 13 << "Submission Markets";
    QTest::newRow("last") << "Editors Editor" << 15 << "Editors (This is global)";
}

void TestSettings::navigation() {
    QFETCH(QString, path);
    QFETCH(int, page);
    QFETCH(QString, title);
    TfrmSettings dialog("/profile/Templates/", noUrl);
    QCOMPARE(dialog.nbOptions->count(), 16);
    // Start elsewhere, so a node that shows the first page is seen to do so.
    dialog.nbOptions->setCurrentIndex(9);
    QTreeWidgetItem* item = node(dialog.tvSettings, path);
    QVERIFY(item);
    dialog.tvSettings->setCurrentItem(item);
    QCOMPARE(dialog.nbOptions->currentIndex(), page);
    QCOMPARE(shownTitle(dialog), title);

    // With the selection cleared, calling the click handler directly must fall back to page 0.
    dialog.tvSettings->clearSelection();
    dialog.tvSettingsClick();
    QCOMPARE(dialog.nbOptions->currentIndex(), 0);
}

void TestSettings::globalVariableList() {
    // ScriptedDialogs records each message the dialog asks to show in asked, so no message window
    // appears.
    ScriptedDialogs dialogs;
    TfrmSettings dialog("/profile/Templates/", noUrl);
    auto add = [&](const QString& name, const QString& value) {
        dialog.txtVarName->setText(name);
        dialog.txtVarValue->setText(value);
        dialog.ToolButton31->click();
    };

    // An empty name is refused with a message, and neither field is cleared.
    add("", "orphan value");
    QCOMPARE(dialogs.asked, QStringList{"message: Must at least have variable name"});
    QCOMPARE(dialog.lvGlobalVar->topLevelItemCount(), 0);
    QCOMPARE(dialog.txtVarValue->text(), QStringLiteral("orphan value")); // nothing changed

    add("Hero", "Mara");
    add("City", "Ostrava");
    QCOMPARE(rows(dialog.lvGlobalVar), (QStringList{"Hero=Mara", "City=Ostrava"}));
    // A successful add empties both fields for the next entry.
    QVERIFY(dialog.txtVarName->text().isEmpty() && dialog.txtVarValue->text().isEmpty());

    // Clicking a row loads it; add then changes that row instead of appending.
    dialog.show();
    dialog.tvSettings->setCurrentItem(dialog.tvSettings->topLevelItem(1));
    QTreeWidgetItem* hero = dialog.lvGlobalVar->topLevelItem(0);
    const QRect heroRect = dialog.lvGlobalVar->visualItemRect(hero);
    QTest::mouseClick(dialog.lvGlobalVar->viewport(), Qt::LeftButton, {}, heroRect.center());
    QCOMPARE(dialog.txtVarName->text(), QStringLiteral("Hero"));
    QCOMPARE(dialog.txtVarValue->text(), QStringLiteral("Mara"));
    dialog.txtVarValue->setText("Mara Vesely");
    dialog.ToolButton31->click();
    QCOMPARE(rows(dialog.lvGlobalVar), (QStringList{"Hero=Mara Vesely", "City=Ostrava"}));
    // The row changed in place is the same item object and now carries an icon.
    QVERIFY(!hero->icon(0).isNull());

    // The load button does what the click does.
    dialog.lvGlobalVar->setCurrentItem(dialog.lvGlobalVar->topLevelItem(1));
    // With City current, ToolButton34 loads that row into the fields just as clicking it would.
    dialog.ToolButton34->click();
    QCOMPARE(dialog.txtVarName->text(), QStringLiteral("City"));

    // City is still current, so ToolButton32 removes it.
    dialog.ToolButton32->click();
    QCOMPARE(rows(dialog.lvGlobalVar), QStringList{"Hero=Mara Vesely"});
    dialog.lvGlobalVar->clearSelection();
    dialog.ToolButton32->click(); // nothing selected: nothing removed
    QCOMPARE(dialog.lvGlobalVar->topLevelItemCount(), 1);
    // Only the empty-name message was ever shown; removing with nothing selected says nothing.
    QCOMPARE(dialogs.asked.size(), 1);
}

void TestSettings::reopeningShowsPresetsAndNoVariables() {
    // Two rounds, each with a fresh dialog closed once by OK and once by Cancel; both must start
    // from the same presets and no variables, so nothing entered or removed in a round outlives
    // its window.
    for (int round = 0; round < 2; ++round) {
        QUrl opened;
        TfrmSettings dialog("/profile/Templates/", [&](const QUrl& u) {
            opened = u;
            return true;
        });
        auto* warnings = Child<QListWidget>(dialog, "lbWarnings");
        auto* categories = Child<QListWidget>(dialog, "lbCategories");
        auto* ratings = Child<QListWidget>(dialog, "lbRatings");
        QCOMPARE(dialog.lvGlobalVar->topLevelItemCount(), 0);
        QCOMPARE(warnings->count(), 6);
        QCOMPARE(categories->count(), 22);
        QCOMPARE(texts(categories).first(), QStringLiteral("Action"));
        QCOMPARE(texts(categories).last(), QStringLiteral("Paraody"));
        QCOMPARE(texts(ratings), (QStringList{"K (Kids)", "K+ (Older Children)", "T (Teen)", "M (Mature)",
                                              "MA (Mature Adults)"}));
        QCOMPARE(Child<QListWidget>(dialog, "lbTags")->count(), 0);
        QCOMPARE(Child<QLineEdit>(dialog, "txtTemplatePath")->text(), QStringLiteral("/profile/Templates/"));
        QVERIFY(dialog.btnApply->isDefault());

        // Emitting the label's link signal with its own text hands the link to the opener, which
        // records it so its scheme can be checked.
        emit dialog.Label27->linkActivated(dialog.Label27->text());
        QCOMPARE(opened.scheme(), QStringLiteral("https"));

        // Whatever is entered goes with the window, whichever button closes it.
        dialog.txtVarName->setText("Hero");
        dialog.ToolButton31->click();
        delete warnings->takeItem(0);
        dialog.show();
        (round == 0 ? dialog.btnOK : dialog.btnCancel)->click();
        QCOMPARE(dialog.result(), round == 0 ? QDialog::Accepted : QDialog::Rejected);
    }
}

void TestSettings::mainWindowOpensSettingsAndAssets() {
    TempProfile profile;
    // Any message box the main window would show is collected here; none is expected.
    ScriptedDialogs dialogs;
    TfrmMain window({});
    QStringList seen;
    // Each modal window says what it is and closes itself.
    auto closeNextModal = [&] {
        // The zero timer is armed before the click and fires inside the modal dialog's own event
        // loop, since click does not return until that dialog closes; it records the title and
        // rejects the dialog so the test goes on.
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            seen << modal->windowTitle();
            static_cast<QDialog*>(modal)->reject();
        });
    };
    auto* imgSettings = Child<QToolButton>(window, "imgSettings");
    QVERIFY(imgSettings->isEnabled());
    // Armed once for the Settings window and once more for the Internet Assets window opened next.
    closeNextModal();
    imgSettings->click();
    closeNextModal();
    // The Tools page's Internet button opens the Internet Assets; its menu ends with them.
    Child<QToolButton>(window, "btnInternet")->click();
    const QList<QAction*> internetMenu = Child<QToolButton>(window, "btnInternet")->menu()->actions();
    QCOMPARE(internetMenu.last()->text(), QStringLiteral("Internet Assets"));
    QVERIFY(internetMenu.at(internetMenu.size() - 2)->isSeparator());
    // About carries the vendor's Updates page, which says no server is set up.
    QString updatesText;
    // About gets its own handler: it presses BitBtn2 on the Updates page and keeps the page's text
    // before closing.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        seen << modal->windowTitle();
        if (auto* page = modal->findChild<UpdatesPage*>()) {
            page->BitBtn2->click();
            updatesText = page->memUpdates->toPlainText();
        }
        static_cast<QDialog*>(modal)->reject();
    });
    window.commands().action(u"actAbout")->trigger();
    // Three modal windows were seen, About last; its title is dropped so the other two can be
    // compared in order.
    QCOMPARE(seen.size(), 3);
    QVERIFY2(updatesText.startsWith(QStringLiteral("No update server")), qPrintable(updatesText));
    seen.removeLast();
    QCOMPARE(seen, (QStringList{"Tamsel DUZU Settings", "Internet Assets"}));
    // Once closed, the settings window is no longer a child of the main window.
    QCOMPARE(window.findChild<TfrmSettings*>(), nullptr); // freed when it closed
    QVERIFY(dialogs.asked.isEmpty());
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
