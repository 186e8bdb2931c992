#include "core/unitdata/unitsreader.h"

#include "core/text/codec.h"
#include "core/text/em.h"
#include "core/text/printable.h"
#include "core/text/strutil.h"
#include "core/text/textfile.h"

#include <cstring>

namespace tarnel {

namespace {
constexpr unsigned kParseOptions = pugi::parse_default;

constexpr const char* kRoot = "UnitsData";

bool isUtf8(std::string_view bytes) {
    return toUtf8(toU32(bytes)) == bytes;
}

// The encoding named by an XML declaration at the very start ("" when none).
std::string declaredEncoding(std::string_view bytes) {
    if (bytes.rfind("<?xml", 0) != 0) return "";
    const std::string_view decl = bytes.substr(0, bytes.find("?>"));
    size_t at = decl.find("encoding");
    if (at == std::string_view::npos) return "";
    at = decl.find_first_of("\"'", at);
    if (at == std::string_view::npos) return "";
    const size_t end = decl.find(decl[at], at + 1);
    if (end == std::string_view::npos) return "";
    return std::string(decl.substr(at + 1, end - at - 1));
}

// A unit file's text: Windows-1252 unless a byte-order mark says otherwise, and UTF-8 where
// the declaration says so and the bytes are UTF-8 (older files say UTF-8 of Windows-1252
// text). A UTF-8 mark in front of other bytes is refused: decoding would lose every
// non-ASCII symbol.
template <typename Decode>
std::string decodeUnitsBytes(const std::string& path, const std::string& bytes, Decode decode) {
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0 && !isUtf8(std::string_view(bytes).substr(3)))
        throw EM("The unit file " + printable(path) +
                 " starts with a UTF-8 byte-order mark but is not UTF-8 text");
    const std::string enc = declaredEncoding(bytes);
    if ((sameText(enc, "UTF-8") || sameText(enc, "UTF8")) && isUtf8(bytes))
        return decode("\xEF\xBB\xBF" + bytes);
    return decode(bytes);
}

std::string describe(const pugi::xml_parse_result& r, const std::string& text) {
    const auto offset = static_cast<size_t>(std::max<ptrdiff_t>(0, r.offset));
    size_t line = 1, col = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++col;
        }
    }
    return std::string("XML parse error: ") + r.description() + "\nLine: " + std::to_string(line) +
           ", column: " + std::to_string(col);
}
} // namespace

namespace {
// A document that owns the buffer it was parsed from in place.
struct OwningDocument : pugi::xml_document {
    std::string buffer;
};
} // namespace

UnitsParse parseUnitsText(std::string text) {
    auto doc = std::make_shared<OwningDocument>();
    doc->buffer = std::move(text);
    pugi::xml_parse_result r = doc->load_buffer_inplace(doc->buffer.data(), doc->buffer.size(),
                                                        kParseOptions, pugi::encoding_utf8);
    if (!r) return {nullptr, describe(r, doc->buffer)};
    // Any other well-formed document would load as a converter without units.
    const char* root = doc->document_element().name();
    if (std::strcmp(root, kRoot) != 0)
        return {nullptr, "Not a unit data file: its root element is <" + printable(root) +
                             ">, not <" + kRoot + ">"};
    return {doc, {}};
}

std::string readUnitsFileText(const std::string& path) {
    if (!fileExists(path)) return "";
    return decodeUnitsBytes(path, readFileBytes(path, kUnitFileCap), [](const std::string& b) {
        std::string out;
        for (const auto& l : splitLines(decodeText(b))) {
            out += l;
            out += "\r\n";
        }
        return out;
    });
}

std::string loadUnitsFileText(const std::string& path) {
    if (!fileExists(path)) return "";
    return decodeUnitsBytes(path, readFileBytes(path, kUnitFileCap), decodeTextLines);
}

} // namespace tarnel
