// The panels' keys as every front end is tested against them: three panels, "Table 1" to
// "Table 3" from the top, the keyboard's focus on one of them; a key moves the focus on (Tab
// and Shift+Tab, round from the last panel to the first), moves the focused panel within its
// group (Alt+Up and Alt+Down, nowhere past the end) or opens the focused panel's menu
// (Shift+F10, the menu key) below it, so that the panel stays in sight.
#pragma once

#include <array>
#include <string_view>

namespace panel_key_cases {

enum class Key { Tab, Up, Down, F10, Menu };

struct PanelKeyCase {
    std::string_view FocusedBefore;
    Key Pressed;
    bool Shift;
    bool Alt;
    std::array<std::string_view, 3> OrderAfter; // from the top
    std::string_view FocusedAfter;
    bool OpensMenu; // the focused panel's menu, at its bottom left corner
};

inline constexpr std::array<std::string_view, 3> kOrder = {"Table 1", "Table 2", "Table 3"};

inline constexpr PanelKeyCase kPanelKeys[] = {
    {"Table 1", Key::Tab, false, false, kOrder, "Table 2", false},
    {"Table 3", Key::Tab, false, false, kOrder, "Table 1", false},
    {"Table 2", Key::Tab, true, false, kOrder, "Table 1", false},
    {"Table 1", Key::Tab, true, false, kOrder, "Table 3", false},
    {"Table 2", Key::Up, false, true, {"Table 2", "Table 1", "Table 3"}, "Table 2", false},
    {"Table 2", Key::Down, false, true, {"Table 1", "Table 3", "Table 2"}, "Table 2", false},
    {"Table 1", Key::Up, false, true, kOrder, "Table 1", false},
    {"Table 3", Key::Down, false, true, kOrder, "Table 3", false},
    // Up or Down without Alt moves nothing.
    {"Table 2", Key::Up, false, false, kOrder, "Table 2", false},
    {"Table 3", Key::F10, true, false, kOrder, "Table 3", true},
    {"Table 1", Key::Menu, false, false, kOrder, "Table 1", true},
};

} // namespace panel_key_cases
