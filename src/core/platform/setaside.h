#pragma once
// Keeping a damaged file for the user instead of overwriting it.

#include <string>

namespace tarnel {

/// Renames `file` to the first free name of `file.bak`, `file.1.bak`, `file.2.bak`, …, so
/// that no earlier copy is ever overwritten. Answers the copy's path, or "" when the file
/// could not be renamed.
std::string setAside(const std::string& file);

} // namespace tarnel
