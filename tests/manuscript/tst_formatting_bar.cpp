// The formatting bar: its commands through the registered actions and their shortcuts, the
// value controls, the 100 ms refresh, the zoom menu and the Insert key.

#include "manuscript/FormattingBar.h"
#include "manuscript/NamedStyles.h"
#include "manuscript/uStyleEdit.h"
#include "platform/ColorButton.h"
#include "platform/CommandRegistry.h"
#include "platform/IniFile.h"
#include "platform/RichEdit.h"
#include "support/FakeWindow.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tamsel;
using namespace tamsel::test;

namespace {

// A window with one editor, the registry and both ribbon pages of the bar.
struct Bench {
    // Holds the settings file and everything else the bar writes to disk; it is removed when the
    // Bench is destroyed, so each test starts with no stored styles.
    QTemporaryDir dir;
    // The path the style tests read back with IniFile; stylesWithoutActiveEditorDoNothing checks
    // that this file is never created.
    QString settings = dir.filePath(QStringLiteral("TamselDUZU.settings"));
    TestClock clock;
    // Everything the bar reaches goes through these services: the command registry, the active
    // editor pointer and the zoom value and its history.
    FakeWindow services{clock, dir.path()};
    QWidget& window = services.window;
    RichEdit* editor;
    CommandRegistry& commands = services.commands();
    // A reference to the services' own pointer, so assigning b.active makes the editor the one the
    // bar formats; tests that never assign it run with no active editor.
    QTextEdit*& active = services.editor;
    // Collects every zoom the bar applies, in order; zoomMenuAndShortcuts compares the whole list.
    QList<int>& zooms = services.zooms;
    int& zoom = services.zoom;
    // Members are built in declaration order, so the bar must stay declared after services, which
    // it takes at construction.
    TFormattingBar bar{services};

    // Builds both ribbon pages, which is why each value control has a twin (cboFont and cboFont1,
    // cbBG and cbBG1 and so on).
    Bench() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(bar.buildEditorGroup(&window));
        layout->addWidget(bar.buildStyleGroup(&window));
        layout->addWidget(bar.buildFormatGroups(&window));
        editor = new RichEdit(&window);
        layout->addWidget(editor);
        // Two paragraphs in Arial; \fs counts half-points in RTF, so \fs24 gives the 12 pt that
        // the refresh and default-style tests expect.
        editor->loadStream(QByteArrayView("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Hello world\\par "
                                          "Second line\\par}"));
        window.resize(900, 500);
    }
    // Only the keyboard tests need this: key sequences reach the editor's shortcuts only once the
    // window is active and the editor has focus.
    void showAndFocus() {
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        editor->setFocus();
    }
    void selectAll() { editor->selectAll(); }
    QAction* act(const char* id) { return commands.action(QString::fromLatin1(id)); }
};

} // namespace

class TestFormattingBar : public QObject {
    Q_OBJECT
  private slots:
    void commandsWithoutActiveEditorDoNothing();
    void shortcutsToggleAndAlign_data();
    void shortcutsToggleAndAlign();
    void boldFollowsTheRefreshedCheckMark();
    void refreshShowsTheSelectionWithoutWritingBack();
    void controlsChangeTheSelection();
    void zoomMenuAndShortcuts();
    void insertKeyTogglesOverwrite();
    void styleFromAMissingSectionGivesTheDefaults();
    void styleIsStoredAndApplied();
    void duplicateAndEmptyNames();
    void stylesWithoutActiveEditorDoNothing();
};

// active is never assigned here, so every command and control must leave the document, the
// clipboard and the controls' own values alone.
void TestFormattingBar::commandsWithoutActiveEditorDoNothing() {
    Bench b;
    b.showAndFocus();
    b.selectAll();
    // A known clipboard text shows whether any copy or cut action wrote to it while triggered with
    // no editor.
    QApplication::clipboard()->setText(QStringLiteral("clip"));
    const QByteArray before = b.editor->saveStream();
    // Every registered action except the ones named actZoom is fired once.
    for (QAction* action : b.commands.actions())
        if (!action->objectName().startsWith(QLatin1String("actZoom"))) action->trigger();
    b.bar.cboFont1->setCurrentFont(QFont(QStringLiteral("Courier New")));
    b.bar.seFontSize->setValue(30);
    b.bar.cbBG1->setColor(Qt::yellow);
    b.bar.cbFore->setColor(Qt::red);
    b.bar.seLeftIndent->setValue(40);
    // The refresh slot is called directly instead of waiting for the 100 ms timer, so the test
    // needs no event loop.
    b.bar.tmrUpdateBtnTimer();
    QCOMPARE(b.editor->saveStream(), before);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("clip"));
    QCOMPARE(b.bar.seFontSize->value(), 30); // no editor, no refresh
}

void TestFormattingBar::shortcutsToggleAndAlign_data() {
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("action");
    // Each row carries its own check of the editor state, so one test body covers character
    // toggles and paragraph alignment alike.
    QTest::addColumn<std::function<bool(const RichEdit&)>>("isOn");
    using A = RichEdit::Alignment;
    // Builds a predicate per alignment value; the outer lambda captures the value so each row gets
    // its own copy.
    const auto aligned = [](A a) { return [a](const RichEdit& e) { return e.paragraphAlignment() == a; }; };
    QTest::newRow("Ctrl+B bold") << QKeySequence(QStringLiteral("Ctrl+B")) << "actBold"
                                 << std::function<bool(const RichEdit&)>(&RichEdit::selectionBold);
    QTest::newRow("Ctrl+I italic") << QKeySequence(QStringLiteral("Ctrl+I")) << "actItalic"
                                   << std::function<bool(const RichEdit&)>(&RichEdit::selectionItalic);
    QTest::newRow("Ctrl+U underline") << QKeySequence(QStringLiteral("Ctrl+U")) << "actUnderline"
                                      << std::function<bool(const RichEdit&)>(&RichEdit::selectionUnderline);
    // An empty key sequence marks an action with no shortcut; the test body then triggers the
    // action instead of typing.
    QTest::newRow("strike-out") << QKeySequence() << "actStrikeout"
                                << std::function<bool(const RichEdit&)>(&RichEdit::selectionStrikeOut);
    QTest::newRow("bullets") << QKeySequence() << "actBullets"
                             << std::function<bool(const RichEdit&)>(&RichEdit::paragraphBullets);
    QTest::newRow("Ctrl+E centre") << QKeySequence(QStringLiteral("Ctrl+E")) << "actAlignCenter"
                                   << std::function<bool(const RichEdit&)>(aligned(A::Center));
    QTest::newRow("Ctrl+R right") << QKeySequence(QStringLiteral("Ctrl+R")) << "actAlignRight"
                                  << std::function<bool(const RichEdit&)>(aligned(A::Right));
    QTest::newRow("Ctrl+J justify") << QKeySequence(QStringLiteral("Ctrl+J")) << "actAlignJustify"
                                    << std::function<bool(const RichEdit&)>(aligned(A::Justify));
}

void TestFormattingBar::shortcutsToggleAndAlign() {
    QFETCH(QKeySequence, key);
    QFETCH(QString, action);
    QFETCH(std::function<bool(const RichEdit&)>, isOn);
    Bench b;
    b.active = b.editor;
    b.showAndFocus();
    b.selectAll();
    // The loaded text is plain and left-aligned, so every row starts in the off state.
    QVERIFY(!isOn(*b.editor));
    // Checks the registered shortcut, including that rows with an empty key have none.
    QCOMPARE(b.commands.action(action)->shortcut(), key);
    const auto press = [&] {
        if (key.isEmpty())
            b.commands.action(action)->trigger();
        else
            QTest::keySequence(b.editor, key);
        // Refreshing after each press moves the check marks to the editor's state; toggles decide
        // from the check mark, so without it a second press would see a stale one.
        b.bar.tmrUpdateBtnTimer();
    };
    press();
    QVERIFY(isOn(*b.editor));
    QVERIFY(b.editor->textCursor().hasSelection()); // the selection stays for the next command
    // Alignment is not a toggle: Ctrl+L moves the paragraph back to left, and after the refresh
    // the check moves from this action to actAlignLeft.
    if (action.startsWith(QLatin1String("actAlign"))) {
        QVERIFY(b.commands.action(action)->isChecked());
        QTest::keySequence(b.editor, QKeySequence(QStringLiteral("Ctrl+L")));
        QCOMPARE(b.editor->paragraphAlignment(), RichEdit::Alignment::Left);
        b.bar.tmrUpdateBtnTimer();
        QVERIFY(!b.commands.action(action)->isChecked());
        QVERIFY(b.act("actAlignLeft")->isChecked());
    } else {
        // The second press of a character or bullet toggle turns it off again.
        press();
        QVERIFY(!isOn(*b.editor));
    }
}

void TestFormattingBar::boldFollowsTheRefreshedCheckMark() {
    Bench b;
    b.active = b.editor;
    b.selectAll();
    // Bold is set on the editor directly, so the bar's check mark still shows it off until the
    // refresh below.
    b.editor->setSelectionBold(true);
    b.bar.tmrUpdateBtnTimer(); // the check mark learns that the selection is bold
    b.act("actBold")->trigger();
    QVERIFY(!b.editor->selectionBold());
    // Italic and the others stay as they are.
    b.editor->setSelectionItalic(true);
    // No refresh since the last trigger: the toggle works from the check state the previous
    // trigger left, so bold comes back on while italic, set directly, is untouched.
    b.act("actBold")->trigger();
    QVERIFY(b.editor->selectionBold());
    QVERIFY(b.editor->selectionItalic());
}

void TestFormattingBar::refreshShowsTheSelectionWithoutWritingBack() {
    Bench b;
    b.active = b.editor;
    QTextCursor c = b.editor->textCursor();
    c.setPosition(0);
    c.setPosition(5, QTextCursor::KeepAnchor); // "Hello"
    b.editor->setTextCursor(c);
    // Takes the third entry of the bar's own font list, so the family is one the combo box can
    // show.
    const QString family = b.bar.cboFont->itemText(2); // an installed font
    b.editor->setSelectionFontName(family);
    b.editor->setSelectionFontSize(18);
    b.editor->setSelectionColor(QColor(200, 0, 0));
    b.editor->setSelectionBackColor(QColor(255, 255, 0));
    b.editor->setSelectionUnderline(true);
    b.editor->setParagraphAlignment(RichEdit::Alignment::Right);
    b.editor->setParagraphFirstIndent(-12);
    b.editor->setParagraphLeftIndent(36);
    b.editor->setParagraphRightIndent(24);
    // Snapshot to prove that the refresh, which sets every control, writes none of those values
    // back into the document.
    const QByteArray before = b.editor->saveStream();
    b.bar.tmrUpdateBtnTimer();
    // ApplyFormatChanges is set once the refresh has returned.
    QVERIFY(b.bar.ApplyFormatChanges);
    QCOMPARE(b.bar.cboFont->currentText(), family);
    QCOMPARE(b.bar.cboFont1->currentText(), family);
    QCOMPARE(b.bar.seFontSize->value(), 18);
    QCOMPARE(b.bar.seFontSize1->value(), 18);
    QCOMPARE(b.bar.cbFore->color(), QColor(200, 0, 0));
    QCOMPARE(b.bar.cbFore1->color(), QColor(200, 0, 0));
    QCOMPARE(b.bar.cbBG->color(), QColor(255, 255, 0));
    QCOMPARE(b.bar.cbBG1->color(), QColor(255, 255, 0));
    QVERIFY(b.act("actUnderline")->isChecked() && !b.act("actBold")->isChecked());
    QVERIFY(b.act("actAlignRight")->isChecked() && !b.act("actAlignLeft")->isChecked());
    QCOMPARE(b.bar.seFirstIndent->value(), -12);
    QCOMPARE(b.bar.seLeftIndent->value(), 36);
    QCOMPARE(b.bar.seRightIndent->value(), 24);
    QCOMPARE(b.editor->saveStream(), before);

    // The second line has the defaults; the bar follows, and still writes nothing back.
    c.setPosition(b.editor->document()->findBlockByNumber(1).position() + 2);
    b.editor->setTextCursor(c);
    b.bar.tmrUpdateBtnTimer();
    // 12 comes from the \fs24 in the loaded RTF.
    QCOMPARE(b.bar.seFontSize->value(), 12);
    QCOMPARE(b.bar.cbBG1->color(), QColor(Qt::white));
    QCOMPARE(b.bar.seLeftIndent->value(), 0);
    QVERIFY(b.act("actAlignLeft")->isChecked() && !b.act("actUnderline")->isChecked());
    QCOMPARE(b.editor->saveStream(), before);
}

void TestFormattingBar::controlsChangeTheSelection() {
    Bench b;
    b.active = b.editor;
    b.selectAll();
    // Each control applies to the whole selection as soon as its value changes; no refresh or
    // extra command is needed.
    b.bar.cbBG1->setColor(QColor(0, 255, 0)); // the Format page's button acts like the General page's
    QCOMPARE(b.editor->selectionBackColor(), QColor(0, 255, 0));
    b.bar.cbFore->setColor(QColor(0, 0, 200));
    QCOMPARE(b.editor->selectionColor(), QColor(0, 0, 200));
    b.bar.seFontSize1->setValue(20);
    QCOMPARE(b.editor->selectionFontSize(), 20.0);
    b.bar.cboFont->setCurrentFont(QFont(QStringLiteral("Courier New")));
    // Compared with the combo box's text, since the family it settles on for the requested font
    // depends on the installed fonts.
    QCOMPARE(b.editor->selectionFontName(), b.bar.cboFont->currentText());
    b.bar.seFirstIndent->setValue(18);
    b.bar.seLeftIndent->setValue(30);
    b.bar.seRightIndent->setValue(10);
    QCOMPARE(b.editor->paragraphFirstIndent(), 18.0);
    QCOMPARE(b.editor->paragraphLeftIndent(), 30.0);
    QCOMPARE(b.editor->paragraphRightIndent(), 10.0);
}

void TestFormattingBar::zoomMenuAndShortcuts() {
    Bench b;
    b.active = b.editor;
    QStringList items;
    // Separators are written as "-" so the expected list can show where the menu is split.
    for (QAction* item : b.bar.popZoom->actions())
        items << (item->isSeparator() ? QStringLiteral("-") : item->text());
    QCOMPARE(items, QStringList({"10%", "25%", "50%", "75%", "100%", "-", "150%", "200%", "300%"}));
    // The last menu entry is 300%.
    b.bar.popZoom->actions().last()->trigger();
    QCOMPARE(b.zoom, 300);
    b.bar.ToolButton7->click(); // the button itself: back to 100 %
    QCOMPARE(b.zoom, 100);
    b.showAndFocus();
    // The keys step along the menu's percentages: 100 goes up to 150, and two steps down from 150
    // give 100 and then 75.
    QTest::keySequence(b.editor, QKeySequence::ZoomIn);
    QCOMPARE(b.zoom, 150);
    QTest::keySequence(b.editor, QKeySequence::ZoomOut);
    QTest::keySequence(b.editor, QKeySequence::ZoomOut);
    QCOMPARE(b.zoom, 75);
    // A plain assignment to the shared int, so it puts nothing into zooms.
    b.zoom = 300;
    QTest::keySequence(b.editor, QKeySequence::ZoomIn); // nothing above the last step
    // Every zoom applied in order: 300 from the menu, 100 from the button, 150, 100 and 75 from
    // the keys, and 300 again from the last ZoomIn, which stays on the top step.
    QCOMPARE(b.zooms, QList<int>({300, 100, 150, 100, 75, 300}));
}

void TestFormattingBar::insertKeyTogglesOverwrite() {
    Bench b;
    b.showAndFocus();
    // Puts the caret before "Hello" so the typed J replaces the H.
    b.editor->moveCursor(QTextCursor::Start);
    QTest::keyClick(b.editor, Qt::Key_Insert);
    QVERIFY(b.editor->overwriteMode());
    QTest::keyClicks(b.editor, QStringLiteral("J"));
    QVERIFY(b.editor->plainText().startsWith(QLatin1String("Jello")));
    QTest::keyClick(b.editor, Qt::Key_Insert);
    QVERIFY(!b.editor->overwriteMode());
}

namespace {
// Answers the style dialog: a name and bold ticked, then OK (or Cancel).
void answerStyleDialog(const QString& name, bool ok = true) {
    // The click that opens the dialog does not return until the modal dialog closes, so the answer
    // is queued with a zero timer and runs inside the dialog's own event loop.
    QTimer::singleShot(0, [=] {
        // If no style dialog is the active modal widget, QVERIFY fails and returns from this
        // lambda, so the dialog gets no answer.
        auto* dialog = qobject_cast<TfrmStyleEdit*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->txtName->setText(name);
        dialog->chkBold->setChecked(true);
        dialog->buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
}

// Reads the items' texts in the order the list shows them.
QStringList listed(const QListWidget* list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}
} // namespace

void TestFormattingBar::styleFromAMissingSectionGivesTheDefaults() {
    Bench b;
    b.active = b.editor;
    b.selectAll();
    // Every field the default style covers is set away from its default first, so each comparison
    // below shows a value that the apply reset.
    b.editor->setSelectionFontSize(20);
    b.editor->setSelectionBold(true);
    b.editor->setSelectionItalic(true);
    b.editor->setSelectionStrikeOut(true);
    b.editor->setSelectionColor(Qt::red);
    b.editor->setParagraphAlignment(RichEdit::Alignment::Right);
    b.editor->setParagraphBullets(true);
    b.editor->setParagraphLeftIndent(40);
    // No section exists for this name, so every field comes from the defaults: Arial, 12 pt, black
    // on white, left, no character styles and no indents.
    b.bar.ApplyStyle(QStringLiteral("Nowhere"));
    QCOMPARE(b.editor->selectionFontName(), QStringLiteral("Arial"));
    QCOMPARE(b.editor->selectionFontSize(), 12.0);
    QCOMPARE(b.editor->selectionColor(), QColor(Qt::black));
    QCOMPARE(b.editor->selectionBackColor(), QColor(Qt::white));
    QCOMPARE(b.editor->paragraphAlignment(), RichEdit::Alignment::Left);
    QVERIFY(!b.editor->selectionBold() && !b.editor->selectionItalic() && !b.editor->selectionUnderline() &&
            !b.editor->selectionStrikeOut());
    QCOMPARE(b.editor->paragraphLeftIndent(), 0.0);
    QCOMPARE(b.editor->paragraphFirstIndent(), 0.0);
    QVERIFY(b.editor->paragraphBullets()); // numbering unchanged
}

void TestFormattingBar::styleIsStoredAndApplied() {
    Bench b;
    b.active = b.editor;
    // Only "Hello" in the first paragraph is selected; the dialog takes its values from this
    // formatting, with bold added by answerStyleDialog.
    QTextCursor c = b.editor->textCursor();
    c.setPosition(0);
    c.setPosition(5, QTextCursor::KeepAnchor);
    b.editor->setTextCursor(c);
    b.editor->setSelectionFontSize(16);
    b.editor->setSelectionColor(QColor(0x12, 0x34, 0x56));
    b.editor->setParagraphAlignment(RichEdit::Alignment::Center);
    b.editor->setParagraphFirstIndent(9);
    answerStyleDialog(QStringLiteral("Chapter head"));
    b.bar.ToolButton1->click();
    {
        IniFile ini(b.settings);
        QCOMPARE(ini.readString("Styles", "1"), QStringLiteral("Chapter head"));
        // The stored colour has a leading 00, then blue, green and red: 0x12, 0x34, 0x56 is
        // written as 00563412.
        QCOMPARE(ini.readString("Style_Chapter head", "Fore"), QStringLiteral("00563412"));
        // The background was never set, so the white default is stored.
        QCOMPARE(ini.readString("Style_Chapter head", "Back"), QStringLiteral("00FFFFFF"));
        QCOMPARE(ini.readInteger("Style_Chapter head", "FontSize", 0), 16);
        // Center is stored as 1; -1 as the fallback shows the key was present.
        QCOMPARE(ini.readInteger("Style_Chapter head", "Align", -1), 1);
        QCOMPARE(ini.readString("Style_Chapter head", "Bold"), QStringLiteral("1"));
        QCOMPARE(ini.readInteger("Style_Chapter head", "FirstIndent", 0), 9);
    }
    // A new style appears in both pages' lists.
    QCOMPARE(listed(b.bar.lvStyles), QStringList{"Chapter head"});
    QCOMPARE(listed(b.bar.lvStyles1), QStringList{"Chapter head"});

    // Clicking the entry applies it to another paragraph.
    c.setPosition(b.editor->document()->findBlockByNumber(1).position());
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    b.editor->setTextCursor(c);
    QListWidget* list = b.bar.lvStyles;
    // The window must be shown and exposed for visualItemRect to give a point the mouse click can
    // hit.
    b.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b.window));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QVERIFY(b.editor->selectionBold());
    QCOMPARE(b.editor->selectionFontSize(), 16.0);
    QCOMPARE(b.editor->selectionColor(), QColor(0x12, 0x34, 0x56));
    QCOMPARE(b.editor->paragraphAlignment(), RichEdit::Alignment::Center);
    QCOMPARE(b.editor->paragraphFirstIndent(), 9.0);

    // Cancel writes nothing.
    const QByteArray before = [&] {
        QFile f(b.settings);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    answerStyleDialog(QStringLiteral("Other"), false);
    b.bar.ToolButton1->click();
    QFile f(b.settings);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
}

void TestFormattingBar::duplicateAndEmptyNames() {
    Bench b;
    b.active = b.editor;
    b.selectAll();
    // Three saves: the same name twice and then an empty name.
    answerStyleDialog(QStringLiteral("Chapter head"));
    b.bar.ToolButton1->click();
    answerStyleDialog(QStringLiteral("Chapter head"));
    b.bar.ToolButton1->click();
    answerStyleDialog(QString());
    b.bar.ToolButton1->click();
    // The list shows the empty name first and then the two equal names, while the settings keep
    // the order of saving.
    QCOMPARE(listed(b.bar.lvStyles1), QStringList({"", "Chapter head", "Chapter head"}));
    {
        IniFile ini(b.settings);
        QCOMPARE(StyleNames(ini), QStringList({"Chapter head", "Chapter head", ""}));
        // An empty name still gets its own section, named by the prefix alone.
        QVERIFY(ini.sectionExists("Style_"));
    }
    // Deleting one removes the first matching name and the section: the other one is left with
    // the defaults.
    b.bar.lvStyles1->setCurrentRow(1);
    b.bar.ToolButton4->click();
    QCOMPARE(listed(b.bar.lvStyles1), QStringList({"", "Chapter head"}));
    IniFile ini(b.settings);
    QCOMPARE(StyleNames(ini), QStringList({"Chapter head", ""}));
    // Both entries share the one section, so removing it leaves the remaining entry without any
    // stored values.
    QVERIFY(!ini.sectionExists("Style_Chapter head"));
    QCOMPARE(ReadStyle(ini, "Chapter head").bold, false);
    // Nothing selected: nothing deleted.
    b.bar.lvStyles1->setCurrentItem(nullptr);
    b.bar.ToolButton4->click();
    QCOMPARE(b.bar.lvStyles1->count(), 2);
}

void TestFormattingBar::stylesWithoutActiveEditorDoNothing() {
    Bench b;
    // No active editor is assigned in this test.
    b.selectAll();
    const QByteArray before = b.editor->saveStream();
    b.bar.ToolButton1->click(); // no dialog appears: an unexpected one would block here
    b.bar.ApplyStyle(QStringLiteral("Chapter head"));
    QCOMPARE(b.editor->saveStream(), before);
    // The settings file is never created, so neither the add button nor the apply wrote anything.
    QVERIFY(!QFile::exists(b.settings));
}

QTEST_MAIN(TestFormattingBar)
#include "tst_formatting_bar.moc"
