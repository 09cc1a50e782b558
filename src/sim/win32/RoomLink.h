// What a simulated client program with real windows needs of the simulated room: the windows
// of one of the room's processes, the clicks, window switches and page reads that go back to
// it, and when the client is to stop responding. The room itself may run in another process (see
// RoomPipe.h).
#pragma once

#include "platform/WindowSystem.h"
#include "sim/win32/TableScene.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct MirroredWindow {
    WindowHandle Handle = kNoWindow; // the room's handle
    WindowHandle Parent = kNoWindow; // the room's handle; 0 for a top-level window
    std::string ClassName;
    std::string Text;
    bool Visible = true;
    WindowRect Rect; // in the parent's client coordinates; screen for a top-level window
    std::uint32_t Style = 0;
    std::int32_t ControlId = 0;
    bool Checked = false;
};

class IRoomLink {
public:
    virtual ~IRoomLink() = default;

    // The room's windows owned by one of its processes, each parent before its children and
    // the top-level windows bottommost first; nullopt once the room has closed.
    virtual std::optional<std::vector<MirroredWindow>> Windows(std::uint32_t roomProcessId) = 0;
    virtual void Click(WindowHandle control) = 0;
    virtual void bringToFront(WindowHandle window) = 0;
    virtual std::string readBodyProperty(WindowHandle browserWindow, std::string_view property) = 0;
    // How much longer (real time) the client of one of the room's processes is to stop
    // responding (the freeze fault); zero while it responds.
    virtual std::chrono::milliseconds frozenFor(std::uint32_t roomProcessId) = 0;
    // A click's press has come to the control; the client may freeze at it. How long (real
    // time) it is to stay frozen from now on; zero while it responds.
    virtual std::chrono::milliseconds pressComes(WindowHandle control) = 0;
    // What the table window shows on its felt; none for a window that is no open table (and
    // from a room that does not say).
    virtual std::optional<TableScene> scene(WindowHandle /*tableWindow*/) { return std::nullopt; }
};
