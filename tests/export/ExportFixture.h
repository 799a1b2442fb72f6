/*
 * Builds a small project in memory as a set of records keyed by node id, plus the flat, ordered
 * list of TreeNodeRecord that describes the outline (level 0 Parts, level 1 Chapters, level 2
 * scenes, each pointing to its owner's id). The constructor fills both through part(), chapter()
 * and scene(), then writes the Tree element from the list. A test that adds a scene later must
 * call scene() and then write the Tree element again, because the document only holds the copy
 * written at that time.
 */
#pragma once

// A small project for the export tests: two exported Parts (the second without its title) and
// a third one left out, three Chapters of which one is left out, an unused and a Data scene,
// formatting and text beyond ASCII (emoji included).

#include "document/ChapterRecord.h"
#include "document/PartRecord.h"
#include "document/ProjectDocument.h"
#include "document/ProjectSettings.h"
#include "document/SceneRecord.h"
#include "document/TreeCodec.h"
#include "document/TreeImages.h"
#include "richtext/RtfWriter.h"

#include <QTextDocument>

namespace tamsel::test {

// Lets QTextDocument parse the HTML and RtfWriter turn the result into RTF, so scene text is
// stored in the same form the editor saves.
inline QByteArray RtfFromHtml(const QString& html) {
    QTextDocument doc;
    doc.setHtml(html);
    return RtfWriter::write(doc);
}

struct ExportFixture {
    ProjectDocument doc;
    QList<TreeNodeRecord> nodes;

    // The calls run in outline order: scene() places a scene by searching the list for its
    // Chapter, so the Chapter has to be appended before its scenes.
    ExportFixture() {
        ProjectSettings s;
        s.title = QStringLiteral("Café Novel");
        s.author = QStringLiteral("Zoë Writer");
        s.email = QStringLiteral("zoe@example.org");
        s.website = QStringLiteral("https://example.org");
        doc.putRecord(s.toElement());
        part(1, "Part One", true, true);
        chapter(2, 1, "Arrival", true, true);
        scene(3, 2, "Dawn", TreeImage::Scene,
              RtfFromHtml(QStringLiteral(
                  "<p>Café at dawn <b>bold</b> <i>italic</i> <u>under</u> <s>struck</s> "
                  "<span style='color:#ff0000'>red</span> Привет 😀</p>"
                  "<p align=center>Centred line</p><ul><li>First item</li><li>Second item</li></ul>")));
        scene(4, 2, "Dusk", TreeImage::Scene, RtfFromHtml(QStringLiteral("<p>Second scene text.</p>")));
        scene(5, 2, "Unused", TreeImage::UnusedScene, RtfFromHtml(QStringLiteral("<p>UNUSED TEXT</p>")));
        // This scene stores raw bytes rather than RTF, so a Data scene's text reaches the exporter
        // exactly as written here.
        scene(6, 2, "Data", TreeImage::DataScene, QByteArray("DATA TEXT"));
        chapter(7, 1, "Hidden", true, false);
        scene(8, 7, "Hidden scene", TreeImage::Scene,
              RtfFromHtml(QStringLiteral("<p>HIDDEN CHAPTER TEXT</p>")));
        part(9, "Part Two", false, true);
        chapter(10, 9, "Departure", true, true);
        scene(11, 10, "End", TreeImage::Scene, RtfFromHtml(QStringLiteral("<p>Last scene 🎉 here.</p>")));
        part(12, "Part Three", true, false);
        chapter(13, 12, "Cut", true, true);
        scene(14, 13, "Cut scene", TreeImage::Scene, RtfFromHtml(QStringLiteral("<p>HIDDEN PART TEXT</p>")));
        // 14 is the largest id handed out above.
        doc.HighPart = 14;
        // Written last, so the Tree element holds every node appended above.
        doc.putRecord(WriteTreeElement(nodes, QStringLiteral("Tree")));
    }

    void part(qint32 id, const char* title, bool useTitle, bool usePart) {
        // Parts sit at level 0, with owner 0 and state index -1.
        nodes.append({QString::fromUtf8(title), 0, id, TreeImage::Part, 0, -1});
        PartRecord r;
        r.useTitle = useTitle;
        r.usePart = usePart;
        doc.putRecord(r.toElement(id));
    }
    void chapter(qint32 id, qint32 owner, const char* title, bool useTitle, bool useChapter) {
        nodes.append({QString::fromUtf8(title), 1, id, TreeImage::Chapter, owner, -1});
        ChapterRecord r;
        r.useTitle = useTitle;
        r.useChapter = useChapter;
        doc.putRecord(r.toElement(id));
    }
    // Inserts the scene right after its Chapter or that Chapter's last scene. Example: with [Part
    // 1, Ch 2, Sc 3], scene(4, 2, …) sets at=2 at Ch 2 and at=3 at Sc 3, so it becomes the fourth
    // entry. A later scene(15, 10, …) lands after scene 11 and before Part 12.
    void scene(qint32 id, qint32 owner, const char* title, int image, const QByteArray& text) {
        // After the Chapter's last scene, so scenes added by a test land in their Chapter.
        qsizetype at = 0;
        // If no node matches the owner, at stays 0 and the scene goes to the front of the list.
        for (qsizetype i = 0; i < nodes.size(); ++i)
            if (nodes[i].nodeId == owner || (nodes[i].level == 2 && nodes[i].owner == owner)) at = i + 1;
        nodes.insert(at, {QString::fromUtf8(title), 2, id, image, owner, -1});
        SceneRecord r;
        r.edit = text;
        doc.putRecord(r.toElement(id));
    }
};

} // namespace tamsel::test
