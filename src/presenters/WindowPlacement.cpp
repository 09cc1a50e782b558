#include "presenters/WindowPlacement.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// The coordinate that keeps [start, start + size) inside [low, high) as far as it can;
// a window larger than the screen keeps its start on the screen.
int clampInto(int start, int size, int low, int high) {
    return std::max(low, std::min(start, high - size));
}

bool overlaps(const WindowRect& a, const WindowRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// A small gap, so the two frames read as two windows.
constexpr int kGap = 8;

} // namespace

WindowCorner placeBeside(const WindowRect& anchor, int width, int height,
                         const WindowRect& screen) {
    const int top = clampInto(anchor.Top, height, screen.Top, screen.Bottom);
    if (const int right = anchor.Right + kGap; right + width <= screen.Right) {
        return {right, top};
    }
    if (const int left = anchor.Left - kGap - width; left >= screen.Left) {
        return {left, top};
    }
    return {std::max(screen.Left, screen.Right - width), top};
}

WindowCorner placeClear(const WindowRect& anchor, int width, int height, const WindowRect& screen,
                        std::span<const WindowRect> keepClear) {
    const auto placedAt = [&](WindowCorner corner) {
        return WindowRect{corner.Left, corner.Top, corner.Left + width, corner.Top + height};
    };
    const auto overlapWithKept = [&](WindowCorner corner) {
        const WindowRect placed = placedAt(corner);
        long long area = 0;
        for (const WindowRect& other : keepClear) {
            const long long across = std::max(0, std::min(placed.Right, other.Right) -
                                                     std::max(placed.Left, other.Left));
            const long long down = std::max(0, std::min(placed.Bottom, other.Bottom) -
                                                   std::max(placed.Top, other.Top));
            area += across * down;
        }
        return area;
    };
    const auto isClear = [&](WindowCorner corner) {
        const WindowRect placed = placedAt(corner);
        return placed.Left >= screen.Left && placed.Right <= screen.Right &&
               placed.Top >= screen.Top && placed.Bottom <= screen.Bottom &&
               !overlaps(placed, anchor) && overlapWithKept(corner) == 0;
    };

    // Beside the anchor or beside a window in the way, tops aligned with the anchor's.
    const int top = clampInto(anchor.Top, height, screen.Top, screen.Bottom);
    std::vector<WindowCorner> candidates = {{anchor.Right + kGap, top},
                                            {anchor.Left - kGap - width, top}};
    for (const WindowRect& other : keepClear) {
        candidates.push_back({other.Right + kGap, top});
        candidates.push_back({other.Left - kGap - width, top});
    }
    // Then under or over the anchor or a window in the way, lefts aligned with the anchor's.
    if (!keepClear.empty()) {
        const int left = clampInto(anchor.Left, width, screen.Left, screen.Right);
        candidates.push_back({left, anchor.Bottom + kGap});
        candidates.push_back({left, anchor.Top - kGap - height});
        for (const WindowRect& other : keepClear) {
            candidates.push_back({left, other.Bottom + kGap});
            candidates.push_back({left, other.Top - kGap - height});
        }
    }
    for (const WindowCorner corner : candidates) {
        if (isClear(corner)) {
            return corner;
        }
    }
    // No clear place: the plain rule's, unless a place on the screen covers less of the
    // windows to keep clear.
    WindowCorner best = placeBeside(anchor, width, height, screen);
    long long bestOverlap = overlapWithKept(best);
    for (const WindowCorner corner : candidates) {
        const WindowCorner onScreen{clampInto(corner.Left, width, screen.Left, screen.Right),
                                    clampInto(corner.Top, height, screen.Top, screen.Bottom)};
        if (const long long overlap = overlapWithKept(onScreen); overlap < bestOverlap) {
            best = onScreen;
            bestOverlap = overlap;
        }
    }
    return best;
}

WindowCorner snapToEdges(const WindowRect& frame, const WindowRect& workArea, int distance) {
    const auto snap = [distance](int start, int size, int low, int high) {
        if (std::abs(start - low) <= distance) {
            return low;
        }
        if (std::abs(start + size - high) <= distance) {
            return high - size;
        }
        return start;
    };
    return {snap(frame.Left, frame.Right - frame.Left, workArea.Left, workArea.Right),
            snap(frame.Top, frame.Bottom - frame.Top, workArea.Top, workArea.Bottom)};
}
