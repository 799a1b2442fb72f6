/*
 * Checks the project log, which is held as one Base64 record named Logs. AddLogEntry appends a
 * line of pipe-separated fields ending in CR LF, rewriting the record at its old place or
 * appending it when absent. ClearLogs empties the record, and ReadLogLines splits it on any line
 * end. FormatLogDateTime gives the stamp used as each line's second field.
 */
#include "document/Logs.h"
#include "document/Values.h"
#include "support/TestSupport.h"

#include <QTest>

using namespace tamsel;
using namespace tamsel::test;

class TestLogs : public QObject {
    Q_OBJECT
  private slots:
    void entriesAppendInPlaceWithFieldsInOrder();
    void clearLeavesEmptyRecord();
    void readsEveryLineEnd();
    void dateTimeText();
};

void TestLogs::entriesAppendInPlaceWithFieldsInOrder() {
    ProjectDocument doc = DocumentFromXml("<TamselDUZU><Logs/><Scene1/></TamselDUZU>");
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9));
    // Fields appear in the order name, stamp, first number, second number, text, even though the
    // stamp is the fourth argument.
    AddLogEntry(doc, "anna", 100, when, 250, "File Opened");
    // A '|' inside the text is written as it stands; nothing escapes it.
    AddLogEntry(doc, "anna", 100, when, 300, "a | b");

    // Written back at its old place, before Scene1, not appended.
    QCOMPARE(doc.ProjectRoot().childAt(0)->name(), QStringLiteral("Logs"));
    QByteArray bytes;
    Base64ElementToStream(*doc.record(u"Logs"), bytes);
    const QString stamp = FormatLogDateTime(when);
    QCOMPARE(bytes,
             ("anna|" + stamp + "|100|250|File Opened\r\nanna|" + stamp + "|100|300|a | b\r\n").toUtf8());
    QCOMPARE(ReadLogLines(doc).size(), 2);

    ProjectDocument fresh = DocumentFromXml("<TamselDUZU><Scene1/></TamselDUZU>");
    // An empty name and empty text still give five fields, so the line starts with '|' and ends
    // with '|'.
    AddLogEntry(fresh, "", 0, when, 0, "");
    QCOMPARE(fresh.ProjectRoot().children().back()->name(), QStringLiteral("Logs"));
    QCOMPARE(ReadLogLines(fresh), QStringList{"|" + stamp + "|0|0|"});
}

void TestLogs::clearLeavesEmptyRecord() {
    ProjectDocument doc = DocumentFromXml("<TamselDUZU/>");
    AddLogEntry(doc, "anna", 1, QDateTime(QDate(2026, 5, 6), QTime(7, 8)), 2, "x");
    // Clearing keeps the Logs element with empty text rather than removing it.
    ClearLogs(doc);
    QVERIFY(doc.record(u"Logs"));
    QCOMPARE(doc.record(u"Logs")->text(), QString());
    QVERIFY(ReadLogLines(doc).isEmpty());
}

void TestLogs::readsEveryLineEnd() {
    // "a\r\nb\rc\nd" in Base64, with a line break inside the Base64 text.
    ProjectDocument doc = DocumentFromXml("<TamselDUZU><Logs>YQ0KYg1j\nCmQ=</Logs></TamselDUZU>");
    QCOMPARE(ReadLogLines(doc), (QStringList{"a", "b", "c", "d"}));
    AddLogEntry(doc, "u", 0, QDateTime(QDate(2024, 1, 1), QTime(0, 0)), 0, "e");
    // The new entry is added after the four old lines, whatever line ends they used.
    QCOMPARE(ReadLogLines(doc).size(), 5);
}

void TestLogs::dateTimeText() {
    const QDate day(2024, 12, 31);
    // At midnight only the day's date is written, with no clock part.
    QCOMPARE(FormatLogDateTime(QDateTime(day, QTime(0, 0))), FormatDayDate(day));
    const QString text = FormatLogDateTime(QDateTime(day, QTime(9, 5, 7)));
    QVERIFY2(text.startsWith(FormatDayDate(day) + ' '), qPrintable(text));
    QVERIFY2(text.contains("05:07"), qPrintable(text));
    // The clock only: no time-zone name.
    QVERIFY2(!text.contains("UTC") && !text.contains("Time"), qPrintable(text));
}

QTEST_GUILESS_MAIN(TestLogs)
#include "tst_logs.moc"
