/*
 * Holds a settings file in memory as sections of key/value entries in file order, stored as UTF-8
 * bytes with names matched case-insensitively. The constructor parses the file when it can be
 * read; writes change memory and set m_modified, and commit, also run by the destructor, writes
 * the whole file with CRLF line ends only when something changed. Free functions store a string
 * list as numbered keys with a Count, and list the files of a folder.
 */
#include "platform/IniFile.h"

#include "core/AtomicWrite.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace tamsel {

namespace {

// Lines read and values written are cut to this many bytes.
constexpr qsizetype kMaxLine = 255;

bool sameName(const QByteArray& a, const QByteArray& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QByteArray bytes(const QString& s) {
    return s.toUtf8();
}

// Whole-value integer parse: decimal with optional sign, or "0x" hexadecimal.
bool parseInteger(const QByteArray& v, qint64& out) {
    bool ok = false;
    // "0x1F" reads as 31; "0x" alone is too short for this branch and then fails as decimal.
    if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X'))
        out = v.mid(2).toLongLong(&ok, 16);
    else
        out = v.toLongLong(&ok, 10);
    return ok;
}

} // namespace

IniFile::IniFile(const QString& fileName) : m_fileName(fileName) {
    QFile f(fileName);
    // A missing or unreadable file leaves the object with no sections.
    if (f.open(QIODevice::ReadOnly)) parse(f.readAll());
}

IniFile::~IniFile() {
    commit();
}

void IniFile::parse(const QByteArray& data) {
    // Sections by lower-case name, so that a file of many sections is not read in quadratic time.
    QHash<QByteArray, qsizetype> sectionIndex;
    Section* current = nullptr;
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        // A last line without a newline is still read.
        if (end < 0) end = data.size();
        QByteArray line = data.mid(start, end - start);
        start = end + 1;
        if (line.endsWith('\r')) line.chop(1);
        // Cut before parsing, so a key or value running past 255 bytes loses its end.
        line.truncate(kMaxLine);
        if (line.startsWith('[')) {
            const qsizetype close = line.indexOf(']');
            // "[]" gives a section with an empty name; a "[" line with no "]" falls through and is
            // read as an entry.
            if (close > 0) {
                const QByteArray name = line.mid(1, close - 1);
                const QByteArray key = name.toLower();
                // A repeated header, in any letter case, continues the first section of that name
                // instead of adding another.
                const qsizetype index = sectionIndex.value(key, m_sections.size());
                if (index == m_sections.size()) {
                    sectionIndex.insert(key, index);
                    m_sections.append({name, {}});
                }
                current = &m_sections[index];
                continue;
            }
        }
        const qsizetype eq = line.indexOf('=');
        // A line without "=", or one before any section, holds no value and is not kept.
        if (eq < 0 || !current) continue;
        // Neither part is trimmed: "a = b" stores key "a " and value " b". Duplicate keys are all
        // kept, and look-ups find the first.
        current->entries.append({line.left(eq), line.mid(eq + 1)});
    }
}

const IniFile::Section* IniFile::findSection(const QByteArray& name) const {
    for (const Section& s : m_sections)
        if (sameName(s.name, name)) return &s;
    return nullptr;
}

IniFile::Section* IniFile::findSection(const QByteArray& name) {
    for (Section& s : m_sections)
        if (sameName(s.name, name)) return &s;
    return nullptr;
}

IniFile::Section& IniFile::ensureSection(const QByteArray& name) {
    if (Section* s = findSection(name)) return *s;
    m_sections.append({name, {}});
    return m_sections.last();
}

const IniFile::Entry* IniFile::findEntry(const QByteArray& section, const QByteArray& key) const {
    const Section* s = findSection(section);
    if (!s) return nullptr;
    for (const Entry& e : s->entries)
        if (sameName(e.key, key)) return &e;
    return nullptr;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
    const Entry* e = findEntry(bytes(section), bytes(key));
    return e ? QString::fromUtf8(e->value) : def;
}

qint64 IniFile::readInteger(const QString& section, const QString& key, qint64 def) const {
    const Entry* e = findEntry(bytes(section), bytes(key));
    qint64 v = 0;
    // A missing entry, or one that is not an integer, gives def.
    return (e && parseInteger(e->value, v)) ? v : def;
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const {
    // Any non-zero integer is true; a value such as "yes" gives the default.
    return readInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::setValue(const QString& section, const QString& key, QByteArray value) {
    value.truncate(kMaxLine);
    Section& s = ensureSection(bytes(section));
    const QByteArray k = bytes(key);
    for (Entry& e : s.entries) {
        if (sameName(e.key, k)) {
            // Rewriting an equal value leaves m_modified as it was, so commit may write nothing.
            if (e.value != value) {
                e.value = value;
                m_modified = true;
            }
            return;
        }
    }
    // A new key goes to the end of its section.
    s.entries.append({k, value});
    m_modified = true;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    setValue(section, key, bytes(value));
}

void IniFile::writeInteger(const QString& section, const QString& key, qint64 value) {
    setValue(section, key, QByteArray::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
    setValue(section, key, value ? "1" : "0");
}

bool IniFile::sectionExists(const QString& section) const {
    return findSection(bytes(section)) != nullptr;
}

bool IniFile::valueExists(const QString& section, const QString& key) const {
    return findEntry(bytes(section), bytes(key)) != nullptr;
}

QStringList IniFile::readSection(const QString& section) const {
    QStringList keys;
    if (const Section* s = findSection(bytes(section)))
        for (const Entry& e : s->entries)
            keys.append(QString::fromUtf8(e.key));
    return keys;
}

QStringList IniFile::readSections() const {
    QStringList names;
    for (const Section& s : m_sections)
        names.append(QString::fromUtf8(s.name));
    return names;
}

void IniFile::deleteKey(const QString& section, const QString& key) {
    Section* s = findSection(bytes(section));
    if (!s) return;
    const QByteArray k = bytes(key);
    for (qsizetype i = 0; i < s->entries.size(); ++i) {
        if (sameName(s->entries[i].key, k)) {
            // Only the first entry of that name is removed.
            s->entries.removeAt(i);
            m_modified = true;
            return;
        }
    }
}

void IniFile::eraseSection(const QString& section) {
    const QByteArray name = bytes(section);
    for (qsizetype i = 0; i < m_sections.size(); ++i) {
        if (sameName(m_sections[i].name, name)) {
            m_sections.removeAt(i);
            m_modified = true;
            return;
        }
    }
}

bool IniFile::commit() {
    if (!m_modified) return true;
    QByteArray out;
    for (const Section& s : m_sections) {
        // A section without entries is not written, so it does not survive a save.
        if (s.entries.isEmpty()) continue;
        out += '[' + s.name + "]\r\n";
        for (const Entry& e : s.entries)
            out += e.key + '=' + e.value + "\r\n";
        out += "\r\n";
    }
    // On failure m_error holds the reason and m_modified stays set, so a later commit or the
    // destructor tries again.
    if (!AtomicWrite(m_fileName, out, &m_error)) return false;
    m_modified = false;
    return true;
}

QList<std::pair<QString, QString>> IniFile::readSectionValues(const QString& section) const {
    QList<std::pair<QString, QString>> values;
    if (const Section* s = findSection(bytes(section)))
        for (const Entry& e : s->entries)
            values.append({QString::fromUtf8(e.key), QString::fromUtf8(e.value)});
    return values;
}

void ReadNumberedList(const IniFile& ini, const QString& section, QStringList& list) {
    // No list of ours comes near this; more lines only come from a damaged Count or key.
    constexpr qint64 kMaxLines = 100'000;
    qint64 count = ini.readInteger(section, QStringLiteral("Count"), 0);
    // One pass over the section: a look-up per line would make a long list quadratic. Past the
    // highest numbered key there are only empty lines, so a damaged Count reads no further.
    const auto values = ini.readSectionValues(section);
    QHash<qint64, QString> lines;
    // Starts at the entry count, so keys that are not numbers still widen the cap; Count=5 with
    // keys Count, 1, 2 and 4 gives highestKey 4.
    qint64 highestKey = values.size();
    for (const auto& [key, value] : values) {
        bool ok = false;
        const qint64 n = key.toLongLong(&ok);
        if (!ok) continue;
        highestKey = std::max(highestKey, n);
        // As a look-up by name would: the first key written exactly as the number.
        if (key == QString::number(n) && !lines.contains(n)) lines.insert(n, value);
    }
    count = std::min({count, highestKey, kMaxLines});
    for (qint64 i = 1; i <= count; ++i)
        list.append(lines.value(i));
}

void WriteNumberedList(IniFile& ini, const QString& section, const QStringList& list) {
    // Read before Count is overwritten, so the old numbered lines can still be found.
    const qint64 oldCount = ini.readInteger(section, QStringLiteral("Count"), 0);
    ini.writeInteger(section, QStringLiteral("Count"), list.size());
    // The old lines 1 … Count that are there: a damaged Count must not mean billions of look-ups.
    for (const QString& key : ini.readSection(section)) {
        bool ok = false;
        const qint64 n = key.toLongLong(&ok);
        // Keys such as "01" or "+1" are left alone, matching what ReadNumberedList reads.
        if (ok && n >= 1 && n <= oldCount && key == QString::number(n)) ini.deleteKey(section, key);
    }
    // The new lines are appended after the other keys: old Count 5 and a list of two leave Count,
    // then 1 and 2.
    for (qsizetype i = 0; i < list.size(); ++i)
        ini.writeString(section, QString::number(i + 1), list[i]);
}

bool ListFolderFiles(const QString& folder, const QString& mask, QStringList& list) {
    QDir dir(folder);
    // A missing or unreadable folder clears the list; otherwise the found paths are appended to
    // what it already holds.
    if (!dir.exists() || !dir.isReadable()) {
        list.clear();
        return false;
    }
    QString base = folder;
    if (!base.endsWith(u'/')) base += u'/';
    // Hidden and system entries are included; directories matching the mask are dropped below by
    // the isFile check.
    QDirIterator it(folder, {mask}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QString path = base + it.fileName();
        if (QFileInfo(path).isFile()) list.append(path);
    }
    return true;
}

} // namespace tamsel
