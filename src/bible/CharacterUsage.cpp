/*
 * Walks the level-2 tree nodes and looks each one up as a scene record. From each it reads the
 * word count, the viewpoint from Status and the listed characters from Chars. Every non-empty
 * short name is then matched exactly against both, and a name given twice gets the same figures in
 * each of its entries.
 */
#include "bible/CharacterUsage.h"

#include "document/SceneRecord.h"
#include "document/Values.h"

namespace tamsel {

QList<CharacterUsage> ComputeCharacterUsage(const ProjectDocument& doc, const QList<TreeNodeRecord>& nodes,
                                            const QStringList& shortNames) {
    QList<CharacterUsage> usage(shortNames.size());
    for (const TreeNodeRecord& node : nodes) {
        if (node.level != 2) continue;
        const XmlElement* scene = doc.record(SceneRecord::elementName(node.nodeId));
        if (!scene) continue;
        const XmlElement* status = scene->firstChild(u"Status");
        const XmlElement* chars = scene->firstChild(u"Chars");
        if (!status || !chars || !scene->firstChild(u"Stats")) continue;
        const qint64 words = ReadSceneStats(*scene).words;
        const QString viewpoint = TextAttr(*status, u"ViewPoint");
        const QStringList inScene = Base64ElementToLines(chars);
        for (qsizetype i = 0; i < shortNames.size(); ++i) {
            // A character without a short name would otherwise tell every scene that has no
            // viewpoint.
            if (shortNames[i].isEmpty()) continue;
            CharacterUsage& u = usage[i];
            // The viewpoint wins. In a 1200-word scene told by Ann that lists Ann and Bob, Ann
            // gains one viewpoint scene and 1200 viewpoint words, and Bob gains one scene and 1200
            // words.
            if (viewpoint == shortNames[i]) {
                ++u.viewpointScenes;
                u.viewpointWords += words;
            } else if (inScene.contains(shortNames[i])) {
                ++u.usedIn;
                u.words += words;
            }
        }
    }
    return usage;
}

} // namespace tamsel
