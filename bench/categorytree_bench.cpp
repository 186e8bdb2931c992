// The tree search on the shipped unit data: one keystroke's filtering, as the user types
// a unit name letter by letter (the widget's work on the result is not counted).
#include "core/engine/tconvert.h"
#include "core/evaluator/tparser.h"
#include "core/views/categorytreemodel.h"
#include "generatedunits.h"

#include <benchmark/benchmark.h>

using namespace tarnel;

static void BM_TreeSearchPerKeystroke(benchmark::State& state) {
    TParser parser;
    TConvert engine{parser};
    engine.LoadFromFile(TARNEL_DATA "/default.unt");
    CategoryTreeModel tree;
    tree.build(engine);
    // Each prefix of a few names as typed; a miss costs the most (every unit is read).
    const char* const typed[] = {"p", "ps", "psi", "f", "fu", "fur", "Mètre", "zzz"};
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tree.search(typed[k]));
        k = (k + 1) % std::size(typed);
    }
}
BENCHMARK(BM_TreeSearchPerKeystroke)->Unit(benchmark::kMicrosecond);

static void BM_TreeBuild(benchmark::State& state) {
    TParser parser;
    TConvert engine{parser};
    engine.LoadFromFile(TARNEL_DATA "/default.unt");
    for (auto _ : state) {
        CategoryTreeModel tree;
        tree.build(engine);
        benchmark::DoNotOptimize(tree.domains().size());
    }
}
BENCHMARK(BM_TreeBuild)->Unit(benchmark::kMicrosecond);

// 100,000 empty domains (a 3.2 MB file): the load and the tree model stay linear, well
// within the second the start-up may spend on them.
static void BM_TreeBuildManyDomains(benchmark::State& state) {
    const std::string text = generated::emptyDomainsDocument(static_cast<int>(state.range(0)));
    TParser parser;
    for (auto _ : state) {
        TConvert engine{parser};
        engine.LoadFromString(text);
        CategoryTreeModel tree;
        tree.build(engine);
        benchmark::DoNotOptimize(tree.domains().size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TreeBuildManyDomains)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
