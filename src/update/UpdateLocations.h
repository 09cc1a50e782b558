// Where the update check finds the maker's files and keeps its own.
#pragma once

#include <filesystem>
#include <string>

struct UpdateLocations {
    // The maker's web site (holds "/update.ini" and the setup) and download server (holds
    // the setup), each a scheme and host with an optional path, e.g. "http://www.dorvane.com/".
    std::string WebSite;
    std::string DownloadServer;
    // The maker's minisign public key (its base64 line).
    std::string PublicKey;
    // The settings file's folder: the local copy "update.ini" is kept there during a check.
    std::filesystem::path DataFolder;
    // The system's temporary folder: the setup is downloaded there.
    std::filesystem::path TempFolder;
};
