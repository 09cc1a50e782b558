// The simulated desktop's windows: a tree of windows with classes, texts, rectangles,
// owning processes and a Z order of the top-level ones. Handles are unique integers that are
// never reused, so a stale handle can never reach a new window. Not thread-safe: the room
// guards it with its lock.
#pragma once

#include "platform/WindowSystem.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Styles the simulated windows carry (the window-system's values).
inline constexpr std::uint32_t kStyleChild = 0x40000000u;
inline constexpr std::uint32_t kStyleVisible = 0x10000000u;
inline constexpr std::uint32_t kStyleTabStop = 0x00010000u;
inline constexpr std::uint32_t kStyleOverlappedWindow = 0x00CF0000u;
inline constexpr std::uint32_t kButtonPush = 0x0u;
inline constexpr std::uint32_t kButtonAutoCheckBox = 0x3u;

struct SimWindow {
    WindowHandle Handle = kNoWindow;
    WindowHandle Parent = kNoWindow;
    std::string ClassName;
    std::string Text;
    bool Visible = true;
    // A minimised top-level window stays visible to the window list, as on Windows, but is
    // not on screen until something restores it.
    bool Minimized = false;
    std::uint32_t ProcessId = kNoProcess;
    WindowRect Rect; // in the parent's client coordinates; screen for a top-level window
    std::uint32_t Style = 0;
    std::int32_t ControlId = 0;
    bool Checked = false;
    std::vector<WindowHandle> Children; // in creation order
};

struct NewWindow {
    WindowHandle Parent = kNoWindow; // 0: a top-level window
    std::string ClassName;
    std::string Text;
    WindowRect Rect;
    std::uint32_t ProcessId = kNoProcess;
    bool Visible = true;
    std::uint32_t Style = 0;
    std::int32_t ControlId = 0;
    // A child placed first among its siblings instead of last.
    bool First = false;
};

class WindowRegistry {
public:
    // A new top-level window goes on top of the Z order; a child window gets its parent's
    // process and goes last among its siblings (first when asked). 0 when the parent is not a
    // window.
    WindowHandle create(const NewWindow& window);
    // Destroys the window and all its descendants.
    void destroy(WindowHandle window);
    // Shows or hides a window (its style's visible bit follows).
    void setVisible(WindowHandle window, bool visible);

    const SimWindow* Find(WindowHandle window) const;
    SimWindow* Find(WindowHandle window);
    bool Exists(WindowHandle window) const { return Find(window) != nullptr; }

    // Top-level windows, topmost first.
    const std::vector<WindowHandle>& topLevel() const { return m_zOrder; }
    // True when the window and all its ancestors are visible.
    bool isVisible(WindowHandle window) const;
    // The first direct child of exactly this class, or 0.
    WindowHandle findChild(WindowHandle parent, std::string_view className) const;
    // All descendants, depth first, each window before its own children.
    std::vector<WindowHandle> descendants(WindowHandle parent) const;
    // The top-level window a window belongs to (itself for a top-level one), or 0.
    WindowHandle topLevelOf(WindowHandle window) const;
    // Moves a top-level window (or the top-level window of a child) to the top and restores
    // it when minimised, as a switch to a window does.
    void bringToFront(WindowHandle window);
    // Minimises or restores the top-level window a window belongs to.
    void setMinimized(WindowHandle window, bool minimized);
    // Whether the top-level window a window belongs to is minimised.
    bool isMinimized(WindowHandle window) const;

private:
    void collect(WindowHandle parent, std::vector<WindowHandle>& out) const;

    std::map<WindowHandle, SimWindow> m_windows;
    std::vector<WindowHandle> m_zOrder;
    // Handles look like the ones Windows hands out: even, in steps that leave gaps.
    WindowHandle m_nextHandle = 0x000100A4;
};
