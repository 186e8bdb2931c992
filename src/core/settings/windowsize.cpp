/*
 * Reads and writes the window-size file as name=value lines, each key falling back to the
 * WindowSize default on its own.
 */
#include "core/settings/windowsize.h"

#include "core/text/em.h"
#include "core/text/namevaluelist.h"
#include "core/text/printable.h"
#include "core/text/strutil.h"
#include "core/text/textfile.h"

namespace tarnel {

WindowSize readWindowSize(const std::string& path) {
    // Checking first gives this message for a missing file instead of a failure from loadFromFile.
    if (!fileExists(path)) throw EM("Error: file not found - " + printable(path));
    NameValueList l;
    l.loadFromFile(path);
    return windowSizeFrom(l);
}

WindowSize windowSizeFrom(const NameValueList& lines) {
    WindowSize s;
    // Passing the field as the default keeps 640 when the key is absent or not an integer.
    s.width = parseIntOr(lines.valueOr("Width"), s.width);
    s.height = parseIntOr(lines.valueOr("Height"), s.height);
    return s;
}

void writeWindowSize(const std::string& path, const WindowSize& size) {
    writeTextLines(
        path, {"Width=" + std::to_string(size.width), "Height=" + std::to_string(size.height)});
}

} // namespace tarnel
