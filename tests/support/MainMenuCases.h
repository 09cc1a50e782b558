// The main window's menu as every front end is tested against it: each entry's text and the
// letter that chooses it from the keyboard (underlined in the menu).
#pragma once

#include <string_view>

namespace main_menu_cases {

struct MenuEntry {
    std::string_view Text; // as shown, without the mnemonic mark and a trailing ellipsis
    char Letter;           // lower case
};

inline constexpr MenuEntry kMenuBar[] = {{"File", 'f'}};
inline constexpr MenuEntry kFileMenu[] = {{"Settings", 's'},
                                          {"Check for new version", 'c'},
                                          {"Session", 'e'},
                                          {"History", 'h'},
                                          {"Exit", 'x'}};

} // namespace main_menu_cases
