// Where a window opens beside another: a companion window that follows a dialog's controls
// (the keep chart beside the settings) must not cover the controls it follows.
#pragma once

#include "platform/WindowSystem.h"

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
WindowCorner PlaceBeside(const WindowRect& anchor, int width, int height, const WindowRect& screen);
