#pragma once
// Version information of an executable: the ten strings of the version block that our
// build puts into every executable, and the four numbers of its file version. A file
// without the block (any program not built here) reads "<info not available>" throughout.

#include <array>
#include <cstddef>
#include <iosfwd>
#include <string>

namespace tarnel {

class TCEVersionInfo {
  public:
    static constexpr const char* kNotAvailable = "<info not available>";

    /// Reads the running program's own file.
    TCEVersionInfo();
    /// The running program's, read once: the window's title and the about box both show it.
    static const TCEVersionInfo& ofThisProgram();
    /// Fills every property from the version block of the file `fileName`.
    void GetInfo(const std::string& fileName);
    /// The same from a stream of a file's bytes, read `chunk` bytes at a time.
    void readBlock(std::istream& in, size_t chunk = 1u << 16);
    /// The keys of the block's strings, in the order of the first ten properties.
    static const char* const kBlockKeys[10];
    /// Bytes of strings read after the marker at most.
    static constexpr size_t kMaxBlock = 64u << 10;
    /// The marker that starts the block.
    static std::string marker();
    /// MajorVersion + "." + MinorVersion.
    std::string CompVersion() const { return MajorVersion + "." + MinorVersion; }
    /// MajorVersion followed by MinorVersion as an integer (3 and 6 give 36); throws EM
    /// "'<text>' is not a valid integer value" when that does not read.
    int InternalVersion() const;

    std::string CompanyName, FileDescription, FileVersion, Internalname, LegalCopyright,
        LegalTradeMarks, OriginalFilename, ProductName, ProductVersion, Comments;
    std::string MajorVersion, MinorVersion, Release, Build;

    /// The fourteen properties in their order, as name and value.
    struct Property {
        const char* name;
        const std::string* value;
    };
    std::array<Property, 14> properties() const;

  private:
    void clear();
    void splitFileVersion();
};

} // namespace tarnel
