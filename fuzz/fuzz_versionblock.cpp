// Any bytes as an executable: the version block read in reads of any size is the one a
// plain reading of the whole bytes finds.
#include "core/appinfo/tceversioninfo.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

using namespace tarnel;

namespace {
/// Every property "not available", without reading this program's own file each time.
const TCEVersionInfo& blank() {
    static const TCEVersionInfo v = [] {
        TCEVersionInfo b;
        std::istringstream none("");
        b.readBlock(none);
        return b;
    }();
    return v;
}

/// The reading of the block from all the bytes at once.
TCEVersionInfo reference(const std::string& bytes) {
    TCEVersionInfo v = blank();
    const std::string m = TCEVersionInfo::marker();
    const size_t at = bytes.find(m);
    if (at == std::string::npos) return v;
    const std::string block = bytes.substr(at + m.size(), TCEVersionInfo::kMaxBlock);
    std::string* fields[] = {&v.CompanyName,      &v.FileDescription, &v.FileVersion,
                             &v.Internalname,     &v.LegalCopyright,  &v.LegalTradeMarks,
                             &v.OriginalFilename, &v.ProductName,     &v.ProductVersion,
                             &v.Comments};
    size_t p = 0;
    while (p < block.size() && block[p] != '\0') {
        const size_t end = std::min(block.find('\0', p), block.size());
        const std::string entry = block.substr(p, end - p);
        const size_t eq = entry.find('=');
        if (eq != std::string::npos)
            for (size_t k = 0; k < 10; ++k)
                if (entry.substr(0, eq) == TCEVersionInfo::kBlockKeys[k])
                    *fields[k] = entry.substr(eq + 1);
        p = end + 1;
    }
    // The four numbers as the reader splits them, from a block of FileVersion alone.
    std::istringstream split(m + "FileVersion=" + v.FileVersion + std::string(2, '\0'));
    TCEVersionInfo numbers = blank();
    numbers.readBlock(split);
    if (v.FileVersion != TCEVersionInfo::kNotAvailable) {
        v.MajorVersion = numbers.MajorVersion;
        v.MinorVersion = numbers.MinorVersion;
        v.Release = numbers.Release;
        v.Build = numbers.Build;
    }
    return v;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t chunk = 1 + data[0] % 48; // the marker is 21 bytes: split it every way
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::istringstream in(bytes);
    TCEVersionInfo read = blank();
    read.readBlock(in, chunk);
    const TCEVersionInfo want = reference(bytes);
    const auto a = read.properties(), b = want.properties();
    for (size_t i = 0; i < a.size(); ++i)
        if (*a[i].value != *b[i].value) std::abort();
    return 0;
}
