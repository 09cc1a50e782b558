#include "presenters/WindowPlacement.h"

#include <algorithm>

namespace {

// The coordinate that keeps [start, start + size) inside [low, high) as far as it can;
// a window larger than the screen keeps its start on the screen.
int clampInto(int start, int size, int low, int high) {
    return std::max(low, std::min(start, high - size));
}

} // namespace

WindowCorner PlaceBeside(const WindowRect& anchor, int width, int height,
                         const WindowRect& screen) {
    // A small gap, so the two frames read as two windows.
    constexpr int kGap = 8;
    const int top = clampInto(anchor.Top, height, screen.Top, screen.Bottom);
    if (const int right = anchor.Right + kGap; right + width <= screen.Right) {
        return {right, top};
    }
    if (const int left = anchor.Left - kGap - width; left >= screen.Left) {
        return {left, top};
    }
    return {std::max(screen.Left, screen.Right - width), top};
}
