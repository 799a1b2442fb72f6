// Web look-ups: the addresses, the host settings, and the commands on the word at the caret.

#include "aids/WebLookup.h"
#include "aids/WritingAids.h"
#include "platform/CommandRegistry.h"
#include "platform/IniFile.h"
#include "platform/RichEdit.h"
#include "support/FakeWindow.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QWidget>

using namespace tamsel;
using namespace tamsel::test;

class TestLookups : public QObject {
    Q_OBJECT
  private slots:
    void address_data();
    void address();
    void hostsFromSettings();
    void commandsLookUpTheWordAtTheCaret();
};

// The rows cover UTF-8 percent escapes, an apostrophe as %27, a space as "+" in the search query,
// and reserved characters escaped inside a path. An empty word gives the bare base address.
void TestLookups::address_data() {
    QTest::addColumn<LookupKind>("kind");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("expected");
    QTest::newRow("naïve") << LookupKind::Dictionary << QString::fromUtf8("na\xc3\xafve")
                           << "http://www.dictionary.com/browse/na%C3%AFve?s=t";
    QTest::newRow("don't") << LookupKind::Thesaurus << "don't"
                           << "http://www.thesaurus.com/browse/don%27t?s=t";
    QTest::newRow("space as plus") << LookupKind::WebSearch << "new york"
                                   << "https://www.google.com/search?q=new+york&ie=utf-8&oe=utf-8&gws_rd=cr"
                                      "&ei=TamselDUZUlookupWordsAid";
    QTest::newRow("reserved characters") << LookupKind::Encyclopedia << "a&b=c/d#e"
                                         << "https://en.wikipedia.org/wiki/a%26b%3Dc%2Fd%23e";
    QTest::newRow("empty word") << LookupKind::Encyclopedia << ""
                                << "https://en.wikipedia.org/wiki/";
}

void TestLookups::address() {
    QFETCH(LookupKind, kind);
    QFETCH(QString, word);
    QFETCH(QString, expected);
    // Default-constructed LookupHosts are the built-in hosts.
    const QString address = LookupAddress(kind, word, LookupHosts());
    QCOMPARE(address, expected);
    // What reaches the browser keeps every escape as built.
    QCOMPARE(QUrl(address, QUrl::StrictMode).toString(QUrl::FullyEncoded), expected);
}

void TestLookups::hostsFromSettings() {
    TempProfile profile;
    const QString file = profile.file("TamselDUZU.settings");
    {
        // The writes happen in their own scope, so the file is complete before it is read back.
        IniFile ini(file);
        ini.writeString("Internet", "DictionaryHost", "dict.example.net");
        ini.writeString("Internet", "ThesaurusHost", "evil.example/phish?x=");
        ini.writeString("Internet", "SearchHost", "user@evil.example");
        ini.writeString("Internet", "SearchEi", "short");
        ini.writeString("Internet", "HomePage", "javascript:alert(1)");
    }
    const IniFile ini(file);
    const LookupHosts hosts = LookupHosts::read(ini);
    // A bare host name replaces the dictionary host, with the path and query kept.
    QCOMPARE(LookupAddress(LookupKind::Dictionary, "word", hosts),
             QStringLiteral("http://dict.example.net/browse/word?s=t"));
    // A value that would change the path or the site keeps the default.
    QCOMPARE(hosts.thesaurus, LookupHosts().thesaurus);
    QCOMPARE(hosts.search, LookupHosts().search);
    QCOMPARE(hosts.searchEi, LookupHosts().searchEi);
    // A home page without https is replaced, so the vendor page always comes back with the https
    // scheme.
    QCOMPARE(VendorHomePage(ini).scheme(), QStringLiteral("https"));
}

void TestLookups::commandsLookUpTheWordAtTheCaret() {
    TempProfile profile;
    TestClock clock;
    FakeWindow window(clock, profile.path());
    WritingAids aids(window);
    QList<QUrl>& opened = window.opened;
    // Building the tools group is done before reading the Internet menu and the commands.
    std::unique_ptr<QWidget> tools(aids.buildToolsGroup(nullptr));

    QStringList menu;
    for (QAction* a : aids.popInternet()->actions())
        menu << (a->isSeparator() ? QStringLiteral("-") : a->text());
    // The menu texts are compared exactly as they are built, including "Wikpedia" and the
    // separator shown as "-".
    QCOMPARE(menu,
             (QStringList{"Dictionary Lookup", "Thesaurus Lookup", "-", "Google-It", "Wikpedia Lookup"}));
    QCOMPARE(window.commands().action(u"actSpell")->shortcut(), QKeySequence(Qt::Key_F7));
    QCOMPARE(window.commands().action(u"actHelp")->shortcut(), QKeySequence(Qt::Key_F1));

    // All four look-up commands are triggered once before any editor is set.
    const char* const lookups[] = {"actDict", "actThes", "actGoogle", "actWiki"};
    for (const char* id : lookups)
        window.commands().action(QString::fromLatin1(id))->trigger();
    QVERIFY(opened.isEmpty()); // no editor: nothing happens

    RichEdit editor;
    editor.setPlainText(QString::fromUtf8("A na\xc3\xafve plan, don't you think?"));
    window.editor = &editor;
    QTextCursor caret(editor.document());
    // In "A na|ïve", position 5 falls between "ï" and "v", inside the word.
    caret.setPosition(5); // inside "naïve"
    editor.setTextCursor(caret);
    window.commands().action(u"actDict")->trigger();
    // Position 19 follows the "t". The apostrophe stays in the word, which gives "don%27t".
    caret.setPosition(19); // just after "don't"
    editor.setTextCursor(caret);
    window.commands().action(u"actWiki")->trigger();
    // Position 1 follows "A", so the word before the caret is looked up.
    caret.setPosition(1); // the blank after "A" touches it
    editor.setTextCursor(caret);
    window.commands().action(u"actGoogle")->trigger();
    QCOMPARE(opened.size(), 3);
    QCOMPARE(opened[0].toString(QUrl::FullyEncoded),
             QStringLiteral("http://www.dictionary.com/browse/na%C3%AFve?s=t"));
    QCOMPARE(opened[1].toString(QUrl::FullyEncoded), QStringLiteral("https://en.wikipedia.org/wiki/don%27t"));
    // Only the start of the search address is compared, since fixed query parameters follow the
    // word.
    QVERIFY(opened[2]
                .toString(QUrl::FullyEncoded)
                .startsWith(QStringLiteral("https://www.google.com/search?q=A&")));
}

QTEST_MAIN(TestLookups)
#include "tst_lookups.moc"
