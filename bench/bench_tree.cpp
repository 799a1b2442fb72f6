// Rebuilding and writing the manuscript tree view of large projects.

#include "ProjectGenerator.h"
#include "manuscript/ProjectTree.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace tamsel;

static void BM_LoadTree(benchmark::State& state) {
    const ProjectDocument doc = bench::GenerateProject([&] {
        auto o = bench::OptionsForScenes(int(state.range(0)));
        o.wordsPerScene = 20; // the tree is what is measured, not the scene text
        return o;
    }());
    ImageTreeWidget tree;
    for (auto _ : state)
        LoadTree(tree, doc);
    state.counters["nodes"] = double(tree.allNodes().size());
}
BENCHMARK(BM_LoadTree)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

static void BM_SaveTree(benchmark::State& state) {
    ProjectDocument doc = bench::GenerateProject([&] {
        auto o = bench::OptionsForScenes(int(state.range(0)));
        o.wordsPerScene = 20;
        return o;
    }());
    ImageTreeWidget tree;
    LoadTree(tree, doc);
    for (auto _ : state)
        SaveTree(tree, doc);
}
BENCHMARK(BM_SaveTree)->Arg(5000)->Unit(benchmark::kMillisecond);
