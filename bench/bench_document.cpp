// Load and save of generated projects, and word counting throughput.

#include "ProjectGenerator.h"
#include "core/TextUtils.h"
#include "document/TreeCodec.h"
#include "session/ProjectSession.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tamsel;

static void BM_CountWords(benchmark::State& state) {
    const QByteArray text = bench::GenerateProse(1'000'000, 7);
    for (auto _ : state)
        benchmark::DoNotOptimize(CountWords(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}
BENCHMARK(BM_CountWords)->Unit(benchmark::kMillisecond);

static void BM_SaveProject(benchmark::State& state) {
    ProjectDocument doc = bench::GenerateProject(bench::OptionsForScenes(int(state.range(0))));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Bench.taDOC"));
    for (auto _ : state)
        doc.save(path, {});
    state.counters["scenes"] = double(state.range(0));
}
BENCHMARK(BM_SaveProject)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// How long a save keeps the GUI thread from its event loop: from the request until save()
// returns (views and tree written back, the document serialised; the rest is the worker's).
static void BM_SaveBlocksGuiThread(benchmark::State& state) {
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    ProjectSession session(QStringLiteral("bench"));
    session.document() = bench::GenerateProject(bench::OptionsForScenes(int(state.range(0))));
    const QList<TreeNodeRecord> tree =
        ReadTreeElement(*session.document().record(u"Tree"), QStringLiteral("Tree"));
    session.setTreeSource([&tree] { return tree; });
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Bench.taDOC"));
    for (auto _ : state) {
        session.save(path);
        state.PauseTiming(); // the write on the save thread is not the GUI thread's time
        session.waitForSaves();
        state.ResumeTiming();
    }
    state.counters["scenes"] = double(state.range(0));
}
BENCHMARK(BM_SaveBlocksGuiThread)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

static void BM_LoadProject(benchmark::State& state) {
    ProjectDocument doc = bench::GenerateProject(bench::OptionsForScenes(int(state.range(0))));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Bench.taDOC"));
    doc.save(path, {});
    for (auto _ : state) {
        ProjectDocument loaded;
        loaded.load(path);
        benchmark::DoNotOptimize(loaded.recordCount());
    }
    state.counters["scenes"] = double(state.range(0));
}
BENCHMARK(BM_LoadProject)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// Text split by comments into range(0) pieces: the time must grow in proportion, not with the
// square (200,000 pieces once took half a minute).
static void BM_LoadTextInPieces(benchmark::State& state) {
    QByteArray xml = "<TamselDUZU><Notes>";
    for (int64_t i = 0; i < state.range(0); ++i)
        xml += "QUJD<!---->";
    xml += "</Notes></TamselDUZU>";
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseXml(xml));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadTextInPieces)->Arg(50'000)->Arg(200'000)->Complexity()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
