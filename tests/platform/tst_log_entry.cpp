// The one-line text dialog: at most 255 characters, and Enter accepts instead of breaking.

#include "platform/uLogEntry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace tamsel;

// Drives TfrmLogEntry through a real modal exec(), typing and clicking from zero-delay timers that
// fire only once the dialog's own event loop is running.
class TestLogEntry : public QObject {
    Q_OBJECT
  private slots:
    void oneLineOfAtMost255Characters();
};

void TestLogEntry::oneLineOfAtMost255Characters() {
    TfrmLogEntry dialog(QStringLiteral("Add Node"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Node"));
    // The timer has to be queued before exec(), because exec() blocks until the dialog closes;
    // typing 300 characters checks that the 45 past the limit are dropped.
    QTimer::singleShot(0, &dialog, [&dialog] {
        QTest::keyClicks(dialog.memText, QString(300, QLatin1Char('a')));
        QTest::keyClick(dialog.memText, Qt::Key_Return); // accepts: no second line
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(dialog.text(), QString(255, QLatin1Char('a')));

    // The same dialog is opened a second time; clicking BitBtn2 must end exec() with Rejected.
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.BitBtn2->click(); });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
}

QTEST_MAIN(TestLogEntry)
#include "tst_log_entry.moc"
