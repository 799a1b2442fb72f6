#include "document/ProjectSummary.h"

#include "document/TreeCodec.h"
#include "document/Values.h"

namespace tamsel {

namespace {
// Records prefix + n for n = 0 … high that exist. Walks the records rather than the numbers so
// that a damaged counter cannot make it loop for ages.
int countRecords(const ProjectDocument& doc, const QString& prefix, qint32 high) {
    int n = 0;
    for (const auto& child : doc.ProjectRoot().children()) {
        const QString& name = child->name();
        if (!name.startsWith(prefix) || doc.record(name) != child.get()) continue;
        const QStringView digits = QStringView(name).mid(prefix.size());
        const auto value = ParseStrictInt(digits);
        const bool canonical = !digits.isEmpty() && digits[0].isDigit() && (digits == u"0" || digits[0] != u'0');
        if (value && canonical && *value <= high) ++n;
    }
    return n;
}
} // namespace

ProjectSummary SummarizeProject(const ProjectDocument& doc) {
    ProjectSummary s;
    if (const XmlElement* settings = doc.record(u"Settings"))
        if (const XmlElement* general = settings->firstChild(u"General")) s.title = TextAttr(*general, u"Title");

    QList<qint32> sceneIds;
    if (const XmlElement* tree = doc.record(u"Tree")) {
        // Levels as the tree view would show them: a node whose owner is unknown sits at the top.
        QHash<qint32, int> levelById;
        for (const TreeNodeRecord& n : ReadTreeElement(*tree, QStringLiteral("Tree"))) {
            int level = 0;
            if (n.level > 0) {
                auto owner = levelById.constFind(n.owner);
                level = owner == levelById.constEnd() ? 0 : *owner + 1;
            }
            levelById.insert(n.nodeId, level);
            if (level == 0) ++s.parts;
            else if (level == 1) ++s.chapters;
            else if (level == 2) {
                ++s.scenes;
                sceneIds.append(n.nodeId);
            }
        }
    }
    s.characters = countRecords(doc, QStringLiteral("Char"), doc.HighCharacter);
    s.locations = countRecords(doc, QStringLiteral("Locations"), doc.HighLocation);
    s.items = countRecords(doc, QStringLiteral("Items"), doc.HighItem);
    s.totals = GetProjectTotals(doc, sceneIds);
    return s;
}

QString FormatDuration(qint64 seconds) {
    if (seconds < 0) seconds = 0;
    const auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return QStringLiteral("%1 - %2:%3:%4")
        .arg(two(seconds / 86400), two(seconds / 3600 % 24), two(seconds / 60 % 60), two(seconds % 60));
}

} // namespace tamsel
