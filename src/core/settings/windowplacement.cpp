/*
 * Computes where the main window opens and how large its client area is. placeWindow handles a
 * screen without area itself, and otherwise runs fitAxis once for the width and once for the
 * height. On each axis the client length shrinks to what the room leaves after the frame margins,
 * the minimum holds only where it fits, and frame plus client are centred. The 64-bit arithmetic
 * keeps sums of edges and margins from overflowing int.
 */
#include "core/settings/windowplacement.h"

#include <algorithm>
#include <cstdint>

namespace tarnel {

namespace {
/// One axis: the client length and the frame's near edge, within [origin, origin + room).
void fitAxis(int64_t stored, int64_t minimum, int64_t origin, int64_t room, int64_t before,
             int64_t after, int& position, int& length) {
    before = std::max<int64_t>(before, 0);
    after = std::max<int64_t>(after, 0);
    // Margins that together fill the room are dropped entirely rather than shrunk.
    if (before + after >= room) before = after = 0;
    const int64_t space = room - before - after;
    // Taking min(minimum, space) as the lower bound keeps clamp's bounds ordered. For example,
    // room 300 with no margins gives len 300 even though the minimum is 333.
    const int64_t len = std::clamp(stored, std::min(minimum, space), space);
    // For example, origin 0, room 1000, margins 10 and 10 and len 640 give position (1000 - 660) /
    // 2 = 170.
    position = static_cast<int>(origin + (room - (len + before + after)) / 2);
    length = static_cast<int>(len);
}
} // namespace

WindowPlacement placeWindow(const WindowSize& stored, const ScreenRect& screen,
                            FrameMargins frame) {
    WindowPlacement p;
    if (screen.width <= 0 || screen.height <= 0) {
        const WindowSize fallback;
        p.x = screen.x;
        p.y = screen.y;
        // The default WindowSize of 640 x 420 caps the size here, and 333 <= 640 keeps the clamp
        // valid.
        p.width = std::clamp(stored.width, kMinWindowWidth, fallback.width);
        p.height = std::clamp(stored.height, kMinWindowHeight, fallback.height);
        return p;
    }
    fitAxis(stored.width, kMinWindowWidth, screen.x, screen.width, frame.left, frame.right, p.x,
            p.width);
    fitAxis(stored.height, kMinWindowHeight, screen.y, screen.height, frame.top, frame.bottom, p.y,
            p.height);
    return p;
}

} // namespace tarnel
