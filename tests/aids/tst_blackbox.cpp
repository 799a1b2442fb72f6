// Blackbox retrieval: what is listed, and the OK rules.

#include "AidsTestFiles.h"
#include "aids/uBlackbox.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace tamsel;
using namespace tamsel::test;

class TestBlackbox : public QObject {
    Q_OBJECT
  private slots:
    void listsProjectFilesWhateverTheirCase();
    void okRules();
};

// Project files are found by extension whatever its case. A folder whose name matches is searched
// as well, but other folders and other files are not.
void TestBlackbox::listsProjectFilesWhateverTheirCase() {
    QTemporaryDir box;
    writeFile(box.filePath("novel.taDOC"), "a");
    writeFile(box.filePath("Novel.TADOC"), "b");
    writeFile(box.filePath("notes.txt"), "c");
    QDir(box.path()).mkdir("Old.taDOC"); // a folder matching the pattern is searched
    writeFile(box.filePath("Old.taDOC/inner.tadoc"), "d");
    QDir(box.path()).mkdir("other"); // one that does not match is not
    writeFile(box.filePath("other/hidden.taDOC"), "e");

    QStringList names;
    for (const QString& path : ListBlackboxFiles(box.path()))
        names << QDir(box.path()).relativeFilePath(path);
    names.sort();
    QCOMPARE(names, (QStringList{"Novel.TADOC", "Old.taDOC/inner.tadoc", "novel.taDOC"}));
    // A folder that does not exist gives an empty list rather than an error.
    QVERIFY(ListBlackboxFiles(box.filePath("missing")).isEmpty());

    TfrmBlackbox dialog(box.path());
    QCOMPARE(dialog.lvFiles->topLevelItemCount(), 3);
    // Ordinal text order puts uppercase before lowercase: "Novel.TADOC" < "Old.taDOC/..." <
    // "novel.taDOC".
    QCOMPARE(dialog.lvFiles->topLevelItem(0)->text(0), QStringLiteral("Novel.TADOC")); // sorted as text
    // The second column holds the full path of the file.
    QCOMPARE(dialog.lvFiles->topLevelItem(0)->text(1), box.filePath("Novel.TADOC"));
}

void TestBlackbox::okRules() {
    QTemporaryDir box, out;
    writeFile(box.filePath("Novel.taDOC"), "saved state");
    const QString target = out.filePath("Restored.taDOC");
    writeFile(target, "older file"); // replaced without a question
    // While it lives, ScriptedDialogs records each message as "message: ..." in asked instead of
    // showing it.
    ScriptedDialogs dialogs;
    TfrmBlackbox dialog(box.path());

    dialog.BitBtn1Click(); // no row selected: nothing at all
    QVERIFY(dialogs.asked.isEmpty());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    dialog.lvFiles->setCurrentItem(dialog.lvFiles->topLevelItem(0));
    dialog.BitBtn1Click(); // no output file
    QCOMPARE(dialogs.asked, QStringList{"message: Please select output filename"});

    // The output lies in folders that do not exist, so the copy fails.
    dialog.feOutput->setText(out.filePath("no/such/folder/x.taDOC"));
    dialog.BitBtn1Click(); // the copy cannot be written: the dialog stays open
    QCOMPARE(dialogs.asked.last(), QStringLiteral("message: Unable to retrieve from Blackbox"));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    dialog.feOutput->setText(target);
    dialog.BitBtn1Click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(readFile(target), QByteArray("saved state"));

    // The retrieval opens what was extracted, and nothing on Cancel.
    QStringList opened;
    // The first pass picks the row and the output and presses OK; the second presses Cancel. The
    // zero-delay timer is queued before RetrieveFromBlackbox, so it runs inside that call's modal
    // loop.
    for (bool ok : {true, false}) {
        QTimer::singleShot(0, qApp, [&, ok] {
            auto* shown = qobject_cast<TfrmBlackbox*>(QApplication::activeModalWidget());
            QVERIFY(shown);
            if (!ok) return shown->BitBtn2->click();
            shown->lvFiles->setCurrentItem(shown->lvFiles->topLevelItem(0));
            shown->feOutput->setText(target);
            shown->BitBtn1->click();
        });
        RetrieveFromBlackbox(nullptr, box.path(), [&opened](const QString& file) { opened << file; });
    }
    // Only the accepted pass calls the open callback, and it passes the chosen output path.
    QCOMPARE(opened, QStringList{target});
}

QTEST_MAIN(TestBlackbox)
#include "tst_blackbox.moc"
