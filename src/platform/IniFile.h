#pragma once

// The settings-file format: "[Section]" lines and "key=value" entries, CR LF line ends,
// section and key names compared without regard to letter case, at most 255 characters of
// a line read. The file is read whole when opened and written back, only if something
// changed, when the object is released (or on commit()).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tamsel {

class IniFile {
  public:
    explicit IniFile(const QString& fileName);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    const QString& fileName() const { return m_fileName; }

    QString readString(const QString& section, const QString& key, const QString& def = {}) const;
    qint64 readInteger(const QString& section, const QString& key, qint64 def) const;
    bool readBool(const QString& section, const QString& key, bool def) const;

    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, qint64 value);
    void writeBool(const QString& section, const QString& key, bool value);

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList readSection(const QString& section) const; // the keys, in file order
    QList<std::pair<QString, QString>> readSectionValues(const QString& section) const; // keys and values
    QStringList readSections() const;
    void deleteKey(const QString& section, const QString& key);
    void eraseSection(const QString& section);

    bool isModified() const { return m_modified; }
    // Writes the file now if anything changed, through AtomicWrite; false (with the reason in
    // errorString, and the file on the disk as it was) when it cannot be written. The destructor
    // commits too and ignores failures: call commit() where a failure must be reported.
    bool commit();
    QString errorString() const { return m_error; }

  private:
    struct Entry {
        QByteArray key;
        QByteArray value;
    };
    struct Section {
        QByteArray name;
        QList<Entry> entries;
    };
    void parse(const QByteArray& bytes);
    const Section* findSection(const QByteArray& name) const;
    Section* findSection(const QByteArray& name);
    Section& ensureSection(const QByteArray& name);
    const Entry* findEntry(const QByteArray& section, const QByteArray& key) const;
    void setValue(const QString& section, const QString& key, QByteArray value);

    QString m_fileName;
    QList<Section> m_sections;
    bool m_modified = false;
    QString m_error;
};

// A numbered list: key "Count" and the lines under the keys "1" … "Count".
void ReadNumberedList(const IniFile& ini, const QString& section, QStringList& list);
void WriteNumberedList(IniFile& ini, const QString& section, const QStringList& list);

// Full paths of the files in one folder (no recursion) matching a wildcard mask, in the order
// the file system lists them. Appends to list; false (and list cleared) when the folder cannot
// be read.
bool ListFolderFiles(const QString& folder, const QString& mask, QStringList& list);

} // namespace tamsel
