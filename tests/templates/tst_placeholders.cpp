// Placeholders, prompt markers, boilerplate processing and quick tools.

#include "TemplateTestFiles.h"
#include "document/ProjectError.h"
#include "document/Values.h"
#include "platform/IniFile.h"
#include "richtext/RtfReader.h"
#include "support/TestSupport.h"
#include "templates/Boilerplates.h"
#include "templates/Placeholders.h"
#include "templates/QuickTools.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

using namespace tamsel;
using namespace tamsel::test;

namespace {

// Shared fixture for most tests. totalSeconds 93784 is 86400 + 7200 + 180 + 4, which the "totals"
// row expects as "01 - 02:03:04", and totalWords shows comma grouping as "1,234,567". Both folders
// end with a slash, so "%ExtraTemplates%x" expands to the folder followed directly by "x".
ProjectPlaceholderValues sampleValues() {
    ProjectPlaceholderValues v;
    v.xtraTemplatesFolder = QStringLiteral("/home/anna/.local/share/TamselDUZU/XtraTemplates/");
    v.boilerFolder = QStringLiteral("/home/anna/.local/share/TamselDUZU/Boiler/");
    v.projectFileName = QStringLiteral("/home/anna/Books/Novel.taDOC");
    v.title = QStringLiteral("Storm");
    v.author = QStringLiteral("Anna Berg");
    v.email = QStringLiteral("anna@example.org");
    v.website = QStringLiteral("example.org");
    v.distribution = QStringLiteral("Print");
    v.warnings = QStringLiteral("Violence");
    v.totalWords = 1234567;
    v.totalSeconds = 93784;
    return v;
}

// Answers prompts from a list and records what was asked.
struct Prompter {
    // answers are used front to back. asked keeps every prompt in call order, repeats included, so
    // tests can count how often a question came up.
    QStringList answers, asked;
    // The lambda captures this, so the Prompter must outlive each call to the returned asker. It
    // never returns nullopt: tests express a cancelled or empty reply as an empty QString. Running
    // out of answers aborts through qFatal, so an unexpected extra prompt fails loudly instead of
    // passing.
    PromptAsker asker() {
        return [this](const QString& prompt) -> std::optional<QString> {
            asked << prompt;
            if (answers.isEmpty()) qFatal("asked more often than expected: %s", qPrintable(prompt));
            return answers.takeFirst();
        };
    }
};

// Attribute values are stored form-encoded ("+" for a space, "%2C" for a comma), and the character
// test expects them decoded as "Find the map" and "1,70". There is no Char2. Char1 has an empty
// Actor element and Char3 has none.
const char* kCharacters = R"(<TamselDUZU>
  <Char0><Names Short="Anna" First="Anna" Middle="" Last="Berg" Nick="" Alternates="" Titles="Dr."/>
    <OriGoal Origins="Oslo" GoalInStory="Find+the+map"/><Types Gender="1"/>
    <Status Marital="Single" Education="" Children="" Age="34"/>
    <Desc01 EyeColor="Grey"/><Desc02 Peircings="True" Height="1%2C70"/><Actor Act="Liv+Ullmann"/></Char0>
  <Char1><Names Short="Tom" First="Tom" Middle="J." Last="Reed"/><Actor/></Char1>
  <Char3><Names Short="Ola" First="Ola" Middle="" Last="Lund"/></Char3>
</TamselDUZU>)";

// HighCharacter = 3 makes a character tool walk up to index 3. The cast-list test expects entries
// only for Char0, Char1 and Char3, so the absent Char2 produces no output.
ProjectDocument characterDoc() {
    ProjectDocument doc = DocumentFromXml(kCharacters);
    doc.HighCharacter = 3;
    return doc;
}

} // namespace

// Checks the pure text transforms: project and character placeholders, prompt markers, RTF
// escaping, highlight stripping and line splitting.
class TestPlaceholders : public QObject {
    Q_OBJECT
  private slots:
    // Placeholder names match in any letter case, but only known %name% tokens are replaced. The
    // title's token is %ProjName%, so %ProjTitle% and $-delimited text stay as written. %ProjDir%
    // keeps its trailing slash.
    void projectPlaceholders_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no placeholder") << "Plain 100% text"
                                        << "Plain 100% text";
        QTest::newRow("any letter case") << "%projname% by %PROJAUTHOR%"
                                         << "Storm by Anna Berg";
        QTest::newRow("unknown and dollar tokens stay") << "%ProjTitle% $ProjAuthor$"
                                                        << "%ProjTitle% $ProjAuthor$";
        QTest::newRow("paths")
            << "%ProjDir%|%ProjFilenameNoExt%|%ProjFilenameNoDir%|%ProjFilename%"
            << "/home/anna/Books/|/home/anna/Books/Novel|Novel.taDOC|/home/anna/Books/Novel.taDOC";
        QTest::newRow("folders") << "%ExtraTemplates%x %BoilerPlates%y"
                                 << "/home/anna/.local/share/TamselDUZU/XtraTemplates/x "
                                    "/home/anna/.local/share/TamselDUZU/Boiler/y";
        QTest::newRow("totals") << "%TotalWordCount% in %TotalTime%"
                                << "1,234,567 in 01 - 02:03:04";
        QTest::newRow("properties") << "%ProjEmail% %ProjWebsite% %ProjDistribution% %ProjWarnings%"
                                    << "anna@example.org example.org Print Violence";
    }
    void projectPlaceholders() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(ExpandProjectPlaceholders(text, sampleValues()), expected);
    }

    // A value is expanded by the placeholders after its own in the order, never by earlier ones.
    void projectPlaceholderOrder() {
        ProjectPlaceholderValues v = sampleValues();
        // Tracing the first compare: %ProjName% becomes "Title of %ProjAuthor%", and the later
        // %ProjAuthor% pass turns that into "Title of Author of %ProjName%". That final %ProjName%
        // stays because its pass has already run.
        v.title = QStringLiteral("Title of %ProjAuthor%");
        v.author = QStringLiteral("Author of %ProjName%");
        QCOMPARE(ExpandProjectPlaceholders(QStringLiteral("%ProjName%"), v), "Title of Author of %ProjName%");
        QCOMPARE(ExpandProjectPlaceholders(QStringLiteral("%ProjAuthor%"), v), "Author of %ProjName%");
    }

    void unsavedProjectPaths() {
        ProjectPlaceholderValues v = sampleValues();
        // With no file name, all four path tokens expand to empty strings rather than staying as
        // tokens.
        v.projectFileName.clear();
        QCOMPARE(
            ExpandProjectPlaceholders(
                QStringLiteral("[%ProjFilename%][%ProjDir%][%ProjFilenameNoExt%][%ProjFilenameNoDir%]"), v),
            "[][][][]");
        // The dot sits in a folder name, not the last component, so NoExt returns the whole path
        // unchanged.
        v.projectFileName = QStringLiteral("/home/anna/my.books/Novel");
        QCOMPARE(ExpandProjectPlaceholders(QStringLiteral("%ProjFilenameNoExt%"), v),
                 "/home/anna/my.books/Novel");
    }

    // Hours wrap at 24 into the day field. 360000 s is 100 h, which is 4 days and 4 h. The day
    // field has at least two digits but widens, as the 100-day row shows.
    void totalTime_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("expected");
        QTest::newRow("59 s") << qint64(59) << "00 - 00:00:59";
        QTest::newRow("one day less a second") << qint64(86399) << "00 - 23:59:59";
        QTest::newRow("one day") << qint64(86400) << "01 - 00:00:00";
        QTest::newRow("100 hours") << qint64(360000) << "04 - 04:00:00";
        QTest::newRow("100 days") << qint64(8640000) << "100 - 00:00:00";
    }
    void totalTime() {
        QFETCH(qint64, seconds);
        QFETCH(QString, expected);
        QCOMPARE(FormatWritingTime(seconds), expected);
    }

    void characterPlaceholders() {
        const ProjectDocument doc = characterDoc();
        const XmlElement& anna = *doc.record(u"Char0");
        // BigWholeName joins First, Middle and Last with single spaces, so an empty Middle leaves
        // a double space. WholeName leaves that gap out.
        QCOMPARE(ExpandCharacterPlaceholders(QStringLiteral("[%BigWholeName%] %WholeName%, %Titles%"), anna),
                 "[Anna  Berg] Anna Berg, Dr.");
        QCOMPARE(ExpandCharacterPlaceholders(QStringLiteral("%GoalInStory% from %Origins%, %age%, %Gender%"),
                                             anna),
                 "Find the map from Oslo, 34, 1");
        // %Peircings% is matched under that spelling, and %Height% returns the decoded comma.
        QCOMPARE(ExpandCharacterPlaceholders(QStringLiteral("%Peircings% %Height% %EyeColor%"), anna),
                 "True 1,70 Grey");
        // %Actor% is decoded from the stored form, while %URLEncActor% returns the stored encoded
        // text.
        QCOMPARE(ExpandCharacterPlaceholders(QStringLiteral("%Actor%|%URLEncActor%"), anna),
                 "Liv Ullmann|Liv+Ullmann");
        // An empty "Actor" element and a missing one give no actor; missing parts count as empty.
        QCOMPARE(
            ExpandCharacterPlaceholders(QStringLiteral("%Actor%|%Scars%|%ShortName%"), *doc.record(u"Char1")),
            "||Tom");
        // The character expander leaves project tokens such as %ProjName% untouched.
        QCOMPARE(ExpandCharacterPlaceholders(QStringLiteral("%Actor%|%ProjName%"), *doc.record(u"Char3")),
                 "|%ProjName%");
    }

    // Markers written the same way (letter case aside) are asked once; a spaced one is its own.
    void promptMarkers() {
        Prompter p;
        p.answers = {QStringLiteral("Rolf"), QStringLiteral("Kai")};
        // The prompt list shows "Name" twice. The first ask covers both same-text markers, and the
        // second is for "@[ Name ]@": it is shown trimmed but kept as its own marker because its
        // raw text differs.
        QCOMPARE(AskPromptMarkers(QStringLiteral("@[Name]@ met @[name]@ and @[ Name ]@."), p.asker()),
                 "Rolf met Rolf and Kai.");
        QCOMPARE(p.asked, (QStringList{"Name", "Name"}));
    }

    void promptMarkersTrimmedAndReasked() {
        Prompter p;
        // Cancelled (nullopt is given as "") and empty answers ask the same question again.
        p.answers = {QString(), QString(), QStringLiteral("Oslo"), QStringLiteral("Rolf")};
        // The tab and space around Town are trimmed from the prompt. Town is asked three times:
        // two empty replies, then "Oslo".
        QCOMPARE(AskPromptMarkers(QStringLiteral("In @[\tTown ]@, @[Name]@."), p.asker()), "In Oslo, Rolf.");
        QCOMPARE(p.asked, (QStringList{"Town", "Town", "Town", "Name"}));
    }

    // An unclosed "@[" stays as literal text. A body holding "@" before its "]@" is neither asked
    // nor replaced. "@[]@" is still asked, with an empty prompt.
    void malformedMarkers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("asked");
        QTest::newRow("never closed") << "Dear @[Name"
                                      << "Dear @[Name" << QStringList{};
        QTest::newRow("@ before the close") << "mail @[a@b]@ to @[Who]@"
                                            << "mail @[a@b]@ to X" << QStringList{"Who"};
        QTest::newRow("empty prompt") << "@[]@!"
                                      << "X!" << QStringList{""};
        QTest::newRow("marker in the answer") << "@[Outer]@"
                                              << "X" << QStringList{"Outer"};
    }
    void malformedMarkers() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QFETCH(QStringList, asked);
        Prompter p;
        // One "X" is queued per expected ask, so any extra ask hits qFatal in the Prompter.
        p.answers = QStringList(asked.size(), QStringLiteral("X"));
        QCOMPARE(AskPromptMarkers(text, p.asker()), expected);
        QCOMPARE(p.asked, asked);
    }

    void answerWithMarkerIsAskedNext() {
        Prompter p;
        p.answers = {QStringLiteral("the @[Colour]@ one"), QStringLiteral("red")};
        // Replacement text is scanned again: the first answer brings in "@[Colour]@", which is
        // asked next and replaced by "red".
        QCOMPARE(AskPromptMarkers(QStringLiteral("Take @[Which]@."), p.asker()), "Take the red one.");
    }

    void rtfEscaping_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("plain") << "Anna Berg"
                               << "Anna Berg";
        QTest::newRow("braces and backslash") << "a{b}\\c"
                                              << "a\\{b\\}\\\\c";
        QTest::newRow("non-ASCII") << QString::fromUtf8("Ås €") << "\\u197?s \\u8364?";
        QTest::newRow("above 32767") << QString(QChar(0xFF21)) << "\\u-223?";
        QTest::newRow("line break") << "a\r\nb\nc"
                                    << "a\\line b\\line c";
    }
    void rtfEscaping() {
        QFETCH(QString, value);
        QFETCH(QString, escaped);
        QCOMPARE(EscapeForRtf(value), escaped);
    }

    // The shown rows remove \highlight0, 1 and 2 in any letter case, together with one following
    // space. Before another control word nothing more is removed. \highlight12 and, in that same
    // row, \highlight3 are kept. A doubled backslash is literal text, so what follows it is not a
    // control word.
    void highlightRemoval_data() {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<QString>("expected");
        QTest::newRow("between words") << "\\b\\highlight1 text"
                                       << "\\b text";
        QTest::newRow("after text") << "abc\\highlight2 def"
                                    << "abcdef";
        QTest::newRow("before a word") << "\\highlight0\\b x"
                                       << "\\b x";
        QTest::newRow("any case") << "\\HighLight1 x"
                                  << "x";
        QTest::newRow("longer number stays whole") << "\\highlight12 x\\highlight3 y"
                                                   << "\\highlight12 x\\highlight3 y";
        QTest::newRow("escaped backslash is text") << "\\\\highlight1 x"
                                                   << "\\\\highlight1 x";
        QTest::newRow("no delimiter before text") << "\\b\\highlight1"
                                                  << "\\b";
    }
    void highlightRemoval() {
        QFETCH(QString, rtf);
        QFETCH(QString, expected);
        QCOMPARE(RemoveFirstHighlights(rtf), expected);
    }

    // Values go into the RTF source escaped: the document still reads, with the value as typed.
    void boilerplateValuesEscaped() {
        ProjectPlaceholderValues v = sampleValues();
        v.author = QString::fromUtf8("Ån {Brace} \\ Berg");
        Prompter p;
        p.answers = {QStringLiteral("}{ villain")};
        // The author holds braces, a backslash and non-ASCII text, and the answer holds an
        // unbalanced "}{". Inserted raw, either would break the group structure. Reading the
        // result back through RtfReader shows the escaping survives.
        const QByteArray rtf =
            "{\\rtf1\\ansi{\\colortbl ;\\red255\\green255\\blue0;}\\highlight1 By %ProjAuthor%, "
            "@[Villain]@ and @[villain]@\\highlight0\\par}";
        const QByteArray out = ProcessBoilerplateFile(rtf, v, p.asker());
        QTextDocument doc;
        RtfReader::load(doc, out);
        QCOMPARE(doc.toPlainText(), QString::fromUtf8("By Ån {Brace} \\ Berg, }{ villain and }{ villain"));
        QVERIFY(!out.contains("\\highlight"));
        // Both case variants of the Villain marker share one answer and one ask. The \highlight
        // words from the source are gone from the output.
        QCOMPARE(p.asked, QStringList{"Villain"});
    }

    void boilerplateHalfBoldPlaceholderStays() {
        Prompter p;
        // "{\b Author}" breaks the token into separate groups, so it is not recognised and stays
        // as written, while the intact %ProjName% in the same text is replaced.
        const QString rtf = QStringLiteral("{\\rtf1 %Proj{\\b Author}% %ProjName%\\par}");
        QCOMPARE(ProcessBoilerplateText(rtf, sampleValues(), p.asker()),
                 QStringLiteral("{\\rtf1 %Proj{\\b Author}% Storm\\par}"));
    }

    void boilerplatePlainTextTakesValuesAsTyped() {
        ProjectPlaceholderValues v = sampleValues();
        v.author = QStringLiteral("{A}");
        Prompter p;
        // Input that isn't RTF gets values inserted without RTF escaping, and its CRLF ending is
        // kept.
        QCOMPARE(ProcessBoilerplateFile(QByteArray("By %ProjAuthor%\r\n"), v, p.asker()),
                 QByteArray("By {A}\r\n"));
    }

    void textLines() {
        // CRLF, lone CR and LF all split lines. A single trailing break adds no empty last line,
        // but "a\r\n\r\n" yields "a" and "". LinesText writes CRLF after every line, the reverse
        // of TextLines.
        QCOMPARE(TextLines(QStringLiteral("a\r\nb\rc\nd\r\n")), (QStringList{"a", "b", "c", "d"}));
        QCOMPARE(TextLines(QStringLiteral("a\r\n\r\n")), (QStringList{"a", ""}));
        QCOMPARE(LinesText({QStringLiteral("a"), QString()}), QStringLiteral("a\r\n\r\n"));
    }
};

// Each tool is an INI file written into one temporary folder shared by this class's tests. A
// reused file name overwrites the earlier tool.
class TestQuickTools : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString tool(const QString& name, const QByteArray& ini) {
        const QString path = dir.filePath(name);
        writeFile(path, ini);
        return path;
    }
    // Records the host callbacks: the clipboard text, the number of paste requests and the last
    // status message. The braced list must follow QuickToolHost's member order. The lambdas
    // capture this, so a temporary Host().host() is only valid until the end of the full
    // expression holding the RunQuickTool call.
    struct Host {
        QString clipboard, message;
        int pastes = 0;
        QuickToolHost host() {
            return {nullptr, [this](const QString& t) { clipboard = t; }, [this] { ++pastes; },
                    [this](const QString& t) { message = t; }};
        }
    };

  private slots:
    // Section and key names match in any letter case, but the QTType value does not: "single", an
    // empty value and "Location" all run nothing. A run puts "x\r\n" on the clipboard and sets a
    // message.
    void typeDecides_data() {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<bool>("runs");
        QTest::newRow("Single") << QByteArray("[Header]\r\nQTType=Single\r\n") << true;
        QTest::newRow("key in any case") << QByteArray("[header]\r\nqttype=Single\r\n") << true;
        QTest::newRow("lower-case value") << QByteArray("[Header]\r\nQTType=single\r\n") << false;
        QTest::newRow("empty type of a new tool") << QByteArray("[Header]\r\nQTType=\r\n") << false;
        QTest::newRow("Location is not run") << QByteArray("[Header]\r\nQTType=Location\r\n") << false;
    }
    void typeDecides() {
        QFETCH(QByteArray, header);
        QFETCH(bool, runs);
        const QString path = tool(QStringLiteral("t.taQuick"),
                                  header + "Target=Clipboard\r\n[FormatStr]\r\nCount=1\r\n1=x\r\n");
        Host h;
        RunQuickTool(path, sampleValues(), DocumentFromXml("<TamselDUZU/>"), h.host());
        QCOMPARE(h.clipboard, runs ? QStringLiteral("x\r\n") : QString());
        QCOMPARE(h.message.isEmpty(), !runs);
    }

    // FileHeader is written once, FormatStr once per present character, and FileFooter once.
    // Footer Count=3 with no key 2 gives an empty line between "end" and the word count. Clipboard
    // lines end in CRLF, and the message uses the tool's file name without its extension.
    void characterToolInNumberOrder() {
        const QString path =
            tool(QStringLiteral("Cast List.taQuick"),
                 "[Header]\r\nQTType=Character\r\nTarget=Clipboard\r\n"
                 "[FileHeader]\r\nCount=1\r\n1=Cast of %ProjName%\r\n"
                 "[FormatStr]\r\nCount=2\r\n1=%FirstName% %LastName%\r\n2=  in %ProjName%\r\n"
                 "[FileFooter]\r\nCount=3\r\n1=end\r\n3=%TotalWordCount%\r\n");
        Host h;
        RunQuickTool(path, sampleValues(), characterDoc(), h.host());
        QCOMPARE(h.clipboard,
                 QStringLiteral("Cast of Storm\r\nAnna Berg\r\n  in Storm\r\nTom Reed\r\n  in Storm\r\n"
                                "Ola Lund\r\n  in Storm\r\nend\r\n\r\n1,234,567\r\n"));
        QCOMPARE(h.message, "Cast List sent to clipboard");
        QCOMPARE(h.pastes, 0);
    }

    void fileTargetWithOutputName() {
        ProjectPlaceholderValues v = sampleValues();
        // Places the project in the temporary folder, so %ProjDir%cast.txt points inside the
        // project folder and writing needs no dialog.
        v.projectFileName = dir.filePath(QStringLiteral("Novel.taDOC"));
        writeFile(dir.filePath(QStringLiteral("cast.txt")), "old content that is longer");
        const QString path = tool(QStringLiteral("f.taQuick"),
                                  "[Header]\r\nQTType=Single\r\nTarget=File\r\n"
                                  "OutputFilename=%ProjDir%cast.txt\r\n"
                                  "[FormatStr]\r\nCount=2\r\n1=%ProjName%\r\n2=by %ProjAuthor%\r\n");
        ScriptedDialogs dialogs; // no answers: a dialog would end the test
        Host h;
        RunQuickTool(path, v, DocumentFromXml("<TamselDUZU/>"), h.host());
        // The longer old content is fully replaced, not overwritten in place, and file output ends
        // lines with LF rather than CRLF.
        QCOMPARE(readFile(dir.filePath(QStringLiteral("cast.txt"))), QByteArray("Storm\nby Anna Berg\n"));
        QVERIFY(dialogs.asked.isEmpty());
        QVERIFY(h.clipboard.isEmpty());
    }

    void fileTargetAsksWithTheToolsFilter() {
        const QString path = tool(QStringLiteral("f2.taQuick"), "[Header]\r\nQTType=Single\r\nTarget=File\r\n"
                                                                "Filter=Outline|*.otl\r\nDefaultEXT=.otl\r\n"
                                                                "[FormatStr]\r\nCount=1\r\n1=x\r\n");
        ScriptedDialogs dialogs;
        // The first run takes the chosen path. The empty second answer cancels the second run. The
        // tool's "Outline|*.otl" filter is shown to the dialog as "Outline (*.otl)".
        dialogs.answers << dir.filePath(QStringLiteral("chosen.otl")) << QString();
        RunQuickTool(path, sampleValues(), DocumentFromXml("<TamselDUZU/>"), Host().host());
        QCOMPARE(readFile(dir.filePath(QStringLiteral("chosen.otl"))), QByteArray("x\n"));
        QVERIFY2(dialogs.asked.value(0).contains(QStringLiteral("Outline (*.otl)")),
                 qPrintable(dialogs.asked.value(0)));
        // Cancelled: nothing written, nothing reported.
        RunQuickTool(path, sampleValues(), DocumentFromXml("<TamselDUZU/>"), Host().host());
        QCOMPARE(dialogs.asked.size(), 2);
    }

    void unwritableFileIsReported() {
        ProjectPlaceholderValues v = sampleValues();
        v.projectFileName = dir.filePath(QStringLiteral("Novel.taDOC"));
        const QString path =
            tool(QStringLiteral("f3.taQuick"), "[Header]\r\nQTType=Single\r\nTarget=File\r\n"
                                               "OutputFilename=%ProjDir%nonexistent-folder/x.txt\r\n");
        // A path inside a missing folder makes the run throw ProjectError instead of only setting
        // a message.
        QVERIFY_THROWS_EXCEPTION(ProjectError,
                                 RunQuickTool(path, v, DocumentFromXml("<TamselDUZU/>"), Host().host()));
    }

    // A downloaded tool naming a file outside the project's folder must not replace it unasked.
    void outputNameOutsideTheProjectAsks() {
        QTemporaryDir project;
        ProjectPlaceholderValues v = sampleValues();
        v.projectFileName = project.filePath(QStringLiteral("Novel.taDOC"));
        const QString outside = dir.filePath(QStringLiteral("victim.txt"));
        writeFile(outside, "keep");
        // Three forms are checked: an absolute path, a "../" path climbing out of the project
        // folder, and a bare relative name. Each must open exactly one dialog, and the cancel must
        // leave the existing file's content as "keep".
        for (const QString& name :
             {outside, project.filePath(QStringLiteral("../victim.txt")), QStringLiteral("victim.txt")}) {
            const QString path =
                tool(QStringLiteral("out.taQuick"),
                     "[Header]\r\nQTType=Single\r\nTarget=File\r\nOutputFilename=" + name.toUtf8() +
                         "\r\n[FormatStr]\r\nCount=1\r\n1=x\r\n");
            ScriptedDialogs dialogs;
            dialogs.answers << QString(); // cancelled
            RunQuickTool(path, v, DocumentFromXml("<TamselDUZU/>"), Host().host());
            QCOMPARE(dialogs.asked.size(), 1);
            QCOMPARE(readFile(outside), QByteArray("keep"));
        }
    }

    void editorAndOtherTargets() {
        Host h;
        RunQuickTool(tool(QStringLiteral("e.taQuick"), "[Header]\r\nQTType=Single\r\nTarget=Editor\r\n"
                                                       "[FormatStr]\r\nCount=1\r\n1=%ProjName%\r\n"),
                     sampleValues(), DocumentFromXml("<TamselDUZU/>"), h.host());
        // The Editor target copies the text to the clipboard and then asks for exactly one paste.
        QCOMPARE(h.clipboard, "Storm\r\n");
        QCOMPARE(h.pastes, 1);
        Host other;
        // This tool has a lower-case "editor" target and no FormatStr, and it neither copies nor
        // pastes.
        RunQuickTool(tool(QStringLiteral("o.taQuick"), "[Header]\r\nQTType=Single\r\nTarget=editor\r\n"),
                     sampleValues(), DocumentFromXml("<TamselDUZU/>"), other.host());
        QVERIFY(other.clipboard.isEmpty());
        QCOMPARE(other.pastes, 0);
    }

    void skeletonReadsAsANewTool() {
        const QString path = dir.filePath(QStringLiteral("new.taQuick"));
        // The skeleton must read back through IniFile like a tool written by hand. Its FormatStr
        // list yields one empty entry, which matches the empty-type "new tool" row, where nothing
        // runs.
        writeFile(path, QuickToolSkeleton(QStringLiteral("anna"), QDate(2026, 3, 4)).toUtf8());
        IniFile ini(path);
        QCOMPARE(ini.readString(QStringLiteral("Header"), QStringLiteral("Filter")), "Text Files|*.txt");
        QCOMPARE(ini.readString(QStringLiteral("Details"), QStringLiteral("CreatedBy")), "anna");
        QStringList body;
        ReadNumberedList(ini, QStringLiteral("FormatStr"), body);
        QCOMPARE(body, QStringList{QString()});
    }
};

// Runs both test objects under one QApplication. qExec returns a failure count, so OR-ing keeps
// the exit status nonzero if either object fails. The inner scopes destroy each object, and the
// quick-tool temporary folder with it, before main returns.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int status = 0;
    {
        TestPlaceholders t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        TestQuickTools t;
        status |= QTest::qExec(&t, argc, argv);
    }
    return status;
}

#include "tst_placeholders.moc"
