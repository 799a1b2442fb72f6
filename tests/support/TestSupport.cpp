/*
 * Implements the shared test helpers: a profile-folder environment override that is undone
 * afterwards, literal-XML documents completed with zeroed counters, and zlib-compressed project
 * files. It also provides a write device and a child-process limit that fail past a size, and a
 * dialog service that records each request and then answers it from a queue. TempProfile, FullDisk
 * and ScriptedDialogs switch their effect on in the constructor and off in the destructor, so the
 * object's lifetime bounds the effect.
 */
#include "support/TestSupport.h"

#include "core/AtomicWrite.h"
#include "document/ProjectError.h"

#include <QFile>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <zlib.h>

namespace tamsel::test {

TempProfile::TempProfile() {
    // Both the presence and the value are kept, so the destructor can tell an unset variable from
    // an empty one and restore either.
    m_hadPrevious = qEnvironmentVariableIsSet("TAMSEL_PROFILE_DIR");
    m_previous = qgetenv("TAMSEL_PROFILE_DIR");
    // The trailing slash makes the value a folder prefix, matching path().
    qputenv("TAMSEL_PROFILE_DIR", m_dir.path().toUtf8() + '/');
}

TempProfile::~TempProfile() {
    if (m_hadPrevious)
        qputenv("TAMSEL_PROFILE_DIR", m_previous);
    else
        qunsetenv("TAMSEL_PROFILE_DIR");
}

static QByteArray withIndex(const QByteArray& xml) {
    // A plain substring test: any "<Index" in the text, even inside an attribute, skips the
    // insertion.
    if (xml.contains("<Index")) return xml;
    auto root = ParseXml(xml);
    auto index = std::make_unique<XmlElement>(QStringLiteral("Index"));
    for (const char* c :
         {"HighPart", "HighChapter", "HighScene", "HighCharacter", "HighLocation", "HighItem"})
        index->setAttribute(QString::fromLatin1(c), 0);
    root->appendChild(std::move(index));
    return SerializeXml(*root);
}

ProjectDocument DocumentFromXml(const QByteArray& xml) {
    ProjectDocument doc;
    doc.loadFromXml(withIndex(xml), QStringLiteral("literal XML"));
    return doc;
}

std::unique_ptr<XmlElement> ElementFromXml(const QByteArray& xml) {
    return ParseXml(xml);
}

QString WriteProjectFile(const QString& path, const QByteArray& xml, int level) {
    // compressBound gives the worst-case size; compress2 then lowers size to the bytes it actually
    // produced, and the resize keeps just those.
    uLongf size = compressBound(uLong(xml.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(xml.constData()),
              uLong(xml.size()), level);
    out.resize(qsizetype(size));
    QFile f(path);
    // qFatal aborts the whole process at once rather than failing a single test.
    if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size()) qFatal("cannot write test file");
    return path;
}

FailingDevice::FailingDevice(qint64 failAfter) : m_failAfter(failAfter) {
    // Opening here lets write() reach writeData without the caller opening the device.
    open(QIODevice::WriteOnly);
}

qint64 FailingDevice::writeData(const char* data, qint64 len) {
    // Each write takes only what still fits under failAfter, then fails: with failAfter 10, writes
    // of 6 bytes return 6, then 4, then -1 with the error string set.
    const qint64 room = m_failAfter - written.size();
    if (room <= 0) {
        setErrorString(QStringLiteral("No space left on device"));
        return -1;
    }
    const qint64 n = std::min(room, len);
    written.append(data, n);
    return n;
}

FullDisk::FullDisk(const QString& folder) {
    SimulateFullDiskForTests(folder);
}
FullDisk::~FullDisk() {
    SimulateFullDiskForTests({});
}

void LimitChildFileSize(QProcess& p, qint64 bytes) {
    // The modifier runs in the child between fork and exec, so only that process is limited; soft
    // and hard limits are both set, so the child cannot raise them again.
    p.setChildProcessModifier([bytes] {
        // Without this the kernel ends the process with SIGXFSZ instead of failing the write.
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{rlim_t(bytes), rlim_t(bytes)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
}

ScriptedDialogs::ScriptedDialogs() {
    SetDialogService(this);
}
ScriptedDialogs::~ScriptedDialogs() {
    SetDialogService(nullptr);
}

void ScriptedDialogs::record(const QString& what) {
    asked << what;
    // The callback runs after the entry is appended, so code inside it already sees this dialog in
    // asked.
    if (whileShown) whileShown();
}

QVariant ScriptedDialogs::next(const QString& what) {
    // An empty queue marks the current test failed but still returns: the invalid QVariant
    // converts to a null string, an empty list or a default Answer, and the code under test
    // carries on.
    if (answers.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected dialog: ") + what), __FILE__, __LINE__);
        return {};
    }
    return answers.dequeue();
}

void ScriptedDialogs::message(QWidget*, const QString& text) {
    record(QStringLiteral("message: ") + text);
}
void ScriptedDialogs::error(QWidget*, const QString& text) {
    record(QStringLiteral("error: ") + text);
}

DialogService::Answer ScriptedDialogs::question(QWidget*, const QString& caption, const QString& text) {
    const QString what = QStringLiteral("question: %1 | %2").arg(caption, text);
    record(what);
    return next(what).value<Answer>();
}

DialogService::Answer ScriptedDialogs::questionWithCancel(QWidget* w, const QString& caption,
                                                          const QString& text) {
    // Forwarded to question, so it is recorded as "question: …" and takes the same kind of answer.
    return question(w, caption, text);
}

std::optional<QString> ScriptedDialogs::input(QWidget*, const QString& caption, const QString& prompt,
                                              const QString& initial) {
    return optionalText(QStringLiteral("input: %1 | %2 | %3").arg(caption, prompt, initial));
}

std::optional<QString> ScriptedDialogs::lineOfText(QWidget*, const QString& caption, const QString& initial) {
    return optionalText(QStringLiteral("lineOfText: %1 | %2").arg(caption, initial));
}

std::optional<QString> ScriptedDialogs::optionalText(const QString& what) {
    record(what);
    const QString v = next(what).toString();
    // Only a null string cancels; an empty QString comes back as an empty line.
    if (v.isNull()) return std::nullopt;
    return v;
}

// The last argument is not part of the recorded line, so scripts are matched on caption and filter
// only.
QString ScriptedDialogs::openFile(QWidget*, const QString& caption, const QString& filter, const QString&) {
    const QString what = QStringLiteral("openFile: %1 | %2").arg(caption, filter);
    record(what);
    return next(what).toString();
}

QStringList ScriptedDialogs::openFiles(QWidget*, const QString& caption, const QString& filter,
                                       const QString&) {
    const QString what = QStringLiteral("openFiles: %1 | %2").arg(caption, filter);
    record(what);
    return next(what).toStringList();
}

QString ScriptedDialogs::saveFile(QWidget*, const QString& caption, const QString& filter, const QString&,
                                  const QString&) {
    const QString what = QStringLiteral("saveFile: %1 | %2").arg(caption, filter);
    record(what);
    return next(what).toString();
}

QString ScriptedDialogs::chooseFolder(QWidget*, const QString& caption, const QString&) {
    const QString what = QStringLiteral("chooseFolder: %1").arg(caption);
    record(what);
    return next(what).toString();
}

} // namespace tamsel::test
