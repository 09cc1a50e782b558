// The web addresses the program opens: the poker room's sign-up page (with the maker's
// tracking id), the maker's web site and download server. All are settings, so that a
// changed address needs no new program. The key that updates must be signed with is not:
// it is built in (update/MakerPublicKey.h).
#pragma once

#include "common/IniFile.h"

#include <string>
#include <string_view>

// [Setup] SignUpPage, [Update] WebSite and DownloadServer, and their values when absent.
inline constexpr std::string_view kDefaultSignUpPage =
    "http://www.mansionpoker.com/download.php?trackid=dorvane";
inline constexpr std::string_view kDefaultWebSite = "https://www.dorvane.com/";
inline constexpr std::string_view kDefaultDownloadServer = "https://download.dorvane.com/";

struct WebAddresses {
    std::string SignUpPage;
    std::string WebSite;
    std::string DownloadServer;
};

WebAddresses readWebAddresses(const IniFile& settingsFile);
