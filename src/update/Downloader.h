// Fetching a web address into a local file.
#pragma once

#include "update/DownloadProgress.h"

#include <filesystem>
#include <string>

class IDownloader {
public:
    virtual ~IDownloader() = default;

    // Fetches the address into the file, replacing it. True when the whole resource arrived;
    // on failure (no connection, an HTTP error, a time-out, an abort) the file is not
    // written. progress, when given, hears every step and may abort. Runs on the main thread;
    // the rest of the program keeps running meanwhile.
    virtual bool DownloadFile(const std::string& address, const std::filesystem::path& file,
                              IDownloadProgress* progress) = 0;
};
