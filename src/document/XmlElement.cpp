#include "document/XmlElement.h"

#include "document/ProjectError.h"

#include <QCoreApplication>
#include <QHash>
#include <QXmlStreamReader>

namespace tamsel {

XmlElement::~XmlElement() {
    // Move every descendant into one flat list and empty each before it is destroyed, so no
    // destructor ever finds children to recurse into.
    std::vector<std::unique_ptr<XmlElement>> pending = std::move(m_children);
    while (!pending.empty()) {
        std::unique_ptr<XmlElement> e = std::move(pending.back());
        pending.pop_back();
        for (auto& c : e->m_children)
            pending.push_back(std::move(c));
        e->m_children.clear();
    }
}

qsizetype XmlElement::findAttribute(QStringView name) const {
    for (qsizetype i = 0; i < m_attributes.size(); ++i)
        if (m_attributes[i].name == name) return i;
    return -1;
}

QString XmlElement::attribute(QStringView name, const QString& def) const {
    const qsizetype i = findAttribute(name);
    return i >= 0 ? m_attributes[i].value : def;
}

void XmlElement::setAttribute(const QString& name, const QString& value) {
    const qsizetype i = findAttribute(name);
    if (i >= 0)
        m_attributes[i].value = value;
    else
        m_attributes.append({name, value});
}

void XmlElement::removeAttribute(QStringView name) {
    const qsizetype i = findAttribute(name);
    if (i >= 0) m_attributes.removeAt(i);
}

XmlElement* XmlElement::firstChild(QStringView name) const {
    for (const auto& c : m_children)
        if (c->m_name == name) return c.get();
    return nullptr;
}

XmlElement* XmlElement::appendChild(std::unique_ptr<XmlElement> child) {
    child->m_parent = this;
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

XmlElement* XmlElement::replaceOrAppend(std::unique_ptr<XmlElement> child) {
    for (auto& c : m_children) {
        if (c->m_name == child->m_name) {
            child->m_parent = this;
            c = std::move(child);
            return c.get();
        }
    }
    return appendChild(std::move(child));
}

qsizetype XmlElement::indexOf(const XmlElement* child) const {
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == child) return qsizetype(i);
    return -1;
}

std::unique_ptr<XmlElement> XmlElement::takeChild(const XmlElement* child) {
    const qsizetype i = indexOf(child);
    if (i < 0) return nullptr;
    std::unique_ptr<XmlElement> taken = std::move(m_children[size_t(i)]);
    m_children.erase(m_children.begin() + i);
    taken->m_parent = nullptr;
    return taken;
}

std::unique_ptr<XmlElement> XmlElement::clone() const {
    const auto shallowCopy = [](const XmlElement& e) {
        auto copy = std::make_unique<XmlElement>(e.m_name);
        copy->m_attributes = e.m_attributes;
        copy->m_text = e.m_text;
        return copy;
    };
    auto root = shallowCopy(*this);
    std::vector<std::pair<const XmlElement*, XmlElement*>> pending{{this, root.get()}};
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();
        to->m_children.reserve(from->m_children.size());
        for (const auto& c : from->m_children)
            pending.emplace_back(c.get(), to->appendChild(shallowCopy(*c)));
    }
    return root;
}

bool XmlElement::equals(const XmlElement& other) const {
    std::vector<std::pair<const XmlElement*, const XmlElement*>> pending{{this, &other}};
    while (!pending.empty()) {
        const auto [a, b] = pending.back();
        pending.pop_back();
        if (a->m_name != b->m_name || a->m_attributes != b->m_attributes || a->m_text != b->m_text ||
            a->m_children.size() != b->m_children.size())
            return false;
        for (size_t i = 0; i < a->m_children.size(); ++i)
            pending.emplace_back(a->m_children[i].get(), b->m_children[i].get());
    }
    return true;
}

std::unique_ptr<XmlElement> ParseXml(const QByteArray& utf8) {
    QXmlStreamReader reader(utf8);
    std::unique_ptr<XmlElement> root;
    XmlElement* current = nullptr;
    int depth = 0;
    // Element and attribute names repeat thousands of times in a project (every scene has the
    // same children); sharing one string per name keeps them together in memory, which makes
    // look-ups by name over many records markedly faster.
    QHash<QString, QString> names;
    const auto intern = [&names](QStringView name) {
        QString key = name.toString();
        auto it = names.constFind(key);
        if (it == names.constEnd()) it = names.insert(key, key);
        return *it;
    };
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (++depth > kMaxXmlDepth)
                throw ProjectError(
                    QStringLiteral(
                        "The project XML nests elements deeper than %1 levels (line %2, column %3)")
                        .arg(kMaxXmlDepth)
                        .arg(reader.lineNumber())
                        .arg(reader.columnNumber()));
            auto element = std::make_unique<XmlElement>(intern(reader.qualifiedName()));
            const QXmlStreamAttributes attrs = reader.attributes();
            for (const QXmlStreamAttribute& a : attrs)
                element->setAttribute(intern(a.qualifiedName()), a.value().toString());
            if (current) {
                current = current->appendChild(std::move(element));
            } else {
                root = std::move(element);
                current = root.get();
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            if (current) current = current->parent();
            break;
        case QXmlStreamReader::Characters:
            // Comments, CDATA sections and entity references split text into many pieces.
            if (current && !reader.isWhitespace()) current->appendText(reader.text());
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        throw ProjectError(
            QCoreApplication::translate("tamsel", "The project XML is malformed: %1 (line %2, column %3)")
                .arg(reader.errorString())
                .arg(reader.lineNumber())
                .arg(reader.columnNumber()));
    if (!root)
        throw ProjectError(QCoreApplication::translate("tamsel", "The project XML has no document element"));
    return root;
}

namespace {

void appendEscaped(QByteArray& out, const QString& s, bool attribute) {
    // Fast path: nothing to escape (the common case for Base64 payloads).
    bool plain = true;
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (u == '&' || u == '<' || u == '>' || u == '"' || u < 0x20) {
            plain = false;
            break;
        }
    }
    if (plain) {
        out += s.toUtf8();
        return;
    }
    QString escaped;
    escaped.reserve(s.size() + 16);
    for (QChar c : s) {
        switch (c.unicode()) {
        case '&':
            escaped += QLatin1String("&amp;");
            break;
        case '<':
            escaped += QLatin1String("&lt;");
            break;
        case '>':
            escaped += QLatin1String("&gt;");
            break;
        case '"':
            escaped += attribute ? QLatin1String("&quot;") : QLatin1String("\"");
            break;
        case '\t':
            escaped += attribute ? QLatin1String("&#9;") : QLatin1String("\t");
            break;
        case '\n':
            escaped += QLatin1String("&#10;");
            break;
        case '\r':
            escaped += QLatin1String("&#13;");
            break;
        default:
            // Other control characters cannot appear in XML 1.0 at all; drop them.
            if (c.unicode() >= 0x20) escaped += c;
        }
    }
    out += escaped.toUtf8();
}

void indent(QByteArray& out, qsizetype depth) {
    out.append(QByteArray(depth * 2, ' '));
}

void writeEndTag(QByteArray& out, const XmlElement& e) {
    out += "</";
    out += e.name().toUtf8();
    out += ">\r\n";
}

// Writes the start tag and text; returns true when the element's children and end tag follow.
bool writeStart(QByteArray& out, const XmlElement& e, qsizetype depth) {
    indent(out, depth);
    out += '<';
    out += e.name().toUtf8();
    for (const XmlAttribute& a : e.attributes()) {
        out += ' ';
        out += a.name.toUtf8();
        out += "=\"";
        appendEscaped(out, a.value, true);
        out += '"';
    }
    if (e.childCount() == 0 && e.text().isEmpty()) {
        out += "/>\r\n";
        return false;
    }
    out += '>';
    appendEscaped(out, e.text(), false);
    if (e.childCount() == 0) {
        writeEndTag(out, e);
        return false;
    }
    out += "\r\n";
    return true;
}

} // namespace

QByteArray SerializeXml(const XmlElement& root) {
    QByteArray out;
    out.reserve(1 << 16);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    // The open elements with the index of the next child to write.
    std::vector<std::pair<const XmlElement*, qsizetype>> open;
    if (writeStart(out, root, 0)) open.emplace_back(&root, 0);
    while (!open.empty()) {
        auto& [e, next] = open.back();
        if (next < e->childCount()) {
            const XmlElement& child = *e->childAt(next++);
            if (writeStart(out, child, qsizetype(open.size()))) open.emplace_back(&child, 0);
            continue;
        }
        const XmlElement& done = *e;
        open.pop_back();
        indent(out, qsizetype(open.size()));
        writeEndTag(out, done);
    }
    return out;
}

} // namespace tamsel
