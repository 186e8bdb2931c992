// The category tree widget over many empty domains: rebuilding it from the model,
// showing it and laying out its rows (offscreen, painting excluded). 100,000 domains must cost
// start-up at most a second more than the shipped file: an iteration over the bound reports an
// error.

#include "core/engine/tconvert.h"
#include "core/evaluator/tparser.h"
#include "core/views/categorybrowser.h"
#include "core/views/categorytreemodel.h"
#include "generatedunits.h"
#include "gui/views/categorytree.h"

#include <QTreeView>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace tarnel;

namespace {
void BM_CategoryTreeManyDomains(benchmark::State& state) {
    const std::string text = generated::emptyDomainsDocument(static_cast<int>(state.range(0)));
    TParser parser;
    TConvert engine{parser};
    engine.LoadFromString(text);
    CategoryBrowser browser;
    browser.build(engine, CategoryTreeModel::TypeLabels);
    CategoryTree tree;
    tree.resize(300, 600);
    tree.show();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        tree.rebuild(browser.tree());
        tree.present(browser);
        // The view lays its rows out at its first paint: counted here, as start-up pays it.
        tree.tree()->doItemsLayout();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (took.count() > 1.0) {
            state.SkipWithError("over the 1 s that many domains may add to start-up");
            break;
        }
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CategoryTreeManyDomains)
    ->Arg(11) // the shipped file's domains
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
} // namespace
