#include "document/TreeCodec.h"

#include "document/Values.h"

#include <QHash>

namespace tamsel {

std::unique_ptr<XmlElement> WriteTreeElement(const QList<TreeNodeRecord>& nodes, const QString& prefix) {
    auto tree = std::make_unique<XmlElement>(prefix);
    tree->appendChild(QStringLiteral("Settings"))->setAttribute(QStringLiteral("Count"), nodes.size());
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        const TreeNodeRecord& n = nodes[i];
        XmlElement* e = tree->appendChild(prefix + QString::number(i));
        e->setAttribute(QStringLiteral("Text"), n.text);
        e->setAttribute(QStringLiteral("Level"), n.level);
        e->setAttribute(QStringLiteral("StateIndex"), n.nodeId);
        e->setAttribute(QStringLiteral("IconIndex"), n.iconIndex);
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

    // One pass over the children instead of a scan per index: first element of each name wins.
    QHash<QString, const XmlElement*> byName;
    byName.reserve(tree.childCount());
    qint64 lastIndex = -1; // a huge Count must not loop over indices that cannot exist
    for (const auto& c : tree.children()) {
        if (!byName.contains(c->name())) byName.insert(c->name(), c.get());
        if (c->name().startsWith(prefix)) {
            bool ok = false;
            const qint64 i = QStringView(c->name()).mid(prefix.size()).toLongLong(&ok);
            if (ok) lastIndex = std::max(lastIndex, i);
        }
    }

    const QString stateName = QStringLiteral("StateIndex");
    const qint64 last = std::min<qint64>(count, lastIndex);
    nodes.reserve(qsizetype(std::max<qint64>(last + 1, 0)));
    for (qint64 i = 0; i <= last; ++i) {
        const QString suffix = QString::number(i);
        const XmlElement* e = byName.value(prefix + suffix, nullptr);
        if (!e) continue;
        TreeNodeRecord n;
        n.text = e->attribute(u"Text");
        n.level = IntAttr(*e, u"Level");
        n.iconIndex = IntAttr(*e, u"IconIndex");
        n.nodeId = IntAttr(*e, u"StateIndex");
        if (const XmlElement* s = byName.value(stateName + suffix, nullptr))
            n.stateIndex = IntAttr(*s, u"StateIDX");
        if (n.level > 0) n.owner = IntAttr(*e, u"Owner");
        nodes.append(n);
    }
    return nodes;
}

} // namespace tamsel
