/*
 * Builds deterministic synthetic projects for the benchmarks. GenerateProse draws words from a
 * fixed list with a seeded Mersenne Twister, and GenerateSceneRtf wraps that prose in a minimal
 * RTF document. GenerateProject nests Parts, Chapters and Scenes, gives each an ID and records,
 * and stores every text as base64, with a new seed for each text so no two match. The same
 * GeneratorOptions, seed included, always give the same bytes.
 */
#include "ProjectGenerator.h"

#include "document/TreeCodec.h"
#include "document/Values.h"

#include <random>

namespace tamsel::bench {

namespace {
const char* const kWords[] = {
    "the",    "and",   "she",     "he",      "was",    "of",     "to",     "in",      "a",       "her",
    "his",    "that",  "it",      "with",    "for",    "as",     "had",    "at",      "on",      "but",
    "not",    "they",  "from",    "window",  "rain",   "letter", "silent", "walked",  "morning", "harbour",
    "before", "never", "someone", "whisper", "door",   "candle", "road",   "through", "winter",  "again",
    "don't",  "old",   "mother",  "ship",    "garden", "turned", "slowly", "dark",    "stone",   "light"};
// Array length taken from the array itself, so words can be added to kWords without touching the
// picker's range.
constexpr int kWordCount = sizeof(kWords) / sizeof(kWords[0]);
} // namespace

QByteArray GenerateProse(int words, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> pick(0, kWordCount - 1);
    std::uniform_int_distribution<int> sentence(6, 18);
    QByteArray out;
    // About six bytes a word (average word plus separator), so most outputs need no reallocation.
    out.reserve(words * 6);
    // inSentence counts words in the current sentence; sentenceLen is drawn anew after each full
    // stop, between 6 and 18 words.
    int inSentence = 0, sentenceLen = sentence(rng), sentences = 0;
    for (int i = 0; i < words; ++i) {
        QByteArray w = kWords[pick(rng)];
        // Capitalises the first word of each sentence, in place on the copied word.
        if (inSentence == 0) w[0] = char(std::toupper(w[0]));
        out += w;
        if (++inSentence == sentenceLen) {
            out += ". ";
            inSentence = 0;
            sentenceLen = sentence(rng);
            // A line break after every fifth sentence makes the paragraphs that GenerateSceneRtf
            // splits on.
            if (++sentences % 5 == 0) out += "\n";
        } else {
            // A comma falls after every eleventh word (i = 10, 21, 32, ...) unless that word ends
            // a sentence.
            out += (i % 11 == 10) ? ", " : " ";
        }
    }
    // Ends with a separator, not a word; with words <= 0 the result is empty.
    return out;
}

QByteArray GenerateSceneRtf(int words, unsigned seed) {
    const QByteArray prose = GenerateProse(words, seed);
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Times "
                     "New Roman;}}\r\n"
                     "{\\colortbl ;\\red128\\green0\\blue0;}\r\n\\viewkind4\\uc1\\pard\\fi360\\f0\\fs24 ";
    // Paragraph counter, so that the third, sixth, ninth and later paragraphs carry the
    // formatting.
    int n = 0;
    // A trailing newline leaves an empty last piece, which still becomes an empty paragraph.
    for (const QByteArray& para : prose.split('\n')) {
        // Every third paragraph carries some italics and colour, as real scenes do.
        if (++n % 3 == 0)
            rtf += "\\i " + para.left(40) + "\\i0 \\cf1 " + para.mid(40) + "\\cf0";
        else
            rtf += para;
        rtf += "\\par\r\n";
    }
    // Closes the group opened by the header's first brace.
    rtf += "}\r\n";
    return rtf;
}

// Ten scenes per Chapter and at most ten Parts; integer division drops any remainder: 5000 gives
// 500 chapters, 10 parts of 50; 150 gives 10 parts of 1 chapter, so 100 scenes; 5 rounds up to one
// chapter of 10 scenes.
GeneratorOptions OptionsForScenes(int scenes) {
    GeneratorOptions o;
    o.scenesPerChapter = 10;
    const int chapters = std::max(1, scenes / 10);
    o.parts = std::min(10, chapters);
    o.chaptersPerPart = std::max(1, chapters / o.parts);
    return o;
}

ProjectDocument GenerateProject(const GeneratorOptions& o) {
    ProjectDocument doc;
    QList<TreeNodeRecord> tree;
    unsigned seed = o.seed;
    for (int p = 0; p < o.parts; ++p) {
        // Parts, Chapters and Scenes all draw IDs from the Part counter, so IDs are unique across
        // the three levels.
        const qint32 partId = doc.NextNodeID(ProjectDocument::Counter::Part);
        tree.append({QStringLiteral("Part %1").arg(p + 1), 0, partId, 0, 0, -1});
        auto part = std::make_unique<XmlElement>(QStringLiteral("Part") + QString::number(partId));
        SetBase64Text(*part->appendChild(QStringLiteral("Notes")), GenerateSceneRtf(50, seed++));
        doc.putRecord(std::move(part));
        for (int c = 0; c < o.chaptersPerPart; ++c) {
            const qint32 chapterId = doc.NextNodeID(ProjectDocument::Counter::Part);
            tree.append({QStringLiteral("Chapter %1").arg(c + 1), 1, chapterId, 1, partId, -1});
            for (int s = 0; s < o.scenesPerChapter; ++s) {
                const qint32 sceneId = doc.NextNodeID(ProjectDocument::Counter::Part);
                tree.append(
                    {QStringLiteral("Scene %1").arg(s + 1), 2, sceneId, 3, chapterId, s % 7 == 0 ? 4 : -1});
                auto scene = std::make_unique<XmlElement>(QStringLiteral("Scene") + QString::number(sceneId));
                SetBase64Text(*scene->appendChild(QStringLiteral("Edit")),
                              GenerateSceneRtf(o.wordsPerScene, seed++));
                SetBase64Text(*scene->appendChild(QStringLiteral("Notes")), GenerateSceneRtf(40, seed++));
                XmlElement* stats = scene->appendChild(QStringLiteral("Stats"));
                // The stored WordCount is the requested count, not a count of the generated text.
                stats->setAttribute(QStringLiteral("WordCount"), o.wordsPerScene);
                stats->setAttribute(QStringLiteral("WPM"), 20);
                stats->setAttribute(QStringLiteral("KPM"), 6000);
                stats->setAttribute(QStringLiteral("Time"), 3000 + s);
                doc.putRecord(std::move(scene));
            }
        }
    }
    // Written after every scene is added, from the list built in the loops above.
    doc.putRecord(WriteTreeElement(tree, QStringLiteral("Tree")));
    for (int i = 0; i < o.characters; ++i) {
        // Characters take IDs from their own counter, apart from the tree nodes.
        const qint32 n = doc.NextNodeID(ProjectDocument::Counter::Character);
        auto ch = std::make_unique<XmlElement>(QStringLiteral("Char") + QString::number(n));
        SetTextAttr(*ch, QStringLiteral("Name"), QStringLiteral("Character %1").arg(n));
        SetBase64Text(*ch->appendChild(QStringLiteral("Bio")), GenerateSceneRtf(300, seed++));
        doc.putRecord(std::move(ch));
    }
    QStringList log;
    // Each line's two numbers are i*100 and i*100 + 50, so lines differ and rise steadily.
    for (int i = 0; i < o.logLines; ++i)
        log << QStringLiteral("writer|%1|2026-01-01 10:00:00|%2|File Opened").arg(i * 100).arg(i * 100 + 50);
    auto logs = std::make_unique<XmlElement>(QStringLiteral("Logs"));
    SetBase64Text(*logs, LinesToBytes(log));
    doc.putRecord(std::move(logs));
    return doc;
}

} // namespace tamsel::bench
