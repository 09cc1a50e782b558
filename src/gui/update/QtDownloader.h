// Downloads over HTTP and HTTPS with Qt Network: redirects followed, no cache, and a time
// limit for a connection that sends nothing. The caller's thread waits in an event loop of
// its own, so windows, timers and the monitors' hand-offs keep running meanwhile.
#pragma once

#include "update/Downloader.h"

#include <QNetworkAccessManager>

#include <chrono>

class QtDownloader : public IDownloader {
public:
    static constexpr std::chrono::milliseconds kDefaultSilenceLimit{30000};

    explicit QtDownloader(std::chrono::milliseconds silenceLimit = kDefaultSilenceLimit);

    bool DownloadFile(const std::string& address, const std::filesystem::path& file,
                      IDownloadProgress* progress) override;

private:
    QNetworkAccessManager m_manager;
    std::chrono::milliseconds m_silenceLimit;
};
