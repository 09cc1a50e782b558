// Measuring a window: its text, class, rectangle in its parent, id and control family.
#pragma once

#include "platform/WindowSystem.h"

#include <cstdint>
#include <string>

struct WindowDetails {
    std::string Text;
    std::string ClassName;
    WindowRect Rect;
    std::int32_t Id = 0;
    // 0: not a window (or its class cannot be read); otherwise the control family: 1-4
    // buttons, 6/7 edits, 8 static, 9 list box, ... 19 anything else.
    std::uint8_t Kind = 0;
    bool Checked = false;
};

// Fills the record; for a handle that is not a window only Kind is set (to 0).
void readWindowDetails(IWindowSystem& windows, WindowHandle window, WindowDetails& info);
