// Any bytes as location.dir: the directory map either names a folder that exists, with
// its trailing "/", or fails with a message of readable length free of control bytes.
#include "core/platform/dirmap.h"
#include "core/text/messages.h"
#include "core/text/textfile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace tarnel;

namespace {
const std::string& exeDir() {
    static const std::string dir = [] {
        char tmpl[] = "/dev/shm/tarnel-fuzz-dirmap-XXXXXX";
        return std::string(::mkdtemp(tmpl)) + "/";
    }();
    return dir;
}

bool readable(const std::string& message) {
    for (char c : message)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\n') return false;
    return message.size() < 1000;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static RecordingMessages quiet;
    quiet.texts.clear();
    writeFileAtomic(exeDir() + "location.dir",
                    std::string(reinterpret_cast<const char*>(data), size));
    try {
        TDirMap map(exeDir(), exeDir() + "no-user-data/", "P", false, quiet);
        if (map.Root().empty() || map.Root().back() != '/' || !dirExists(map.Root())) std::abort();
    } catch (const std::exception& e) {
        if (!readable(e.what())) std::abort();
    }
    for (const std::string& m : quiet.texts)
        if (!readable(m)) std::abort();
    return 0;
}
