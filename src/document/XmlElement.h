#pragma once

// A small element tree for the project document. Unlike QDom it keeps attributes in the
// order they were set, which the file format prescribes, and it parses and serialises large
// Base64 payloads quickly.

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

namespace tamsel {

struct XmlAttribute {
    QString name;
    QString value;
    bool operator==(const XmlAttribute&) const = default;
};

class XmlElement {
  public:
    explicit XmlElement(QString name) : m_name(std::move(name)) {}
    // Frees the subtree without recursion: a hostile file may nest elements arbitrarily deep.
    ~XmlElement();
    XmlElement(const XmlElement&) = delete;
    XmlElement& operator=(const XmlElement&) = delete;

    const QString& name() const { return m_name; }
    XmlElement* parent() const { return m_parent; }

    // Attributes, in the order first set.
    const QList<XmlAttribute>& attributes() const { return m_attributes; }
    bool hasAttribute(QStringView name) const { return findAttribute(name) >= 0; }
    QString attribute(QStringView name, const QString& def = {}) const;
    void setAttribute(const QString& name, const QString& value);
    void setAttribute(const QString& name, qint64 value) { setAttribute(name, QString::number(value)); }
    void removeAttribute(QStringView name);

    // Text content (the concatenation of the element's non-blank text pieces). It is held as
    // UTF-8, as read from the file: most of a project's bytes are Base64 text, which would take
    // twice the room as UTF-16. text() decodes on each call; textBytes() does not.
    QString text() const { return QString::fromUtf8(m_text); }
    const QByteArray& textBytes() const { return m_text; }
    void setText(const QString& text) { m_text = text.toUtf8(); }
    void setTextBytes(QByteArray utf8) { m_text = std::move(utf8); }

    // Child elements.
    qsizetype childCount() const { return qsizetype(m_children.size()); }
    XmlElement* childAt(qsizetype i) const { return m_children[size_t(i)].get(); }
    const std::vector<std::unique_ptr<XmlElement>>& children() const { return m_children; }
    XmlElement* firstChild(QStringView name) const;
    XmlElement* appendChild(std::unique_ptr<XmlElement> child);
    XmlElement* appendChild(const QString& name) { return appendChild(std::make_unique<XmlElement>(name)); }
    // Replaces the first child of the same name in place, or appends.
    XmlElement* replaceOrAppend(std::unique_ptr<XmlElement> child);
    std::unique_ptr<XmlElement> takeChild(const XmlElement* child);
    void clearChildren() { m_children.clear(); }
    qsizetype indexOf(const XmlElement* child) const;

    // Both walk the subtree with an explicit stack, so any depth is safe.
    std::unique_ptr<XmlElement> clone() const;
    // Same name, attributes (in order), text and children, over the whole subtree.
    bool equals(const XmlElement& other) const;

  private:
    friend class XmlTreeBuilder;
    qsizetype findAttribute(QStringView name) const;

    QString m_name;
    QList<XmlAttribute> m_attributes;
    QByteArray m_text;
    std::vector<std::unique_ptr<XmlElement>> m_children;
    XmlElement* m_parent = nullptr;
};

// The deepest element nesting ParseXml accepts. A project is a few levels deep (records, their
// children, the tree's entries); anything near this is a damaged or hostile file.
inline constexpr int kMaxXmlDepth = 256;

// Parses an XML document (UTF-8, or the encoding its declaration names) and returns its document element;
// whitespace-only text is ignored. Throws ProjectError with the parser's message and position on malformed
// input, and on elements nested deeper than kMaxXmlDepth.
std::unique_ptr<XmlElement> ParseXml(const QByteArray& utf8);
// The same for XML nobody else holds: its memory is given back to the system while it is
// parsed, so the XML and the tree built from it never take their full size together.
std::unique_ptr<XmlElement> ParseXml(QByteArray&& utf8);

// Serialises with an XML declaration, one element per line, two spaces per level, CR LF line
// ends and text written inline between its element's tags. Iterative, so any depth is safe.
QByteArray SerializeXml(const XmlElement& root);

} // namespace tamsel
