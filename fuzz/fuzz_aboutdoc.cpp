// Any bytes as the program-information document, as the local copy and as the answer of
// the update server: no crash, the copy written is the bytes that came, and the XML
// parser's allocations stay within a fixed multiple of the input (no super-linear work).
#include "core/appinfo/aboutinfo.h"
#include "core/text/messages.h"
#include "core/text/textfile.h"

#include <pugixml.hpp>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

using namespace tarnel;

namespace {
size_t gAllocated = 0;
void* countingAlloc(size_t n) {
    gAllocated += n;
    return std::malloc(n);
}

struct Answer : IDocumentFetcher {
    std::string body;
    void fetch(const std::string&, std::function<void(const FetchResult&)> done) override {
        done(FetchResult{body, ""});
    }
};

std::string folder() {
    static std::string dir = [] {
        char tmpl[] = "/dev/shm/tarnel-fuzz-about-XXXXXX";
        return std::string(::mkdtemp(tmpl)) + "/";
    }();
    return dir;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static RecordingMessages quiet;
    static const bool installed = [] {
        pugi::set_memory_management_functions(countingAlloc, std::free);
        return true;
    }();
    (void)installed;
    quiet.texts.clear();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string local = folder() + "verUC.xml";
    // Linear: pages of 32 KiB, and per byte no more than a node and its strings.
    const size_t bound = 128 * size + (256u << 10);

    static Answer server;
    static AboutInfo info = [] {
        AboutConfig c;
        c.webSite = "https://maker.test";
        c.updateUrl = "http://updates.test/verUC.xml";
        c.checkAllowed = [] { return true; };
        c.connected = [] { return true; };
        return AboutInfo(c, server, quiet);
    }();
    server.body = bytes;

    // The local copy.
    writeFileAtomic(local, bytes);
    gAllocated = 0;
    info.LoadLocalInfo(local);
    (void)info.GetInfoItems("Program_Name");
    try {
        (void)info.GetInfoItems("Program_Version");
    } catch (const std::exception&) {
    }
    if (gAllocated > bound) std::abort();

    // The server's answer, with no local copy.
    ::unlink(local.c_str());
    info.LoadLocalInfo(local);
    gAllocated = 0;
    UpdateOutcome outcome;
    info.Checking4Updates(true, [&](const UpdateOutcome& o) { outcome = o; });
    if (gAllocated > 2 * bound) std::abort(); // parsed, and read back when newer
    if (outcome.error.empty() && readFileBytes(local, 1u << 24) != bytes) std::abort();
    if (!outcome.error.empty() && fileExists(local)) std::abort();
    ::unlink(local.c_str());
    return 0;
}
