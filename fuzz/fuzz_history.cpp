// Any bytes as the History file: read without a crash, and what the view would write
// back reads again to the same entries and widths.
#include "core/notation/abbreviations.h"
#include "core/text/codec.h"
#include "core/text/messages.h"
#include "core/text/strutil.h"
#include "core/views/tfmiomodel.h"
#include "core/views/tfmunitlogmodel.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace tarnel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static RecordingMessages quiet;
    static const AbbrevList abbr = AbbrevList::fromLines({});
    static TfmIOModel io(abbr, [] { return 7; });
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    TfmUnitLogModel log(io, "/nonexistent-tarnel-fuzz/TarnelUC.log", quiet, [] { return ""; });
    const Result<bool> read = log.readLines(splitLines(decodeText(bytes)));
    if (!read.value()) {
        if (read.message().empty()) std::abort(); // a refusal always says why
        return 0;
    }
    if (log.rows().size() < 2 || log.rows().size() > TfmUnitLogModel::kMaxEntries + 1) std::abort();
    TfmUnitLogModel back(io, "/nonexistent-tarnel-fuzz/TarnelUC.log", quiet, [] { return ""; });
    const Result<bool> again =
        back.readLines(splitLines(decodeText(encodeUtf16le(log.fileText()))));
    if (!again.value()) std::abort();
    if (!again.ok()) std::abort(); // what we write never holds more than it counts
    if (back.rows() != log.rows() || back.widths() != log.widths()) std::abort();
    return 0;
}
