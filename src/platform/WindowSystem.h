// What the core observes of, and does to, the desktop's windows and processes.
#pragma once

#include "platform/WindowHandle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct WindowRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
};

struct ProcessEntry {
    std::string ImagePath; // full path of the program file
    std::uint32_t ProcessId = 0;
};

inline constexpr std::uint32_t kNoProcess = 0xFFFFFFFFu;

// Window styles the core looks at.
inline constexpr std::uint32_t kStyleMultiLine = 0x0004u; // a multi-line edit
inline constexpr std::uint32_t kButtonTypeMask = 0x000Fu; // low bits of a button's style

// How long the port waits for a client's window to answer a message before giving up, so
// that a client that has stopped responding holds a monitor for a bounded time. A live client
// answers a button message within milliseconds even on a loaded machine. The press gets a
// short limit: a press answered later came while the client was busy, and by the time it
// answers the turn the click was meant for may be over, so it gets no release (a button acts
// on its release) and the click is tried again at the next pass, on the turn then on screen.
// The release, once the press was answered in time, may wait longer. A check state is read
// in every scan of the buttons, so its wait is short too; an answer that does not come reads
// as unchecked.
inline constexpr std::uint32_t kPressAnswerLimitMs = 250;
inline constexpr std::uint32_t kClickAnswerLimitMs = 1000;
inline constexpr std::uint32_t kCheckStateAnswerLimitMs = 200;
// A switch to a window first asks its client whether it answers, within this limit: a switch
// to a client that has stopped responding may wait on it, and an alert brings its table to the
// front again and again until the user acts, so a switch left out is made at the next try.
inline constexpr std::uint32_t kSwitchAnswerLimitMs = 100;

// Every operation may be called from any thread; a handle that is not (or no longer) a
// window gives the empty answer (0, empty text, nullopt, false) and never fails.
class IWindowSystem {
public:
    virtual ~IWindowSystem() = default;

    // Top-level windows, topmost first.
    virtual std::vector<WindowHandle> topLevelWindows() = 0;
    virtual bool isWindow(WindowHandle window) = 0;
    virtual bool isWindowVisible(WindowHandle window) = 0;
    virtual std::string ClassName(WindowHandle window) = 0;
    virtual std::string WindowText(WindowHandle window) = 0;
    // kNoProcess when the owner is unknown.
    virtual std::uint32_t owningProcessId(WindowHandle window) = 0;
    // The full image paths of all running processes; nullopt when listing failed.
    virtual std::optional<std::vector<ProcessEntry>> listProcesses() = 0;

    // First direct child of the given class (exact class comparison), or 0.
    virtual WindowHandle findChildWindow(WindowHandle parent, std::string_view className) = 0;
    // All descendants, depth first, in the order a child enumeration visits them.
    virtual std::vector<WindowHandle> descendantWindows(WindowHandle parent) = 0;
    virtual WindowHandle parentWindow(WindowHandle window) = 0;
    // The window rectangle in its parent's client coordinates (screen coordinates for a
    // top-level window).
    virtual std::optional<WindowRect> windowRectInParent(WindowHandle window) = 0;
    virtual std::uint32_t windowStyle(WindowHandle window) = 0;
    virtual std::int32_t ControlId(WindowHandle window) = 0;
    // False also when the window's client does not answer within kCheckStateAnswerLimitMs.
    virtual bool isChecked(WindowHandle window) = 0;

    // A synchronous left-button press and release at the control's client position (0, 0).
    // True when the client took both; false for a handle that is not a window and for a
    // client that did not answer the press within kPressAnswerLimitMs, in which case the
    // release is not sent and nothing was clicked (a button acts on its release). A release
    // not answered within kClickAnswerLimitMs also gives false, though the client may still
    // act on it later.
    virtual bool Click(WindowHandle control) = 0;
    // Brings a top-level window to the foreground; does nothing when its client does not
    // answer within kSwitchAnswerLimitMs.
    virtual void bringToFront(WindowHandle window) = 0;
};
