// Unit completion per keystroke: the offers for what is typed after "[", as the user types
// names letter by letter, on the shipped data and on 100,000 generated units. The list
// widget's work on the result is not counted.
#include "core/views/categorybrowser.h"
#include "core/views/unitcompleter.h"
#include "shippedsession.h"

#include <benchmark/benchmark.h>

using namespace tarnel;

// notation_bench.cpp: `units` units in root categories of 20, symbols "u<cat>_<unit>".
std::string generatedUnitFile(int units);

namespace {
// Keystrokes of a unit part and the offers each asks for (popup's limit).
void typeLetters(benchmark::State& state, const UnitCompleter& completer,
                 const std::vector<std::string>& typed) {
    size_t k = 0;
    for (auto _ : state) {
        const std::string& t = typed[k];
        const CompletionToken token = UnitCompleter::token("1 [" + t, 3 + t.size());
        benchmark::DoNotOptimize(completer.matches(token.text, 40));
        k = (k + 1) % typed.size();
    }
}
} // namespace

static void BM_CompletionPerKeystroke(benchmark::State& state) {
    ShippedSession shipped;
    if (!shipped.load(state)) return;
    ConverterSession& session = shipped.session;
    UnitCompleter completer;
    completer.build(session.iConvert(), searchSpelling(session), &session.spellings());
    // Prefixes of a few units as typed; one letter matches the most, a miss the least.
    typeLetters(state, completer,
                {"t", "ta", "tab", "tabl", "tablesp", "m", "mp", "mpg", "\xC2\xB5", "\xC2\xB5m",
                 "k", "kW", "deg", "degC", "ang", "zzz"});
}
BENCHMARK(BM_CompletionPerKeystroke)->Unit(benchmark::kMicrosecond);

static void BM_CompletionBuild(benchmark::State& state) {
    ShippedSession shipped;
    if (!shipped.load(state)) return;
    ConverterSession& session = shipped.session;
    for (auto _ : state) {
        UnitCompleter completer;
        completer.build(session.iConvert(), searchSpelling(session), &session.spellings());
        benchmark::DoNotOptimize(completer.size());
    }
}
BENCHMARK(BM_CompletionBuild)->Unit(benchmark::kMicrosecond);

// Every generated symbol starts with "u" and every name with "unit": "u" and "unit" walk
// all 100,000 keys.
static void BM_CompletionPerKeystroke100k(benchmark::State& state) {
    TCats db;
    db.LoadFromString(generatedUnitFile(100000));
    UnitCompleter completer;
    completer.build(db);
    typeLetters(state, completer, {"u", "u4", "u49", "u499", "u4999_", "unit", "unit 4", "zzz"});
}
BENCHMARK(BM_CompletionPerKeystroke100k)->Unit(benchmark::kMicrosecond);

static void BM_CompletionBuild100k(benchmark::State& state) {
    TCats db;
    db.LoadFromString(generatedUnitFile(100000));
    for (auto _ : state) {
        UnitCompleter completer;
        completer.build(db);
        benchmark::DoNotOptimize(completer.size());
    }
}
BENCHMARK(BM_CompletionBuild100k)->Unit(benchmark::kMillisecond);
