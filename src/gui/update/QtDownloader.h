// Downloads over HTTPS and HTTP with Qt Network: redirects followed (never from HTTPS to
// HTTP), no cache, the body handed on as it arrives, abandoned past the byte limit, the
// overall deadline or a silence limit. The caller's thread waits in an event loop of its own,
// so windows, timers and the monitors' hand-offs keep running meanwhile.
#pragma once

#include "update/Downloader.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QSslCertificate>

#include <chrono>

class QtDownloader : public IDownloader {
public:
    static constexpr std::chrono::milliseconds kDefaultSilenceLimit{30000};

    explicit QtDownloader(std::chrono::milliseconds silenceLimit = kDefaultSilenceLimit);

    DownloadResult download(const std::string& address, const DownloadLimits& limits,
                            IDownloadReceiver& receiver) override;

    // Certificate authorities trusted besides the system's (a test server's own).
    void addTrustedAuthorities(const QList<QSslCertificate>& authorities) {
        m_extraAuthorities += authorities;
    }

private:
    QNetworkAccessManager m_manager;
    std::chrono::milliseconds m_silenceLimit;
    QList<QSslCertificate> m_extraAuthorities;
};
