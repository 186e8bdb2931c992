#pragma once
// The bytes of a unit data file the editor writes. Other tools read the file by its XML
// declaration, so the declaration always names the encoding the bytes are in.

#include <string>

namespace tarnel {

/// Windows-1252 when the code page holds every character of the text, else UTF-8 with a
/// byte-order mark, so no character the user entered is lost. The XML declaration's
/// encoding is set to match (a declaration is added when the text has none); every line
/// ends in CR LF.
std::string unitsFileBytes(const std::string& text);
/// Writes `unitsFileBytes` of the text atomically; throws EM on failure.
void saveUnitsFile(const std::string& text, const std::string& path);

} // namespace tarnel
