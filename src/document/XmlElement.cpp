#include "document/XmlElement.h"

#include "document/ProjectError.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <algorithm>
#include <cstring>
#include <expat.h>
#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif
#include <string>
#include <string_view>
#include <unordered_map>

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

// Builds the tree from expat's events. Text is kept as the UTF-8 expat hands over; a text run
// (the characters between two pieces of markup) that is only literal blanks is dropped, so
// indentation never becomes text while a blank written as a character reference or in a CDATA
// section stays.
class XmlTreeBuilder {
  public:
    XmlTreeBuilder() : m_parser(XML_ParserCreateNS(nullptr, kNamespaceSeparator)) {
        if (!m_parser) throw std::bad_alloc();
        // Qualified names come back as "uri, local name, prefix", so "p:name" can be rebuilt.
        XML_SetReturnNSTriplet(m_parser, XML_TRUE);
        XML_SetUserData(m_parser, this);
        XML_SetElementHandler(m_parser, &XmlTreeBuilder::onStart, &XmlTreeBuilder::onEnd);
        XML_SetCharacterDataHandler(m_parser, &XmlTreeBuilder::onText);
        XML_SetCdataSectionHandler(m_parser, &XmlTreeBuilder::onCdataStart, &XmlTreeBuilder::onMarkup);
        XML_SetCommentHandler(m_parser, [](void* self, const XML_Char*) { onMarkup(self); });
        XML_SetUnknownEncodingHandler(m_parser, &XmlTreeBuilder::onUnknownEncoding, nullptr);
        XML_SetProcessingInstructionHandler(
            m_parser, [](void* self, const XML_Char*, const XML_Char*) { onMarkup(self); });
    }
    ~XmlTreeBuilder() { XML_ParserFree(m_parser); }

    // A declared encoding expat does not know itself (windows-1252, ISO-8859-15, …): a
    // single-byte one is read through the platform's converter, byte by byte. Others stay
    // refused, as expat reports them.
    static int XMLCALL onUnknownEncoding(void*, const XML_Char* name, XML_Encoding* info) {
        QStringDecoder decoder(name);
        if (!decoder.isValid()) return XML_STATUS_ERROR;
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            decoder.resetState();
            const QString c = decoder.decode(QByteArrayView(&byte, 1));
            if (c.size() != 1 || c[0].isSurrogate()) return XML_STATUS_ERROR; // not single-byte
            // XML's own characters must be where ASCII has them.
            if (b < 0x80 && c[0].unicode() != b) return XML_STATUS_ERROR;
            info->map[b] = c[0] == QChar::ReplacementCharacter ? -1 : int(c[0].unicode());
        }
        info->data = nullptr;
        info->convert = nullptr;
        info->release = nullptr;
        return XML_STATUS_OK;
    }
    XmlTreeBuilder(const XmlTreeBuilder&) = delete;
    XmlTreeBuilder& operator=(const XmlTreeBuilder&) = delete;

    // spent, when not null, is bytes' own data, which nobody reads after the parser: the pages
    // it has read are given back on the way.
    std::unique_ptr<XmlElement> parse(const QByteArray& bytes, char* spent) {
        // Fed in pieces: expat copies its input into a buffer of its own, and the whole
        // document at once would double the memory a load needs.
        constexpr qsizetype kPiece = qsizetype(1) << 18;
        qsizetype at = 0;
        do {
            if (spent) releasePages(spent, spent + at);
            const int n = int(std::min(kPiece, bytes.size() - at));
            if (n > 0) {
                void* buffer = XML_GetBuffer(m_parser, n);
                if (!buffer) throw std::bad_alloc();
                memcpy(buffer, bytes.constData() + at, size_t(n));
            }
            at += n;
            if (XML_ParseBuffer(m_parser, n, at == bytes.size()) != XML_STATUS_OK) {
                if (!m_error.isEmpty()) throw ProjectError(m_error);
                throw ProjectError(QCoreApplication::translate(
                                       "tamsel", "The project XML is malformed: %1 (line %2, column %3)")
                                       .arg(QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(m_parser))))
                                       .arg(XML_GetCurrentLineNumber(m_parser))
                                       .arg(XML_GetCurrentColumnNumber(m_parser)));
            }
        } while (at < bytes.size());
        if (!m_root)
            throw ProjectError(
                QCoreApplication::translate("tamsel", "The project XML has no document element"));
        return std::move(m_root);
    }

  private:
    static constexpr XML_Char kNamespaceSeparator = '\x01';

    // Returns the whole pages between begin and end to the system; they read as zeros after.
    static void releasePages([[maybe_unused]] char* begin, [[maybe_unused]] char* end) {
#ifdef __linux__
        const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
        const uintptr_t from = (uintptr_t(begin) + page - 1) & ~(page - 1);
        const uintptr_t to = uintptr_t(end) & ~(page - 1);
        if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
#endif
    }

    static XmlTreeBuilder& self(void* p) {
        return *static_cast<XmlTreeBuilder*>(p);
    }

    // Element and attribute names repeat thousands of times in a project (every scene has the
    // same children); sharing one string per name keeps them together in memory, which makes
    // look-ups by name over many records markedly faster.
    const QString& name(const char* expatName) {
        const std::string_view key(expatName);
        if (const auto it = m_names.find(key); it != m_names.end()) return it->second;
        // "local", "uri SEP local" or "uri SEP local SEP prefix": the qualified name is
        // "prefix:local" or "local".
        const QList<QByteArray> parts = QByteArray(expatName).split(kNamespaceSeparator);
        QString qualified = QString::fromUtf8(parts.size() == 1 ? parts[0] : parts[1]);
        if (parts.size() == 3) qualified = QString::fromUtf8(parts[2]) + u':' + qualified;
        return m_names.emplace(std::string(key), std::move(qualified)).first->second;
    }

    void fail(const QString& message) {
        if (m_error.isEmpty()) m_error = message;
        XML_StopParser(m_parser, XML_FALSE);
    }

    // Ends the current text run: it joins the element's text unless it was only blanks.
    void endRun() {
        if (!m_run.empty() && !m_runBlank && m_current) {
            QByteArray& text = m_current->m_text;
            if (text.isEmpty())
                text = QByteArray(m_run.data(), qsizetype(m_run.size())); // no spare capacity
            else
                text.append(m_run.data(), qsizetype(m_run.size()));
        }
        m_run.clear();
        m_runBlank = true;
    }

    static void onStart(void* p, const XML_Char* name, const XML_Char** attributes) {
        XmlTreeBuilder& b = self(p);
        b.endRun();
        if (++b.m_depth > kMaxXmlDepth) {
            b.fail(QStringLiteral("The project XML nests elements deeper than %1 levels (line %2, column %3)")
                       .arg(kMaxXmlDepth)
                       .arg(XML_GetCurrentLineNumber(b.m_parser))
                       .arg(XML_GetCurrentColumnNumber(b.m_parser)));
            return;
        }
        auto element = std::make_unique<XmlElement>(b.name(name));
        qsizetype count = 0;
        for (const XML_Char** a = attributes; *a; a += 2)
            ++count;
        element->m_attributes.reserve(count); // held as long as the project is open: no spare room
        for (const XML_Char** a = attributes; *a; a += 2)
            element->m_attributes.append({b.name(a[0]), QString::fromUtf8(a[1])});
        if (b.m_current) {
            b.m_current = b.m_current->appendChild(std::move(element));
        } else {
            b.m_root = std::move(element);
            b.m_current = b.m_root.get();
        }
    }

    static void onEnd(void* p, const XML_Char*) {
        XmlTreeBuilder& b = self(p);
        b.endRun();
        // Text assembled from several runs grew with room to spare; a project keeps it long.
        QByteArray& text = b.m_current->m_text;
        if (text.capacity() > text.size()) text.squeeze();
        b.m_current = b.m_current->parent();
        --b.m_depth;
    }

    static void onText(void* p, const XML_Char* s, int len) {
        XmlTreeBuilder& b = self(p);
        b.m_run.append(s, size_t(len));
        if (b.m_runBlank && !(isBlank(s, len) && b.isLiteral())) b.m_runBlank = false;
    }

    static void onCdataStart(void* p) {
        XmlTreeBuilder& b = self(p);
        b.endRun();
        b.m_runBlank = false; // a CDATA section is text even when it is only blanks
    }

    static void onMarkup(void* p) {
        self(p).endRun();
    }

    static bool isBlank(const char* s, qsizetype len) {
        for (qsizetype i = 0; i < len; ++i)
            if (s[i] != ' ' && s[i] != '\t' && s[i] != '\n' && s[i] != '\r') return false;
        return true;
    }

    // Whether the current piece of text is written as it reads in the file, rather than as a
    // character or entity reference.
    bool isLiteral() const {
        int offset = 0, size = 0;
        const char* context = XML_GetInputContext(m_parser, &offset, &size);
        const int count = XML_GetCurrentByteCount(m_parser);
        return context && count > 0 && offset + count <= size && isBlank(context + offset, count);
    }

    XML_Parser m_parser;
    std::unique_ptr<XmlElement> m_root;
    XmlElement* m_current = nullptr;
    int m_depth = 0;
    QString m_error;
    // Looked up once per element and attribute: a plain byte hash, found without a copy.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::unordered_map<std::string, QString, NameHash, std::equal_to<>> m_names;
    std::string m_run;
    bool m_runBlank = true;
};

std::unique_ptr<XmlElement> ParseXml(const QByteArray& bytes) {
    return XmlTreeBuilder().parse(bytes, nullptr);
}

std::unique_ptr<XmlElement> ParseXml(QByteArray&& bytes) {
    // Only the sole owner of the bytes may let the parser give them back as it goes; a copy
    // shares them.
    QByteArray owned = std::move(bytes);
    return XmlTreeBuilder().parse(owned, owned.isDetached() ? owned.data() : nullptr);
}

namespace {

// s is UTF-8: every byte of a multi-byte character is 0x80 or above, so bytes can be tested
// one by one.
void appendEscaped(QByteArray& out, const QByteArray& s, bool attribute) {
    const auto special = [](char c) {
        return c == '&' || c == '<' || c == '>' || c == '"' || uchar(c) < 0x20;
    };
    // Fast path: nothing to escape (the common case for Base64 payloads).
    if (std::none_of(s.begin(), s.end(), special)) {
        out += s;
        return;
    }
    out.reserve(out.size() + s.size() + 16);
    for (char c : s) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += attribute ? "&quot;" : "\"";
            break;
        case '\t':
            out += attribute ? "&#9;" : "\t";
            break;
        case '\n':
            out += "&#10;";
            break;
        case '\r':
            out += "&#13;";
            break;
        default:
            // Other control characters cannot appear in XML 1.0 at all; drop them.
            if (uchar(c) >= 0x20) out += c;
        }
    }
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
        appendEscaped(out, a.value.toUtf8(), true);
        out += '"';
    }
    if (e.childCount() == 0 && e.textBytes().isEmpty()) {
        out += "/>\r\n";
        return false;
    }
    out += '>';
    appendEscaped(out, e.textBytes(), false);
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
