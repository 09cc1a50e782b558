// The web addresses the program opens: the poker room's sign-up page (with the maker's
// tracking id), the maker's web site and download server, and the maker's public key that
// a downloaded setup must be signed with. All are settings, so that a changed address or
// key needs no new program.
#pragma once

#include "common/IniFile.h"

#include <string>
#include <string_view>

// [Setup] SignUpPage, [Update] WebSite, DownloadServer and PublicKey, and their values when
// absent.
inline constexpr std::string_view kDefaultSignUpPage =
    "http://www.mansionpoker.com/download.php?trackid=dorvane";
inline constexpr std::string_view kDefaultWebSite = "http://www.dorvane.com/";
inline constexpr std::string_view kDefaultDownloadServer = "http://download.dorvane.com/";
// The maker's minisign public key (key id B01947471F10F7EE); its secret half never leaves
// the maker's machine.
inline constexpr std::string_view kDefaultUpdatePublicKey =
    "RWTu9xAfR0cZsB8uTIVF0+p00qdVK/I/lLNu/ULNuynR15HSxhi9NJpN";

struct WebAddresses {
    std::string SignUpPage;
    std::string WebSite;
    std::string DownloadServer;
    std::string UpdatePublicKey;
};

WebAddresses ReadWebAddresses(const IniFile& settingsFile);
