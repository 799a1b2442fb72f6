/*
 * Writes a node list as one element of numbered children and reads it back tolerantly. Node i
 * becomes prefix + i with its text, level, id, icon and owner, and its flag image goes in a
 * sibling "StateIndex" + i; reading pairs the two by number.
 */
#include "document/TreeCodec.h"

#include "document/Values.h"

#include <QHash>
#include <map>

namespace tamsel {

std::unique_ptr<XmlElement> WriteTreeElement(const QList<TreeNodeRecord>& nodes, const QString& prefix) {
    auto tree = std::make_unique<XmlElement>(prefix);
    // Count is the node count, so entries run 0 to Count - 1; the reader's bound also admits Count
    // itself.
    tree->appendChild(QStringLiteral("Settings"))->setAttribute(QStringLiteral("Count"), nodes.size());
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        const TreeNodeRecord& n = nodes[i];
        XmlElement* e = tree->appendChild(prefix + QString::number(i));
        e->setAttribute(QStringLiteral("Text"), n.text);
        e->setAttribute(QStringLiteral("Level"), n.level);
        e->setAttribute(QStringLiteral("StateIndex"), n.nodeId);
        e->setAttribute(QStringLiteral("IconIndex"), n.iconIndex);
        // Top-level nodes carry no Owner; the reader asks for it only when level > 0.
        if (n.level > 0) e->setAttribute(QStringLiteral("Owner"), n.owner);
        tree->appendChild(QStringLiteral("StateIndex") + QString::number(i))
            ->setAttribute(QStringLiteral("StateIDX"), n.stateIndex);
    }
    return tree;
}

QList<TreeNodeRecord> ReadTreeElement(const XmlElement& tree, const QString& prefix) {
    QList<TreeNodeRecord> nodes;
    const XmlElement* settings = tree.firstChild(u"Settings");
    if (!settings) return nodes;
    const qint32 count = IntAttr(*settings, u"Count");

    // One pass over the children that exist, never over 0 … Count: a huge Count with a single
    // entry is one node's work. The first element of each name wins.
    const QString stateName = QStringLiteral("StateIndex");
    std::map<qint64, const XmlElement*> entries;
    QHash<qint64, const XmlElement*> states;
    for (const auto& c : tree.children()) {
        const QString& name = c->name();
        if (name.startsWith(prefix)) {
            // Names such as "Tree01", "Tree-1" or "TreeX" fail ParseNameNumber and are skipped, as
            // are indices above Count; a negative Count admits none.
            const std::optional<qint64> i = ParseNameNumber(QStringView(name).mid(prefix.size()));
            if (i && *i <= count) entries.try_emplace(*i, c.get());
        } else if (name.startsWith(stateName)) {
            const std::optional<qint64> i = ParseNameNumber(QStringView(name).mid(stateName.size()));
            if (i && !states.contains(*i)) states.insert(*i, c.get());
        }
    }

    nodes.reserve(qsizetype(entries.size()));
    // std::map gives ascending index order, so "Tree10" follows "Tree9" whatever their order in
    // the file.
    for (const auto& [i, e] : entries) {
        TreeNodeRecord n;
        n.text = e->attribute(u"Text");
        n.level = IntAttr(*e, u"Level");
        n.iconIndex = IntAttr(*e, u"IconIndex");
        n.nodeId = IntAttr(*e, u"StateIndex");
        // With no matching state element, stateIndex keeps -1.
        if (const XmlElement* s = states.value(i, nullptr)) n.stateIndex = IntAttr(*s, u"StateIDX");
        if (n.level > 0) n.owner = IntAttr(*e, u"Owner");
        nodes.append(n);
    }
    return nodes;
}

} // namespace tamsel
