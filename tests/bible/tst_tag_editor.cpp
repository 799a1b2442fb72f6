/*
 * Tests the tag editor dialog and SplitTags, with tags held as comma-separated text in a line
 * edit. editTags runs the editor over a temporary QLineEdit, passes the open editor to a step
 * function, and returns the field's text afterwards. The steps press the editor's buttons as these
 * tests use them: ToolButton1 adds the typed tag, ToolButton2 deletes the current row, BitBtn1
 * saves and BitBtn2 cancels.
 */
#include "bible/uTAgEditor.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace tamsel;

namespace {

// Runs the tag editor on a field holding text; steps act on the open editor.
QString editTags(const QString& text, const std::function<void(TfrmTagEditor&)>& steps) {
    QLineEdit field;
    field.setText(text);
    // The steps run while the editor is open; once it closes, the field holds the saved text or,
    // after a cancel, the original.
    EditTagText(&field, nullptr, steps);
    return field.text();
}

void add(TfrmTagEditor& e, const QString& tag) {
    e.txtTag->setText(tag);
    e.ToolButton1->click();
}

QStringList lines(const TfrmTagEditor& e) {
    return e.tags();
}

} // namespace

class TestTagEditor : public QObject {
    Q_OBJECT
  private slots:
    void splitting_data();
    void splitting();
    void bracketing_data();
    void bracketing();
    void addAndSave();
    void duplicateAddsNothing();
    void unbracketedTagsMix();
    void deleteEverythingEmptiesTheText();
    void cancelKeepsTheText_data();
    void cancelKeepsTheText();
    void enterAddsAndKeepsTheEditorOpen();
    void clickPicksATagAndDeleteNeedsASelection();
};

void TestTagEditor::splitting_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("tags");
    QTest::newRow("two") << "[a],[b]" << QStringList{"[a]", "[b]"};
    QTest::newRow("empty") << "" << QStringList{};
    // Empty entries before or between commas are kept, a single trailing comma adds none, and
    // blanks are not trimmed.
    QTest::newRow("leading comma") << ",[a]" << QStringList{"", "[a]"};
    QTest::newRow("trailing comma") << "[a]," << QStringList{"[a]"};
    QTest::newRow("blank kept") << "[a], b" << QStringList{"[a]", " b"};
}

void TestTagEditor::splitting() {
    QFETCH(QString, text);
    QFETCH(QStringList, tags);
    QCOMPARE(SplitTags(text), tags);
    QString shown;
    // Joined with a bar so empty tags still show as separators and can be compared with the
    // SplitTags result.
    editTags(text, [&](TfrmTagEditor& e) { shown = lines(e).join(u'|'); });
    QCOMPARE(shown, tags.join(u'|'));
}

void TestTagEditor::bracketing_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("tag");
    // With bracketing on, a typed tag gets whichever of the opening and closing bracket it lacks,
    // so "[c" and "c]" both give "[c]".
    QTest::newRow("plain") << "c"
                           << "[c]";
    QTest::newRow("bracketed") << "[c]"
                               << "[c]";
    QTest::newRow("opening only") << "[c"
                                  << "[c]";
    QTest::newRow("closing only") << "c]"
                                  << "[c]";
}

void TestTagEditor::bracketing() {
    QFETCH(QString, typed);
    QFETCH(QString, tag);
    const QString result = editTags("", [&](TfrmTagEditor& e) {
        add(e, typed);
        QVERIFY(e.txtTag->text().isEmpty());
        e.BitBtn1->click();
    });
    QCOMPARE(result, tag);
}

void TestTagEditor::addAndSave() {
    const QString result = editTags("[a],[b]", [](TfrmTagEditor& e) {
        // Bracketing is on when the editor opens on this text.
        QVERIFY(e.chkBracket->isChecked());
        QCOMPARE(e.lbTag->count(), 2);
        add(e, "c");
        e.BitBtn1->click();
        // Saving sets the result to Saved, and the field then holds the old tags plus the new one,
        // joined by commas.
        QCOMPARE(e.tagResult(), TfrmTagEditor::Saved);
    });
    QCOMPARE(result, QString("[a],[b],[c]"));
}

void TestTagEditor::duplicateAddsNothing() {
    const QString result = editTags("[a],[b]", [](TfrmTagEditor& e) {
        // "a" is bracketed to the existing "[a]" and "[b]" matches exactly, so neither is added.
        add(e, "a");
        add(e, "[b]");
        add(e, "A"); // tags compare exactly: [A] is new
        e.BitBtn1->click();
    });
    QCOMPARE(result, QString("[a],[b],[A]"));
}

void TestTagEditor::unbracketedTagsMix() {
    const QString result = editTags("[a]", [](TfrmTagEditor& e) {
        // With bracketing off, the tag is added as typed, beside the bracketed ones.
        e.chkBracket->setChecked(false);
        add(e, "x");
        e.BitBtn1->click();
    });
    QCOMPARE(result, QString("[a],x"));
}

void TestTagEditor::deleteEverythingEmptiesTheText() {
    const QString result = editTags("[a],[b]", [](TfrmTagEditor& e) {
        while (e.lbTag->count() > 0) {
            e.lbTag->setCurrentRow(0);
            e.ToolButton2->click();
        }
        e.BitBtn1->click();
    });
    QCOMPARE(result, QString());
}

void TestTagEditor::cancelKeepsTheText_data() {
    QTest::addColumn<int>("how");
    // 0 presses Cancel, 1 sends Escape, 2 closes the window.
    QTest::newRow("Cancel button") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("close box") << 2;
}

void TestTagEditor::cancelKeepsTheText() {
    QFETCH(int, how);
    TfrmTagEditor::Result result = TfrmTagEditor::Open;
    const QString text = editTags("[a],[b]", [&](TfrmTagEditor& e) {
        e.show();
        add(e, "c");
        e.lbTag->setCurrentRow(0);
        // List changes made before cancelling must not reach the field.
        e.ToolButton2->click();
        if (how == 0) e.BitBtn2->click();
        if (how == 1) QTest::keyClick(&e, Qt::Key_Escape);
        if (how == 2) e.close();
        result = e.tagResult();
        QVERIFY(!e.isVisible());
    });
    QCOMPARE(result, TfrmTagEditor::Cancelled);
    QCOMPARE(text, QString("[a],[b]"));
}

void TestTagEditor::enterAddsAndKeepsTheEditorOpen() {
    const QString result = editTags("", [](TfrmTagEditor& e) {
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        e.txtTag->setFocus();
        // Typed through key events so that the Return press arrives through the input box, as it
        // would from a user.
        QTest::keyClicks(e.txtTag, "love");
        QTest::keyClick(e.txtTag, Qt::Key_Return);
        // Return adds the tag without closing the editor, and the result stays Open.
        QVERIFY(e.isVisible());
        QCOMPARE(e.tagResult(), TfrmTagEditor::Open);
        QCOMPARE(lines(e), QStringList{"[love]"});
        e.BitBtn1->click();
    });
    QCOMPARE(result, QString("[love]"));
}

void TestTagEditor::clickPicksATagAndDeleteNeedsASelection() {
    editTags("[a],[b]", [](TfrmTagEditor& e) {
        e.ToolButton2->click(); // nothing selected
        QCOMPARE(e.lbTag->count(), 2);
        e.lbTag->setCurrentRow(1);
        // Clicking a row copies its tag into the input box.
        e.lbTagClick();
        QCOMPARE(e.txtTag->text(), QString("[b]"));
    });
}

QTEST_MAIN(TestTagEditor)
#include "tst_tag_editor.moc"
