// The notifications a download sends while it runs, and the answer that aborts it.
#pragma once

#include <cstdint>

// What the download is doing, in the order it happens.
inline constexpr int kStatusFindingResource = 1;
inline constexpr int kStatusConnecting = 2;
inline constexpr int kStatusBeginDownloadData = 4;
inline constexpr int kStatusDownloadingData = 5;
inline constexpr int kStatusEndDownloadData = 6;

class IDownloadProgress {
public:
    virtual ~IDownloadProgress() = default;

    // progress and maximum are bytes; maximum is 0 while the size is unknown. False aborts
    // the download: it then fails and leaves no file.
    virtual bool onProgress(int statusCode, std::int64_t progress, std::int64_t maximum) = 0;
};
