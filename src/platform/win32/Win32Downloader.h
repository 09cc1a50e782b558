// Downloads with the system's URL service (URLDownloadToFile) into a private temporary file,
// with a status callback that reports each step, pumps the thread's messages (so windows,
// timers and the monitors' hand-offs keep running) and aborts on the receiver's answer, past
// the byte limit or after the deadline. Once complete, the file is handed to the receiver in
// pieces; it is deleted in every case.
#pragma once

#include "update/Downloader.h"

#include <functional>

class Win32Downloader : public IDownloader {
public:
    Win32Downloader();

    DownloadResult download(const std::string& address, const DownloadLimits& limits,
                            IDownloadReceiver& receiver) override;

    // Runs at each notification of the URL service: dispatches every message waiting for the
    // thread. A front end with dialogs replaces it with its own (dialog keyboard handling).
    std::function<void()> PumpMessages;
};
