#include "core/platform/setaside.h"

#include <filesystem>
#include <system_error>

namespace tarnel {

namespace fs = std::filesystem;

std::string setAside(const std::string& file) {
    // A bound keeps a folder of a million copies from turning this into a long search.
    for (int n = 0; n < 10000; ++n) {
        const std::string copy = file + (n == 0 ? "" : "." + std::to_string(n)) + ".bak";
        std::error_code ec;
        if (fs::exists(fs::u8path(copy), ec) || ec) continue;
        fs::rename(fs::u8path(file), fs::u8path(copy), ec);
        return ec ? std::string() : copy;
    }
    return "";
}

} // namespace tarnel
