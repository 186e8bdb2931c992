/*
 * Reads an executable's version block by scanning its bytes for a marker and then parsing the
 * NUL-terminated key=value strings after it. readBlock streams the file in chunks and keeps a
 * short tail between reads, so a marker split across two chunks is still found. It then reads on
 * until an empty string ends the block or kMaxBlock bytes are reached. Matched values fill the ten
 * string fields, and splitFileVersion cuts FileVersion into four numbers. Fields that are not
 * found keep kNotAvailable.
 */
#include "core/appinfo/tceversioninfo.h"

#include "core/text/em.h"
#include "core/text/printable.h"
#include "core/text/strutil.h"

#include <algorithm>
#include <fstream>
#include <istream>
#include <string_view>
#include <vector>

namespace tarnel {

namespace {

// 512u << 20 is 536870912 bytes; no more reads start once that many have been read without finding
// the marker.
constexpr size_t kMaxFile = 512u << 20; // larger files are no executables of ours
} // namespace

// Same order as the fields array in readBlock: key k fills field k.
const char* const TCEVersionInfo::kBlockKeys[10] = {
    "CompanyName",     "FileDescription",  "FileVersion", "InternalName",   "LegalCopyright",
    "LegalTradeMarks", "OriginalFilename", "ProductName", "ProductVersion", "Comments"};

// Kept reversed here so that this file's own bytes never hold the marker.
std::string TCEVersionInfo::marker() {
    std::string m = "KCOLB-NOISREV-LENRAT";
    std::reverse(m.begin(), m.end());
    // The trailing NUL is part of the marker, so after it is cut off the first key=value string
    // starts at byte 0.
    m.push_back('\0');
    return m;
}

TCEVersionInfo::TCEVersionInfo() {
    // On Linux this path names the running program's file; if it cannot be opened, every property
    // stays kNotAvailable.
    GetInfo("/proc/self/exe");
}

const TCEVersionInfo& TCEVersionInfo::ofThisProgram() {
    // A function-local static is built on the first call, so the file is read only once.
    static const TCEVersionInfo info;
    return info;
}

void TCEVersionInfo::clear() {
    // properties() gives const pointers to this object's own fields, and this non-const method
    // writes through them to reset all fourteen.
    for (const Property& p : properties())
        *const_cast<std::string*>(p.value) = kNotAvailable;
}

void TCEVersionInfo::GetInfo(const std::string& fileName) {
    clear();
    std::ifstream in(fileName, std::ios::binary);
    if (in) readBlock(in);
}

void TCEVersionInfo::readBlock(std::istream& in, size_t chunk) {
    clear();
    // A chunk of 0 would read nothing and end the scan at once, so at least one byte is read each
    // time.
    chunk = std::max<size_t>(chunk, 1);
    // The block sits among the constant data near the start of the file: read until the
    // marker is found, keeping all but one byte of a marker's length between reads.
    const std::string m = marker();
    std::string bytes;
    std::vector<char> buf(chunk);
    size_t found = std::string::npos, total = 0;
    auto more = [&] {
        in.read(buf.data(), static_cast<std::streamsize>(chunk));
        const auto n = static_cast<size_t>(in.gcount());
        bytes.append(buf.data(), n);
        total += n;
        return n > 0;
    };
    while (found == std::string::npos && total <= kMaxFile && more()) {
        found = bytes.find(m);
        // Without a match, only the last m.size()-1 bytes are kept, because a marker cut by a
        // chunk boundary has at most that many bytes in the old data.
        if (found == std::string::npos && bytes.size() >= m.size())
            bytes.erase(0, bytes.size() - (m.size() - 1));
    }
    if (found == std::string::npos) return;
    bytes.erase(0, found + m.size());
    // The strings follow the marker up to an empty one; a block of ours is far smaller
    // than kMaxBlock, so a file without the end is read no further than that.
    size_t searched = 0;
    // Two NULs in a row end the block: the last entry's terminator followed by the empty string.
    // The search restarts one byte back, so a pair split across two reads is still found.
    while (bytes.find(std::string(2, '\0'), searched) == std::string::npos &&
           bytes.size() < kMaxBlock) {
        searched = bytes.empty() ? 0 : bytes.size() - 1;
        if (!more()) break;
    }
    if (bytes.size() > kMaxBlock) bytes.resize(kMaxBlock);
    std::string* fields[] = {&CompanyName,    &FileDescription, &FileVersion,      &Internalname,
                             &LegalCopyright, &LegalTradeMarks, &OriginalFilename, &ProductName,
                             &ProductVersion, &Comments};
    for (size_t p = 0; p < bytes.size() && bytes[p] != '\0';) {
        size_t end = bytes.find('\0', p);
        if (end == std::string::npos) end = bytes.size();
        const std::string_view entry(bytes.data() + p, end - p);
        const size_t eq = entry.find('=');
        for (size_t k = 0; k < 10 && eq != std::string::npos; ++k)
            if (entry.substr(0, eq) == kBlockKeys[k])
                *fields[k] = std::string(entry.substr(eq + 1));
        p = end + 1;
    }
    splitFileVersion();
}

void TCEVersionInfo::splitFileVersion() {
    MajorVersion = MinorVersion = Release = Build = kNotAvailable;
    if (FileVersion == kNotAvailable) return;
    // A dot anywhere wins over a comma; with neither, all four numbers stay kNotAvailable.
    const char sep = FileVersion.find('.') != std::string::npos   ? '.'
                     : FileVersion.find(',') != std::string::npos ? ','
                                                                  : 0;
    if (!sep) return;
    std::string* parts[] = {&MajorVersion, &MinorVersion, &Release};
    size_t from = 0;
    for (std::string* part : parts) {
        const size_t k = FileVersion.find(sep, from);
        if (k == std::string::npos) {
            // Fewer than four numbers: what is there fills from the left.
            *part = FileVersion.substr(from);
            from = std::string::npos;
            break;
        }
        *part = FileVersion.substr(from, k - from);
        from = k + 1;
    }
    if (from != std::string::npos) Build = FileVersion.substr(from);
}

int TCEVersionInfo::InternalVersion() const {
    // Joined without a separator: 3 and 12 read as 312. Unread fields join to text that is not a
    // number, so EM is thrown.
    const std::string text = trim(MajorVersion + MinorVersion);
    auto v = parseInt(text);
    if (!v) throw EM("'" + printable(text) + "' is not a valid integer value");
    return *v;
}

// The names and order follow the declarations; clear relies on this list covering every field.
std::array<TCEVersionInfo::Property, 14> TCEVersionInfo::properties() const {
    return {{{"CompanyName", &CompanyName},
             {"FileDescription", &FileDescription},
             {"FileVersion", &FileVersion},
             {"Internalname", &Internalname},
             {"LegalCopyright", &LegalCopyright},
             {"LegalTradeMarks", &LegalTradeMarks},
             {"OriginalFilename", &OriginalFilename},
             {"ProductName", &ProductName},
             {"ProductVersion", &ProductVersion},
             {"Comments", &Comments},
             {"MajorVersion", &MajorVersion},
             {"MinorVersion", &MinorVersion},
             {"Release", &Release},
             {"Build", &Build}}};
}

} // namespace tarnel
