/*
 * Gathers a project's headline figures straight from the stored records: the title from Settings,
 * part, chapter and scene counts from Tree, and counts of numbered character, location and item
 * records. Scene ids are collected in tree order for GetProjectTotals.
 */
#include "document/ProjectSummary.h"

#include "document/TreeCodec.h"
#include "document/Values.h"

namespace tamsel {

ProjectSummary SummarizeProject(const ProjectDocument& doc) {
    ProjectSummary s;
    if (const XmlElement* settings = doc.record(u"Settings"))
        if (const XmlElement* general = settings->firstChild(u"General"))
            s.title = TextAttr(*general, u"Title");

    QList<qint32> sceneIds;
    if (const XmlElement* tree = doc.record(u"Tree")) {
        // Levels as the tree view would show them: a node whose owner is unknown sits at the top.
        QHash<qint32, int> levelById;
        // A node's level is its owner's computed level plus one; the stored Level only decides
        // whether an owner is looked up, and an owner not yet seen gives 0. Nodes 1, 2 (owner 1),
        // 3 (owner 2) get 0, 1, 2; deeper nodes count nowhere.
        for (const TreeNodeRecord& n : ReadTreeElement(*tree, QStringLiteral("Tree"))) {
            int level = 0;
            if (n.level > 0) {
                auto owner = levelById.constFind(n.owner);
                level = owner == levelById.constEnd() ? 0 : *owner + 1;
            }
            levelById.insert(n.nodeId, level);
            if (level == 0)
                ++s.parts;
            else if (level == 1)
                ++s.chapters;
            else if (level == 2) {
                ++s.scenes;
                sceneIds.append(n.nodeId);
            }
        }
    }
    s.characters = int(doc.numberedRecords(QStringLiteral("Char"), doc.HighCharacter).size());
    s.locations = int(doc.numberedRecords(QStringLiteral("Locations"), doc.HighLocation).size());
    s.items = int(doc.numberedRecords(QStringLiteral("Items"), doc.HighItem).size());
    s.totals = GetProjectTotals(doc, sceneIds);
    return s;
}

QString FormatDuration(qint64 seconds) {
    // Negatives read as zero; 93784 seconds gives "01 - 02:03:04".
    if (seconds < 0) seconds = 0;
    const auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return QStringLiteral("%1 - %2:%3:%4")
        .arg(two(seconds / 86400), two(seconds / 3600 % 24), two(seconds / 60 % 60), two(seconds % 60));
}

} // namespace tamsel
