#pragma once
// Where the main window opens: the size from the window-size file, made to fit the
// screen's available area (never below the window's minimum of 333 x 203 unless the
// screen itself is smaller), and the window centred there. A hand-edited or damaged
// file can then neither hide the window nor make it larger than the screen.

#include "core/settings/windowsize.h"

namespace tarnel {

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
};

/// The window manager's frame around the window's client area.
struct FrameMargins {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct WindowPlacement {
    /// Top-left corner of the frame (where the window is moved to).
    int x = 0, y = 0;
    /// Size of the client area (what the window is resized to).
    int width = 0, height = 0;
};

constexpr int kMinWindowWidth = 333;
constexpr int kMinWindowHeight = 203;

/// The placement of a window of the stored size on `screen` (its available area, whose
/// right and bottom edges lie within int). Frame and client area together lie inside
/// the screen; margins that would leave no room are left out. A screen without area
/// gives the stored size within the minimum and the default size, at its corner.
WindowPlacement placeWindow(const WindowSize& stored, const ScreenRect& screen,
                            FrameMargins frame = {});

} // namespace tarnel
