// Fetching a web address, its bytes handed over as they arrive so that nothing of unknown
// size is ever held whole, within a byte limit and an overall deadline.
#pragma once

#include "update/DownloadProgress.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

// Bounds of one download: it is abandoned once either is passed.
struct DownloadLimits {
    // Neither an announced length nor the bytes received may go beyond this.
    std::int64_t MaxBytes = 0;
    // From the request to the last byte.
    std::chrono::milliseconds Deadline{0};
};

enum class DownloadResult {
    Complete,
    // No connection, an HTTP error or a broken transfer.
    Failed,
    // Announced or sent more than the limit.
    TooLarge,
    // Not complete by the deadline.
    TimedOut,
    // The receiver answered stop.
    Aborted,
};

class IDownloadReceiver : public IDownloadProgress {
public:
    // The next bytes of the body, in order. False aborts the download.
    virtual bool onData(const char* data, std::size_t size) = 0;
};

class IDownloader {
public:
    virtual ~IDownloader() = default;

    // Fetches the address. The receiver hears every step (and may abort at each) and gets
    // the body as it comes; it has seen all of it when the result is Complete. Runs on the
    // caller's thread; the rest of the program keeps running meanwhile.
    virtual DownloadResult download(const std::string& address, const DownloadLimits& limits,
                                    IDownloadReceiver& receiver) = 0;
};
