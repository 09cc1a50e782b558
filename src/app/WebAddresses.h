// The web addresses the program opens: the poker room's sign-up page (with the maker's
// tracking id) and the maker's web site. Both are settings, so that a changed address needs
// no new program.
#pragma once

#include "common/IniFile.h"

#include <string>
#include <string_view>

// [Setup] SignUpPage and [Update] WebSite, and their values when absent.
inline constexpr std::string_view kDefaultSignUpPage =
    "http://www.mansionpoker.com/download.php?trackid=dorvane";
inline constexpr std::string_view kDefaultWebSite = "http://www.dorvane.com/";

struct WebAddresses {
    std::string SignUpPage;
    std::string WebSite;
};

WebAddresses ReadWebAddresses(const IniFile& settingsFile);
