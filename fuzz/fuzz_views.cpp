// Any text as batch input, shown by the views: the Simple and All Units models never show
// a number for a refused source, and whatever they show as a result is exactly what the
// conversion service gives for the units they claim as the target.
#include "core/session/convertersession.h"
#include "core/text/messages.h"
#include "core/text/strutil.h"
#include "core/views/tfmallunitsmodel.h"
#include "core/views/tfmiomodel.h"
#include "core/views/tfmsimplemodel.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace tarnel;

namespace {
struct Views {
    RecordingMessages quiet;
    ConverterSession session{quiet, TARNEL_DATA "/default.unt"};
    TfmIOModel io{session.abbreviations(), [this] { return session.prec(); }};
    TfmSimpleModel simple{io, session.iConvert(), session.oConvert(), session.conversion()};
    TfmAllUnitsModel all{session, io};
    Views() {
        if (!session.load()) std::abort();
        io.setTypedReader(
            [this](std::string_view t) { return session.conversion().typedQuantity(t); });
        io.Init();
        simple.Init();
        all.Init();
    }
};

// What the panel shows after a view converted: a result that the service confirms for
// the units the view claims, or no number at all.
void check(Views& v) {
    TfmIOModel& io = v.io;
    if (!io.hasResult()) {
        if (io.targetState() == TargetState::Refused && !io.cell(3, 1).empty()) std::abort();
        return;
    }
    const std::string units = UnitListText(io.DimRec(TSrcTrg::Trg).units);
    const ConversionResult again =
        v.session.conversion().convertStored(io.Source(), io.sourceRecord(), units);
    if (!again.ok) std::abort();
    const double a = again.value, b = io.resultValue();
    if (!(std::abs(a - b) <= 1e-12 * std::abs(a))) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Views v;
    const std::string in(reinterpret_cast<const char*>(data), size);
    for (const std::string& line : splitLines(in)) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const TypedReading q = v.session.conversion().typedQuantity(line.substr(0, tab));
        const TypedReading t = v.session.conversion().typed().target(line.substr(tab + 1));
        if (!q.ok || !t.ok) continue; // the panel keeps such text open with its message
        v.io.setTarget("");
        v.io.setSource(q.text);
        v.io.setTarget("1 [" + t.text + "]");
        v.simple.Execute();
        check(v);
        v.all.Execute();
        check(v);
    }
    return 0;
}
