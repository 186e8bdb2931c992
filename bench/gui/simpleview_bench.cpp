// A keystroke in the From box while the Simple view shows a three-row source: the panel
// takes the new value, the view reconverts with its rows and the row widgets take the
// result (offscreen, painting excluded).

#include "gui/views/tfmsimple.h"
#include "shippedsession.h"

#include <benchmark/benchmark.h>

using namespace tarnel;

namespace {
void BM_SimpleKeystroke(benchmark::State& state) {
    ShippedSession shipped;
    if (!shipped.load(state)) return;
    ConverterSession& session = shipped.session;
    TfmIOModel io(session.abbreviations(), [&session] { return session.prec(); });
    io.Init();
    TfmSimpleModel model(io, session.iConvert(), session.oConvert(), session.conversion());
    TfmSimple view(model);
    model.setExpanded(true);
    view.resize(600, 300);
    io.setSource("3 [kg.m^2/s^3]");
    io.setTarget("");
    model.Execute();
    io.listen(model);
    if (view.rowWidgets().size() != 3) {
        state.SkipWithError("expected three rows");
        return;
    }
    view.model().sOnes()[0]->chooseOut(1);
    view.model().sOnes()[2]->chooseOut(1);
    const std::string values[] = {"3.5", "35", "35.25"};
    size_t k = 0;
    const ParseCounts before = parseCounts();
    for (auto _ : state) {
        io.userEdited(values[k++ % 3]);
        benchmark::DoNotOptimize(io.Target());
    }
    // What one keystroke reads again: whole quantity texts and unit parts.
    const ParseCounts after = parseCounts();
    const double n = static_cast<double>(state.iterations());
    state.counters["quantity_reads"] = static_cast<double>(after.fields - before.fields) / n;
    state.counters["unit_part_reads"] = static_cast<double>(after.units - before.units) / n;
}
BENCHMARK(BM_SimpleKeystroke)->Unit(benchmark::kMicrosecond);
} // namespace
