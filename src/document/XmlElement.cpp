#include "document/XmlElement.h"

#include "document/ProjectError.h"

#include <QHash>
#include <QXmlStreamReader>

namespace tamsel {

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
    auto copy = std::make_unique<XmlElement>(m_name);
    copy->m_attributes = m_attributes;
    copy->m_text = m_text;
    for (const auto& c : m_children)
        copy->appendChild(c->clone());
    return copy;
}

bool XmlElement::equals(const XmlElement& other) const {
    if (m_name != other.m_name || m_attributes != other.m_attributes || m_text != other.m_text ||
        m_children.size() != other.m_children.size())
        return false;
    for (size_t i = 0; i < m_children.size(); ++i)
        if (!m_children[i]->equals(*other.m_children[i])) return false;
    return true;
}

std::unique_ptr<XmlElement> ParseXml(const QByteArray& utf8) {
    QXmlStreamReader reader(utf8);
    std::unique_ptr<XmlElement> root;
    XmlElement* current = nullptr;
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
            if (current) current = current->parent();
            break;
        case QXmlStreamReader::Characters:
            if (current && !reader.isWhitespace()) {
                QString t = current->text();
                t += reader.text();
                current->setText(std::move(t));
            }
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        throw ProjectError(QStringLiteral("The project XML is malformed: %1 (line %2, column %3)")
                               .arg(reader.errorString())
                               .arg(reader.lineNumber())
                               .arg(reader.columnNumber()));
    if (!root) throw ProjectError(QStringLiteral("The project XML has no document element"));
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

void writeElement(QByteArray& out, const XmlElement& e, int depth) {
    out.append(QByteArray(depth * 2, ' '));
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
        return;
    }
    out += '>';
    appendEscaped(out, e.text(), false);
    if (e.childCount() > 0) {
        out += "\r\n";
        for (const auto& c : e.children())
            writeElement(out, *c, depth + 1);
        out.append(QByteArray(depth * 2, ' '));
    }
    out += "</";
    out += e.name().toUtf8();
    out += ">\r\n";
}

} // namespace

QByteArray SerializeXml(const XmlElement& root) {
    QByteArray out;
    out.reserve(1 << 16);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    writeElement(out, root, 0);
    return out;
}

} // namespace tamsel
