// Any window-size file on any screen: the window lies within the screen, at least as
// large as the minimum where the screen allows it.
#include "core/settings/windowplacement.h"
#include "core/text/codec.h"
#include "core/text/namevaluelist.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace tarnel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Eight numbers for the screen and the frame, then the file's text.
    int32_t n[8] = {};
    const size_t head = std::min(size, sizeof n);
    std::memcpy(n, data, head);
    NameValueList file;
    file.setText(decodeText(std::string(reinterpret_cast<const char*>(data) + head, size - head)));
    const WindowSize stored = windowSizeFrom(file);
    const ScreenRect screen{n[0], n[1], n[2], n[3]};
    const FrameMargins frame{n[4], n[5], n[6], n[7]};
    const WindowPlacement p = placeWindow(stored, screen, frame);
    if (p.width <= 0 || p.height <= 0) std::abort();
    const int64_t right = int64_t(screen.x) + screen.width,
                  bottom = int64_t(screen.y) + screen.height;
    if (screen.width <= 0 || screen.height <= 0 || right > INT32_MAX || bottom > INT32_MAX)
        return 0; // no screen: only a sane size is asked for
    // The frame's sides count only where they leave room, as the placement decides.
    const bool hFrame = int64_t(std::max(frame.left, 0)) + std::max(frame.right, 0) < screen.width;
    const bool vFrame = int64_t(std::max(frame.top, 0)) + std::max(frame.bottom, 0) < screen.height;
    const int64_t outerW =
        p.width + (hFrame ? int64_t(std::max(frame.left, 0)) + std::max(frame.right, 0) : 0);
    const int64_t outerH =
        p.height + (vFrame ? int64_t(std::max(frame.top, 0)) + std::max(frame.bottom, 0) : 0);
    if (p.x < screen.x || p.y < screen.y || p.x + outerW > right || p.y + outerH > bottom)
        std::abort();
    if (p.width < std::min<int64_t>(kMinWindowWidth, screen.width - (outerW - p.width)))
        std::abort();
    if (p.height < std::min<int64_t>(kMinWindowHeight, screen.height - (outerH - p.height)))
        std::abort();
    return 0;
}
