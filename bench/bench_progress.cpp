// The project totals that the slow timer reads every 2.5 seconds, and the scene timer's tick
// that recounts the open scene once a second.

#include "ProjectGenerator.h"
#include "core/TextUtils.h"
#include "manuscript/ProjectTree.h"
#include "platform/HeaderBar.h"
#include "platform/RichEdit.h"
#include "progress/ProjectStatistics.h"
#include "progress/ReportControls.h"
#include "progress/SceneTimer.h"

#include <QApplication>
#include <QHeaderView>
#include <benchmark/benchmark.h>

using namespace tamsel;

// A generated project of n scenes with its manuscript tree loaded.
struct TotalsProject {
    ProjectDocument doc;
    ImageTreeWidget tree;
    explicit TotalsProject(int scenes) {
        auto o = bench::OptionsForScenes(scenes);
        o.wordsPerScene = 50; // the record look-up is measured, not the scene text
        doc = bench::GenerateProject(o);
        LoadTree(tree, doc);
    }
};

static void BM_GetProjectTotals(benchmark::State& state) {
    const TotalsProject p(int(state.range(0)));
    ProjectTotals totals;
    for (auto _ : state)
        benchmark::DoNotOptimize(totals = GetProjectTotals(p.doc, CollectTreeNodes(p.tree)));
    state.counters["scenes"] = double(SceneNodeIds(p.tree).size());
    state.counters["words"] = double(totals.words);
}
BENCHMARK(BM_GetProjectTotals)->Arg(5000)->Unit(benchmark::kMillisecond);

// The two halves of the above: collecting the tree's node list, and the record look-ups.
static void BM_CollectTreeNodes(benchmark::State& state) {
    const TotalsProject p(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(CollectTreeNodes(p.tree));
}
BENCHMARK(BM_CollectTreeNodes)->Arg(5000)->Unit(benchmark::kMillisecond);

static void BM_TotalsFromIds(benchmark::State& state) {
    const TotalsProject p(int(state.range(0)));
    const QList<qint32> ids = SceneNodeIds(p.tree);
    for (auto _ : state)
        benchmark::DoNotOptimize(GetProjectTotals(p.doc, ids));
}
BENCHMARK(BM_TotalsFromIds)->Arg(5000)->Unit(benchmark::kMillisecond);

static void BM_SceneTimerTick(benchmark::State& state) {
    RichEdit reEdit;
    reEdit.loadStream(bench::GenerateSceneRtf(int(state.range(0)), 3));
    QWidget window;
    QHeaderView* hcScene = NewHeaderBar(
        "hcScene",
        {QStringLiteral("WPM:"), QStringLiteral("KPM:"), QStringLiteral("Count:"), QStringLiteral("INS"),
         QStringLiteral("NUM"), QStringLiteral("CAPS"), QStringLiteral("00-00:00:00"), QString()},
        HeaderSizing::Equal, &window);
    qint32 sceneSeconds = 0;
    SceneTimer timer(nullptr,
                     {[] { return true; }, [&] { return reEdit.plainText(); }, [&] { return ++sceneSeconds; },
                      [&](int section, const QString& text) { SetHeaderText(hcScene, section, text); }});
    for (auto _ : state)
        timer.tmrSceneTimer();
    state.counters["words"] = double(CountWords(reEdit.plainText()));
}
BENCHMARK(BM_SceneTimerTick)->Arg(100000)->Unit(benchmark::kMillisecond);
