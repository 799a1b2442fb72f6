// The progress header's refresh (tmrREallySlowUpdate, every 2.5 seconds on the GUI thread) on a
// 5,000-scene project: the tree's node list, the totals, the day and goal check and the four
// header texts, as the window runs it.

#include "BenchWindow.h"
#include "ProjectGenerator.h"
#include "manuscript/ProjectTree.h"
#include "platform/HeaderBar.h"
#include "platform/ImageTreeWidget.h"
#include "progress/DailyProgress.h"
#include "session/ProjectSession.h"

#include <QHeaderView>
#include <benchmark/benchmark.h>

using namespace tamsel;

// range(1) = 1: the tree's node list is collected once beforehand, so only the refresh's own
// work is measured (the totals look-ups, the day and goal check, the header texts).
static void BM_DailyRefresh(benchmark::State& state) {
    bench::BenchWindow services;
    ProjectSession& session = services.session();
    auto options = bench::OptionsForScenes(int(state.range(0)));
    options.wordsPerScene = 50; // the refresh reads the stored counts, not the scene text
    session.document() = bench::GenerateProject(options);
    ImageTreeWidget tree;
    LoadTree(tree, session.document());
    const QList<TreeNodeRecord> collected = CollectTreeNodes(tree);
    if (state.range(1) == 1)
        session.setTreeSource([&collected] { return collected; });
    else
        session.setSceneSource([&tree] { return SceneNodeIds(tree); }); // as the window does
    session.setWordGoal(100000000); // a goal that waits: the goal check runs in full
    QWidget window;
    QHeaderView* hcGen = NewHeaderBar("hcGen", {"Total WC", "Daily WC", "Sesson WC", "00-00:00:00", "Editor"},
                                      HeaderSizing::Equal, &window);
    DailyProgress progress(services, hcGen, {});
    progress.tmrREallySlowUpdateTimer(); // the day roll-over happens once, on the first refresh
    for (auto _ : state)
        progress.tmrREallySlowUpdateTimer();
    state.counters["scenes"] = double(options.parts * options.chaptersPerPart * options.scenesPerChapter);
    state.counters["words"] = double(session.projectWords());
}
BENCHMARK(BM_DailyRefresh)
    ->ArgNames({"scenes", "nodesCollected"})
    ->Args({5000, 0})
    ->Args({5000, 1})
    ->Unit(benchmark::kMillisecond);
