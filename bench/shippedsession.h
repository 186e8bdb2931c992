#pragma once
// The shipped unit data loaded for a benchmark, its messages on stderr.

#include "core/session/convertersession.h"
#include "core/text/messages.h"

#include <benchmark/benchmark.h>

namespace tarnel {

struct ShippedSession {
    StderrMessages messages;
    ConverterSession session{messages, TARNEL_DATA "/default.unt"};

    /// Loads the data; false, with the benchmark skipped, when it does not load.
    bool load(benchmark::State& state) {
        if (session.load()) return true;
        state.SkipWithError("unit data did not load");
        return false;
    }
};

} // namespace tarnel
