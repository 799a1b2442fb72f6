#include "document/ProjectDocument.h"

#include "core/AtomicWrite.h"
#include "document/ProjectError.h"
#include "document/SceneRecord.h"
#include "document/Values.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <libdeflate.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <memory>
#include <zlib.h>

namespace tamsel {

namespace {
const QString kIndex = QStringLiteral("Index");
const QString kCounterNames[] = {QStringLiteral("HighPart"),     QStringLiteral("HighChapter"),
                                 QStringLiteral("HighScene"),    QStringLiteral("HighCharacter"),
                                 QStringLiteral("HighLocation"), QStringLiteral("HighItem")};
} // namespace

ProjectDocument::ProjectDocument() {
    setRoot(std::make_unique<XmlElement>(QStringLiteral("TamselDUZU")));
}
ProjectDocument::~ProjectDocument() = default;
ProjectDocument::ProjectDocument(ProjectDocument&&) noexcept = default;
ProjectDocument& ProjectDocument::operator=(ProjectDocument&&) noexcept = default;

qint32& ProjectDocument::counter(Counter c) {
    switch (c) {
    case Counter::Part:
        return HighPart;
    case Counter::Chapter:
        return HighChapter;
    case Counter::Scene:
        return HighScene;
    case Counter::Character:
        return HighCharacter;
    case Counter::Location:
        return HighLocation;
    case Counter::Item:
        return HighItem;
    }
    return HighPart;
}

qint32 ProjectDocument::NextNodeID(Counter c) {
    return ++counter(c);
}

void ProjectDocument::setRoot(std::unique_ptr<XmlElement> root) {
    m_root = std::move(root);
    rebuildIndex();
}

void ProjectDocument::rebuildIndex() {
    m_byName.clear();
    m_byName.reserve(m_root->childCount());
    m_sceneById.clear();
    m_sceneByFarId.clear();
    for (const auto& c : m_root->children())
        if (!m_byName.contains(c->name())) {
            m_byName.insert(c->name(), c.get());
            refreshSceneFigures(c->name());
        }
}

void ProjectDocument::rebuildIndexEntry(const QString& name) {
    m_byName.remove(name);
    if (XmlElement* e = m_root->firstChild(name)) m_byName.insert(name, e);
    refreshSceneFigures(name);
}

namespace {
// The id of a record named "Scene" + id, written the way GetProjectTotals writes it.
std::optional<qint32> sceneIdOf(const QString& name) {
    if (!name.startsWith(u"Scene")) return std::nullopt;
    const QStringView digits = QStringView(name).mid(5);
    bool ok = false;
    const qint32 id = digits.toInt(&ok);
    if (!ok || digits != QString::number(id)) return std::nullopt; // "Scene01" is no scene's record
    return id;
}
} // namespace

void ProjectDocument::refreshSceneFigures(const QString& name) {
    const std::optional<qint32> id = sceneIdOf(name);
    if (!id) return;
    SceneFigures figures;
    if (const XmlElement* scene = record(name)) {
        const SceneStats stats = ReadSceneStats(*scene);
        figures = {qint32(stats.words), qint32(stats.seconds), true};
    }
    if (*id < 0 || *id >= kDenseSceneIds) {
        if (figures.present)
            m_sceneByFarId.insert(*id, figures);
        else
            m_sceneByFarId.remove(*id);
        return;
    }
    if (size_t(*id) >= m_sceneById.size()) {
        if (!figures.present) return;
        m_sceneById.resize(size_t(*id) + 1);
    }
    m_sceneById[size_t(*id)] = figures;
}

bool ProjectDocument::sceneTableIsCurrent() const {
    qsizetype scenes = 0;
    for (auto it = m_byName.cbegin(); it != m_byName.cend(); ++it) {
        const std::optional<qint32> id = sceneIdOf(it.key());
        if (!id) continue;
        ++scenes;
        const SceneStats stats = ReadSceneStats(*it.value());
        const SceneFigures* figures = sceneFigures(*id);
        if (!figures || figures->words != stats.words || figures->seconds != stats.seconds) return false;
    }
    const auto present = std::count_if(m_sceneById.cbegin(), m_sceneById.cend(),
                                       [](const SceneFigures& f) { return f.present; });
    return scenes == present + m_sceneByFarId.size();
}

const XmlElement* ProjectDocument::record(QStringView name) const {
    // A key that borrows the characters: no copy for a look-up.
    return m_byName.value(QString::fromRawData(name.data(), name.size()), nullptr);
}

const XmlElement* ProjectDocument::putRecord(std::unique_ptr<XmlElement> element) {
    const QString name = element->name();
    XmlElement* placed = m_root->replaceOrAppend(std::move(element));
    m_byName.insert(name, m_root->firstChild(name));
    refreshSceneFigures(name);
    return placed;
}

bool ProjectDocument::removeRecord(QStringView name) {
    const XmlElement* e = record(name);
    if (!e) return false;
    m_root->takeChild(e);
    rebuildIndexEntry(name.toString());
    return true;
}

QList<std::pair<qint32, const XmlElement*>> ProjectDocument::numberedRecords(const QString& prefix,
                                                                             qint32 high) const {
    QList<std::pair<qint32, const XmlElement*>> out;
    for (const auto& child : m_root->children()) {
        const QString& name = child->name();
        if (!name.startsWith(prefix) || record(name) != child.get()) continue;
        const std::optional<qint64> n = ParseNameNumber(QStringView(name).mid(prefix.size()));
        if (n && *n <= high) out.append({qint32(*n), child.get()});
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

QByteArray ProjectDocument::toXml() const {
    return SerializeXml(*m_root);
}

void ProjectDocument::buildIndexElement(const SaveExtras& extras) {
    auto index = std::make_unique<XmlElement>(kIndex);
    const qint32 values[] = {HighPart, HighChapter, HighScene, HighCharacter, HighLocation, HighItem};
    for (int i = 0; i < 6; ++i)
        index->setAttribute(kCounterNames[i], values[i]);
    XmlElement* day = index->appendChild(QStringLiteral("DayCount"));
    day->setAttribute(QStringLiteral("Day"), FormatDayDate(extras.day));
    day->setAttribute(QStringLiteral("Count"), extras.dayStartWords);
    index->appendChild(QStringLiteral("Goals"))->setAttribute(QStringLiteral("Count"), extras.wordGoal);
    putRecord(std::move(index));
}

void ProjectDocument::writeTo(QIODevice& device) const {
    const QByteArray bytes = CompressProject(toXml());
    // A file device only buffers the bytes: they are written only once flush() succeeds.
    auto* file = qobject_cast<QFileDevice*>(&device);
    if (device.write(bytes) != bytes.size() || (file && !file->flush()))
        throw ProjectError(QCoreApplication::translate("tamsel", "Could not write the project: %1")
                               .arg(device.errorString()));
}

QByteArray ProjectDocument::serializeForSave(const SaveExtras& extras) {
    buildIndexElement(extras);
    auto playlist = std::make_unique<XmlElement>(QStringLiteral("Playlist"));
    SetBase64Text(*playlist, LinesToBytes(extras.playlist));
    putRecord(std::move(playlist));
    return toXml();
}

ProjectDocument::SaveOutcome ProjectDocument::save(const QString& path, const SaveExtras& extras) {
    SaveOutcome outcome = StoreProject(path, serializeForSave(extras), extras.blackBoxFolder);
    ProjectFileName = path;
    return outcome;
}

ProjectDocument::SaveOutcome StoreProject(const QString& path, const QByteArray& xml,
                                          const QString& blackBoxFolder) {
    // The new file is on the disk before it replaces the old one: a failed write leaves the
    // previous project file as it was.
    const QByteArray bytes = CompressProject(xml);
    QString why;
    if (!AtomicWrite(path, bytes, &why))
        throw ProjectError(QCoreApplication::translate("tamsel", "Could not save %1: %2").arg(path, why));

    ProjectDocument::SaveOutcome outcome;
    if (!blackBoxFolder.isEmpty()) {
        const QString backup = QDir(blackBoxFolder).filePath(QFileInfo(path).fileName());
        if (QFileInfo(backup).absoluteFilePath() == QFileInfo(path).absoluteFilePath())
            return outcome; // saving straight into the Blackbox folder: the file is its own copy
        // Written the same way, so a failure keeps the previous copy.
        if (AtomicWrite(backup, bytes, &why))
            outcome.backupPath = backup;
        else
            outcome.backupError =
                QCoreApplication::translate("tamsel", "Could not copy the backup to %1: %2").arg(backup, why);
    }
    return outcome;
}

namespace {
// Inflates a project file's bytes; errors name the file.
QByteArray decompressNamed(const QByteArray& compressed, const QString& displayName) {
    try {
        return DecompressProject(compressed);
    } catch (const ProjectError& e) {
        throw ProjectError(QStringLiteral("%1: %2").arg(displayName, e.message()));
    }
}
} // namespace

void ProjectDocument::load(const QString& path) {
    QByteArray xml;
    {
        QFile file(path);
        if (!file.exists())
            throw ProjectError(
                QCoreApplication::translate("tamsel", "%1: the file does not exist").arg(path));
        if (!file.open(QIODevice::ReadOnly))
            throw ProjectError(QStringLiteral("%1: %2").arg(path, file.errorString()));
        // The compressed bytes go as soon as they are inflated: they and the XML and the tree
        // are never all alive at once.
        xml = decompressNamed(file.readAll(), path);
    }
    loadFromXml(std::move(xml), path);
    ProjectFileName = path;
}

void ProjectDocument::loadFromBytes(const QByteArray& compressed, const QString& displayName) {
    loadFromXml(decompressNamed(compressed, displayName), displayName);
}

void ProjectDocument::loadFromXml(QByteArray&& xml, const QString& displayName) {
    // Build the new state aside and swap only when everything has been read.
    ProjectDocument fresh;
    try {
        // The XML is given back as it is parsed, and freed before the old document goes.
        fresh.setRoot(ParseXml(std::move(xml)));
        fresh.readIndex(displayName);
    } catch (const ProjectError& e) {
        if (e.message().startsWith(displayName)) throw;
        throw ProjectError(QStringLiteral("%1: %2").arg(displayName, e.message()));
    }
    fresh.ProjectFileName = ProjectFileName;
    *this = std::move(fresh);
#ifdef __GLIBC__
    // The XML and the replaced document were large blocks; glibc keeps freed heap memory for
    // reuse unless told, and after a few large blocks it raises the bar for giving it back to
    // the system so far that an open project would hold twice its size.
    malloc_trim(0);
#endif
}

void ProjectDocument::loadFromXml(const QByteArray& xml, const QString& displayName) {
    loadFromXml(QByteArray(xml), displayName);
}

void ProjectDocument::readIndex(const QString& displayName) {
    const XmlElement* index = record(kIndex);
    if (!index)
        throw ProjectError(
            QCoreApplication::translate("tamsel", "%1: the \"Index\" element is missing").arg(displayName));
    qint32* targets[] = {&HighPart, &HighChapter, &HighScene, &HighCharacter, &HighLocation, &HighItem};
    for (int i = 0; i < 6; ++i)
        *targets[i] = IntAttr(*index, kCounterNames[i]);
    if (const XmlElement* day = index->firstChild(u"DayCount")) {
        hasDayCount = true;
        dayCountDate = ParseDayDate(day->attribute(u"Day"));
        dayCountWords = IntAttr(*day, u"Count");
    }
    if (const XmlElement* goals = index->firstChild(u"Goals")) goalWords = IntAttr(*goals, u"Count");
}

QByteArray CompressProject(const QByteArray& xml) {
    uLongf size = compressBound(uLong(xml.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    const int rc = compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                             reinterpret_cast<const Bytef*>(xml.constData()), uLong(xml.size()), 9);
    if (rc != Z_OK)
        throw ProjectError(
            QCoreApplication::translate("tamsel", "Compression failed (zlib error %1)").arg(rc));
    out.resize(qsizetype(size));
    return out;
}

namespace {

ProjectError tooLarge(qint64 maxBytes) {
    return ProjectError(
        QCoreApplication::translate("tamsel", "the project is too large: its XML exceeds the limit of %1")
            .arg(QLocale().formattedDataSize(maxBytes)));
}

// Inflates with zlib, growing the output as it goes. Slower than libdeflate, but it tells a
// truncated stream from a damaged one, so every stream libdeflate refuses is read again here
// for the message.
QByteArray inflateWithZlib(const QByteArray& compressed, qint64 maxBytes) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        throw ProjectError(QCoreApplication::translate("tamsel", "zlib could not be started"));
    struct End {
        z_stream& zs;
        ~End() { inflateEnd(&zs); }
    } end{zs};
    // zlib counts input and output in 32 bits: hand both over in pieces it can count.
    constexpr qint64 kPiece = qint64(1) << 30;
    const char* in = compressed.constData();
    qint64 inLeft = compressed.size();
    // One byte beyond the limit is room enough to see that the stream goes past it.
    const qint64 cap = maxBytes + 1;
    QByteArray out(qsizetype(std::min<qint64>(std::max<qint64>(inLeft * 4, 1 << 16), cap)),
                   Qt::Uninitialized);
    qint64 written = 0;
    while (true) {
        if (written == out.size()) {
            if (written > maxBytes) break;
            out.resize(qsizetype(std::min<qint64>(written * 2, cap)));
        }
        if (zs.avail_in == 0 && inLeft > 0) {
            zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in));
            zs.avail_in = uInt(std::min(inLeft, kPiece));
            in += zs.avail_in;
            inLeft -= zs.avail_in;
        }
        const uInt room = uInt(std::min<qint64>(out.size() - written, kPiece));
        zs.next_out = reinterpret_cast<Bytef*>(out.data() + written);
        zs.avail_out = room;
        const int rc = inflate(&zs, Z_NO_FLUSH);
        written += room - zs.avail_out;
        if (rc == Z_STREAM_END) break;
        if (rc == Z_BUF_ERROR && zs.avail_in == 0 && inLeft == 0)
            throw ProjectError(QCoreApplication::translate("tamsel", "the compressed data is truncated"));
        if (rc != Z_OK && rc != Z_BUF_ERROR) {
            const QString why = zs.msg ? QString::fromLatin1(zs.msg) : QString::number(rc);
            throw ProjectError(
                QCoreApplication::translate("tamsel", "this is not a project file (not a zlib stream: %1)")
                    .arg(why));
        }
    }
    if (written > maxBytes) throw tooLarge(maxBytes);
    out.resize(qsizetype(written));
    return out;
}

} // namespace

QByteArray DecompressProject(const QByteArray& compressed, qint64 maxBytes) {
    if (compressed.isEmpty()) throw ProjectError(QCoreApplication::translate("tamsel", "the file is empty"));
    // libdeflate inflates in one call, several times faster than zlib, into a buffer that must
    // hold the whole output. A zlib stream does not state its size: the buffer is sized well
    // above what a project usually inflates to (pages never written take no memory), and a
    // stream that does not fit is inflated again into one four times larger. One byte beyond
    // the limit is room enough to see that the stream goes past it.
    const qint64 cap = maxBytes + 1;
    std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> inflater(
        libdeflate_alloc_decompressor(), &libdeflate_free_decompressor);
    if (!inflater) throw std::bad_alloc();
    qint64 room = std::min<qint64>(std::max<qint64>(compressed.size() * 8, 1 << 16), cap);
    while (true) {
        QByteArray out(qsizetype(room), Qt::Uninitialized);
        size_t used = 0, written = 0;
        const libdeflate_result rc =
            libdeflate_zlib_decompress_ex(inflater.get(), compressed.constData(), size_t(compressed.size()),
                                          out.data(), size_t(room), &used, &written);
        if (rc == LIBDEFLATE_SUCCESS) {
            if (qint64(written) > maxBytes) throw tooLarge(maxBytes);
            out.resize(qsizetype(written));
            out.squeeze(); // the spare room goes back now, not when the XML is freed
            return out;
        }
        if (rc != LIBDEFLATE_INSUFFICIENT_SPACE) break;
        if (room == cap) throw tooLarge(maxBytes);
        room = std::min(room * 4, cap);
    }
    return inflateWithZlib(compressed, maxBytes);
}

ProjectTotals GetProjectTotals(const ProjectDocument& doc, const QList<qint32>& sceneIds) {
    // Records are read-only once put, so the table cannot fall behind them; a debug build
    // checks that against the records themselves.
    Q_ASSERT_X(doc.sceneTableIsCurrent(), "GetProjectTotals", "the scene table missed a change of a record");
    ProjectTotals totals;
    for (qint32 id : sceneIds)
        if (const ProjectDocument::SceneFigures* figures = doc.sceneFigures(id)) {
            totals.words += figures->words;
            totals.seconds += figures->seconds;
        }
    return totals;
}

} // namespace tamsel
