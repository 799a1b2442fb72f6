// Opening and saving a project, side by side with the libraries underneath, for 100, 1,000 and
// 5,000 generated scenes:
//   load/ours      ProjectDocument::loadFromBytes of the file's bytes (inflate + parse)
//   load/inflate   zlib's uncompress() of the same bytes into a buffer of the right size
//   load/qxml      a bare QXmlStreamReader pass over the same XML (no tree built)
//   save/ours      ProjectDocument::save to a file (serialise, level 9, atomic write)
//   save/zlib9     compress2() at level 9 of the same XML
//   save/blocked   how long ProjectSession::save keeps the caller (the GUI thread) before it
//                  returns to the event loop; "until_saved_ms" is the time until projectSaved
//   memory         RSS of a project opened through ProjectSession: settled and peak, against
//                  the XML size ("settled_x", "peak_x")
//   totals         GetProjectTotals over every scene of the tree
// The benchmarks run size by size so only one generated project is in memory at a time.
//
// With TAMSEL_BENCH_PROJECTS=<folder> the generated files are kept there as Bench<n>.taDOC;
// bench/project_io.py runs this program that way and times Python on the same files.

#include "ProjectGenerator.h"
#include "document/ProjectError.h"
#include "session/ProjectSession.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>
#include <chrono>
#include <malloc.h>
#include <zlib.h>

using namespace tamsel;

namespace {

// One generated project: the document, its file and the file's XML.
struct Project {
    int scenes = 0;
    ProjectDocument doc;
    QTemporaryDir dir;
    QString path;
    QByteArray compressed;
    QByteArray xml;
    QList<TreeNodeRecord> tree;
    QList<qint32> sceneIds;
};

std::unique_ptr<Project> g_project;

const Project& project(int scenes) {
    if (g_project && g_project->scenes == scenes) return *g_project;
    g_project.reset(); // the previous size goes first: one project in memory at a time
    auto p = std::make_unique<Project>();
    p->scenes = scenes;
    p->doc = bench::GenerateProject(bench::OptionsForScenes(scenes));
    p->path = p->dir.filePath(QStringLiteral("Bench%1.taDOC").arg(scenes));
    p->doc.save(p->path, {});
    QFile file(p->path);
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(p->path));
    p->compressed = file.readAll();
    p->xml = DecompressProject(p->compressed);
    p->tree = ReadTreeElement(*p->doc.record(u"Tree"), QStringLiteral("Tree"));
    for (const TreeNodeRecord& n : p->tree)
        if (n.level == 2) p->sceneIds.append(n.nodeId);
    const QByteArray keep = qgetenv("TAMSEL_BENCH_PROJECTS");
    if (!keep.isEmpty()) {
        const QString target = QDir(QString::fromLocal8Bit(keep)).filePath(QFileInfo(p->path).fileName());
        QFile::remove(target);
        if (!QFile::copy(p->path, target)) qFatal("cannot write %s", qPrintable(target));
    }
    g_project = std::move(p);
    return *g_project;
}

void xmlCounters(benchmark::State& state, const Project& p) {
    state.counters["scenes"] = double(p.scenes);
    state.counters["xml_MB"] = double(p.xml.size()) / 1e6;
    state.SetBytesProcessed(int64_t(state.iterations()) * p.xml.size());
}

void loadOurs(benchmark::State& state, int scenes) {
    const Project& p = project(scenes);
    for (auto _ : state) {
        ProjectDocument loaded;
        loaded.loadFromBytes(p.compressed, p.path);
        benchmark::DoNotOptimize(loaded.recordCount());
    }
    xmlCounters(state, p);
}

void loadInflate(benchmark::State& state, int scenes) {
    const Project& p = project(scenes);
    for (auto _ : state) {
        QByteArray out(p.xml.size(), Qt::Uninitialized);
        uLongf size = uLongf(out.size());
        if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                       reinterpret_cast<const Bytef*>(p.compressed.constData()),
                       uLong(p.compressed.size())) != Z_OK)
            state.SkipWithError("uncompress failed");
        benchmark::DoNotOptimize(out.data());
    }
    xmlCounters(state, p);
}

void loadQXmlStreamReader(benchmark::State& state, int scenes) {
    const Project& p = project(scenes);
    for (auto _ : state) {
        QXmlStreamReader reader(p.xml);
        qsizetype textChars = 0;
        while (!reader.atEnd())
            if (reader.readNext() == QXmlStreamReader::Characters) textChars += reader.text().size();
        if (reader.hasError()) state.SkipWithError(qPrintable(reader.errorString()));
        benchmark::DoNotOptimize(textChars);
    }
    xmlCounters(state, p);
}

void saveOurs(benchmark::State& state, int scenes) {
    Project& p = const_cast<Project&>(project(scenes));
    const QString path = p.dir.filePath(QStringLiteral("Saved.taDOC"));
    for (auto _ : state)
        p.doc.save(path, {});
    xmlCounters(state, p);
}

void saveZlib9(benchmark::State& state, int scenes) {
    const Project& p = project(scenes);
    for (auto _ : state) {
        uLongf size = compressBound(uLong(p.xml.size()));
        QByteArray out(qsizetype(size), Qt::Uninitialized);
        if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                      reinterpret_cast<const Bytef*>(p.xml.constData()), uLong(p.xml.size()), 9) != Z_OK)
            state.SkipWithError("compress2 failed");
        benchmark::DoNotOptimize(out.data());
    }
    xmlCounters(state, p);
}

// Written against the session's public interface only, so it measures a save that returns at
// once and finishes in the background as well as one that does everything before returning.
void saveBlocked(benchmark::State& state, int scenes) {
    const Project& p = project(scenes);
    ProjectSession session(QStringLiteral("bench"));
    session.load(p.path);
    const QList<TreeNodeRecord> tree = p.tree;
    session.setTreeSource([tree] { return tree; });
    const QString path = p.dir.filePath(QStringLiteral("Session.taDOC"));
    bool saved = false;
    QObject::connect(&session, &ProjectSession::projectSaved, [&saved] { saved = true; });
    double untilSaved = 0;
    for (auto _ : state) {
        saved = false;
        const auto start = std::chrono::steady_clock::now();
        if (!session.save(path)) state.SkipWithError("the session refused to save");
        const auto returned = std::chrono::steady_clock::now();
        // The next save must not meet this one: wait here, outside the measured time.
        if (!saved) {
            QEventLoop loop;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
                if (saved) loop.quit();
            });
            poll.start(1);
            loop.exec();
        }
        untilSaved +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(std::chrono::duration<double>(returned - start).count());
    }
    xmlCounters(state, p);
    state.counters["until_saved_ms"] = untilSaved / double(state.iterations());
}

// Resident and peak resident kilobytes of this process (VmRSS, VmHWM).
std::pair<qint64, qint64> residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    qint64 rss = -1, hwm = -1;
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:")) rss = line.mid(6).trimmed().split(' ').first().toLongLong();
            if (line.startsWith("VmHWM:")) hwm = line.mid(6).trimmed().split(' ').first().toLongLong();
        }
    return {rss, hwm};
}

void memory(benchmark::State& state, int scenes) {
    const Project& p = project(scenes);
    double settled = 0, peak = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const qint64 base = residentKb().first;
        // "5" resets the peak to the current size, so the peak below belongs to this load.
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
            state.SkipWithError("cannot reset VmHWM");
        clear.close();
        ProjectSession session(QStringLiteral("bench"));
        session.load(p.path);
        malloc_trim(0);
        const auto [rss, hwm] = residentKb();
        settled = double(rss - base) * 1024;
        peak = double(hwm - base) * 1024;
        benchmark::DoNotOptimize(session.document().recordCount());
    }
    xmlCounters(state, p);
    state.counters["settled_MB"] = settled / 1e6;
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["settled_x"] = settled / double(p.xml.size());
    state.counters["peak_x"] = peak / double(p.xml.size());
}

void totals(benchmark::State& state, int scenes) {
    const Project& p = project(scenes);
    ProjectTotals t;
    for (auto _ : state)
        benchmark::DoNotOptimize(t = GetProjectTotals(p.doc, p.sceneIds));
    state.counters["scenes"] = double(p.sceneIds.size());
    state.counters["words"] = double(t.words);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (int scenes : {100, 1000, 5000}) {
        const auto add = [scenes](const char* what, void (*fn)(benchmark::State&, int)) {
            const std::string name = std::string(what) + '/' + std::to_string(scenes);
            // CPU time of the whole process, so work moved to another thread still counts.
            return benchmark::RegisterBenchmark(name.c_str(), fn, scenes)
                ->Unit(benchmark::kMillisecond)
                ->MeasureProcessCPUTime();
        };
        add("load/ours", loadOurs);
        add("load/inflate", loadInflate);
        add("load/qxml", loadQXmlStreamReader);
        add("save/ours", saveOurs);
        add("save/zlib9", saveZlib9);
        add("save/blocked", saveBlocked)->UseManualTime();
        add("memory", memory)->Iterations(1);
        add("totals", totals)->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_project.reset();
    return 0;
}
