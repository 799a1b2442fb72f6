// Reading settings-style files from outside (tip, quick-tool, numerology files): a file of many
// sections and a long numbered list must both read in time proportional to their size.

#include "platform/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tamsel;

namespace {
QString writeBenchFile(const QTemporaryDir& dir, const QByteArray& bytes) {
    const QString path = dir.filePath(QStringLiteral("bench.ini"));
    QFile file(path);
    // Aborts if the file cannot be opened or is written short, so no benchmark runs on a partial
    // file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) std::abort();
    return path;
}
} // namespace

// The file is read again on every iteration, so parsing is timed along with the look-up of the
// first section.
static void BM_ManySections(benchmark::State& state) {
    QByteArray bytes;
    for (int64_t i = 0; i < state.range(0); ++i)
        bytes += "[s" + QByteArray::number(i) + "]\r\nk=v\r\n";
    QTemporaryDir dir;
    const QString path = writeBenchFile(dir, bytes);
    for (auto _ : state) {
        const IniFile ini(path);
        benchmark::DoNotOptimize(ini.sectionExists(QStringLiteral("s0")));
    }
    state.SetComplexityN(state.range(0));
}
// Runs 1,000, 4,000, 16,000 and 64,000 sections; Complexity() fits the growth curve, which should
// come out linear.
BENCHMARK(BM_ManySections)
    ->RangeMultiplier(4)
    ->Range(1'000, 64'000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

static void BM_LongNumberedList(benchmark::State& state) {
    // The Count key gives the list's length, followed by keys 1 to n.
    QByteArray bytes = "[FormatStr]\r\nCount=" + QByteArray::number(state.range(0)) + "\r\n";
    for (int64_t i = 1; i <= state.range(0); ++i)
        bytes += QByteArray::number(i) + "=line " + QByteArray::number(i) + "\r\n";
    QTemporaryDir dir;
    // Read once outside the loop, so only ReadNumberedList is timed.
    const IniFile ini(writeBenchFile(dir, bytes));
    for (auto _ : state) {
        QStringList lines;
        ReadNumberedList(ini, QStringLiteral("FormatStr"), lines);
        benchmark::DoNotOptimize(lines);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LongNumberedList)
    ->RangeMultiplier(4)
    ->Range(1'000, 64'000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
