// Opening a generated project: the time of each step against plain zlib, and the memory a load
// needs (peak while loading, settled once open) against the size of its XML.
//
// TAMSEL_BENCH_KEEP=folder keeps the generated project files there, so other tools can be
// timed on the same bytes.

#include "ProjectGenerator.h"
#include "document/ProjectDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>
#include <malloc.h>
#include <map>
#include <zlib.h>

using namespace tamsel;

namespace {

struct Project {
    QString path;
    QByteArray compressed;
    qint64 xmlBytes = 0;
};

// One file per size, written once per run; the generator's memory is given back before any
// figure is taken.
const Project& project(int scenes) {
    static QTemporaryDir dir;
    static std::map<int, Project> made;
    if (auto it = made.find(scenes); it != made.end()) return it->second;
    Project p;
    p.path = dir.filePath(QStringLiteral("Bench%1.taDOC").arg(scenes));
    {
        ProjectDocument doc = bench::GenerateProject(bench::OptionsForScenes(scenes));
        doc.save(p.path, {});
        p.xmlBytes = doc.toXml().size();
    }
    if (const char* keep = getenv("TAMSEL_BENCH_KEEP"))
        QFile::copy(p.path, QDir(QString::fromLocal8Bit(keep)).filePath(QFileInfo(p.path).fileName()));
    QFile f(p.path);
    if (f.open(QIODevice::ReadOnly)) p.compressed = f.readAll();
    malloc_trim(0);
    return made.emplace(scenes, std::move(p)).first->second;
}

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM").
qint64 statusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string key;
    qint64 kb = 0;
    while (status >> key) {
        if (key == field + ':') {
            status >> kb;
            return kb * 1024;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

} // namespace

// One load in a quiet process: the peak is measured from a reset high-water mark, and what
// stays once the project is open is taken as the application would see it, without trimming
// the heap.
static void BM_LoadMemory(benchmark::State& state) {
    const Project& p = project(int(state.range(0)));
    double peak = 0, settled = 0;
    for (auto _ : state) {
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5"; // resets VmHWM to VmRSS
        const qint64 before = statusBytes("VmRSS");
        ProjectDocument doc;
        doc.load(p.path);
        settled = double(statusBytes("VmRSS") - before);
        peak = double(statusBytes("VmHWM") - before);
    }
    state.counters["xml_MB"] = double(p.xmlBytes) / 1e6;
    state.counters["peak_x"] = peak / double(p.xmlBytes);
    state.counters["settled_x"] = settled / double(p.xmlBytes);
}
BENCHMARK(BM_LoadMemory)->Arg(1000)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_Load(benchmark::State& state) {
    const Project& p = project(int(state.range(0)));
    for (auto _ : state) {
        ProjectDocument doc;
        doc.load(p.path);
        benchmark::DoNotOptimize(doc.recordCount());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * p.xmlBytes);
}
BENCHMARK(BM_Load)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

static void BM_Inflate(benchmark::State& state) {
    const Project& p = project(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(DecompressProject(p.compressed));
    state.SetBytesProcessed(int64_t(state.iterations()) * p.xmlBytes);
}
BENCHMARK(BM_Inflate)->Arg(1000)->Unit(benchmark::kMillisecond);

// zlib's one-call inflate into a buffer of the known size: the reference for BM_Inflate.
static void BM_InflateZlibKnownSize(benchmark::State& state) {
    const Project& p = project(int(state.range(0)));
    QByteArray out(qsizetype(p.xmlBytes), Qt::Uninitialized);
    for (auto _ : state) {
        uLongf size = uLongf(out.size());
        uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                   reinterpret_cast<const Bytef*>(p.compressed.constData()), uLong(p.compressed.size()));
        benchmark::DoNotOptimize(size);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * p.xmlBytes);
}
BENCHMARK(BM_InflateZlibKnownSize)->Arg(1000)->Unit(benchmark::kMillisecond);

static void BM_ParseXml(benchmark::State& state) {
    const Project& p = project(int(state.range(0)));
    const QByteArray xml = DecompressProject(p.compressed);
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseXml(xml));
    state.SetBytesProcessed(int64_t(state.iterations()) * xml.size());
}
BENCHMARK(BM_ParseXml)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
