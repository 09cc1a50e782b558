// Where the update check finds the maker's files and whose signature it trusts.
#pragma once

#include "update/MakerPublicKey.h"

#include <filesystem>
#include <string>

struct UpdateLocations {
    // The maker's web site (holds "/update.ini" and the setup) and download server (holds
    // the setup), each a scheme and host with an optional path, e.g. "https://www.dorvane.com/".
    std::string WebSite;
    std::string DownloadServer;
    // The settings file's folder, where a former version kept its copy of "update.ini".
    std::filesystem::path DataFolder;
    // The minisign public key (its base64 line) a setup must be signed with: the maker's.
    std::string PublicKey = std::string(makerPublicKey());
    // The running program's own version: the floor of every update, whatever the settings
    // file says (a start-up write that failed or an old file leaves a lower number there).
    int BuiltInVersion = 0;
};
