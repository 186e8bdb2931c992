#pragma once
// Texts that come from files, the command line or the network end up in messages. A
// value of 4 KB or one holding a CR or a NUL would make a message unreadable (a box
// wider than the screen, a line that breaks or a terminal that misbehaves), so what
// is shown of such a value is cut and its control characters are spelled out.

#include <cstddef>
#include <string>
#include <string_view>

namespace tarnel {

/// Code points of a value shown in a message.
constexpr size_t kShownValueLength = 120;
/// Code points of one line of a whole message.
constexpr size_t kShownLineLength = 400;

/// A value as a message shows it: control characters (C0, DEL, C1) as "<U+000D>", a
/// malformed UTF-8 byte as "<0xFF>", and, when longer than `max` code points, its
/// beginning and end joined by "…" (the end of a path names the file).
std::string printable(std::string_view value, size_t max = kShownValueLength);

/// A whole message: each line (split at LF) treated as by printable with
/// kShownLineLength; the line breaks stay.
std::string readableMessage(std::string_view text);

} // namespace tarnel
