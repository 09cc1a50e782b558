// Where a window opens beside another: a companion window that follows a dialog's controls
// (the keep chart beside the settings) must not cover the controls it follows.
#pragma once

#include "platform/WindowSystem.h"

#include <span>

struct WindowCorner {
    int Left = 0;
    int Top = 0;
    bool operator==(const WindowCorner&) const = default;
};

// The top-left corner for a window of the given size beside the anchor's frame: right of
// it when the window fits on the screen there, else left of it, else against the screen's
// right edge, covering the anchor's right part (where the settings dialog keeps its help
// panel, not its controls). Tops are aligned with the anchor's, pulled up or down to stay
// on the screen.
WindowCorner placeBeside(const WindowRect& anchor, int width, int height, const WindowRect& screen);

// The same, keeping clear of other windows as well (the main window's panels, a chart already
// open): the first place that lies on the screen and covers neither the anchor nor any of
// them, of right of the anchor, left of it, right and left of each window to keep clear, then
// (with windows to keep clear) under and over the anchor and each of them. With no such place
// the window opens where placeBeside puts it, or where the screen lets it cover less of the
// windows to keep clear. With none to keep clear it is placeBeside.
WindowCorner placeClear(const WindowRect& anchor, int width, int height, const WindowRect& screen,
                        std::span<const WindowRect> keepClear);

// How close to a work area's edge a moved window's edge snaps onto it, in pixels.
inline constexpr int kSnapDistance = 10;

// Where a window being moved settles: a frame edge within the distance of the work area's
// edge of the same side lies on that edge (left before right, top before bottom, as a
// window larger than the area keeps its left and top on the screen). Its size never changes.
WindowCorner snapToEdges(const WindowRect& frame, const WindowRect& workArea,
                         int distance = kSnapDistance);
