// Any bytes as spellings.lst: every spelling taken is a plain name that stands for a
// unit part in its normal form.
#include "core/notation/notation.h"
#include "core/notation/spellings.h"
#include "core/text/codec.h"
#include "core/text/strutil.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace tarnel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = decodeText(std::string(reinterpret_cast<const char*>(data), size));
    for (const auto& [name, units] : readSpellings(splitLines(text))) {
        if (name.empty() || name.find_first_of("=[] \t") != std::string::npos) std::abort();
        UnitEntries entries;
        if (!ParseUnits(units, entries) || entries.empty()) std::abort();
        if (UnitListText(entries) != units) std::abort();
    }
    return 0;
}
