#include "gui/update/QtDownloader.h"

#include "gui/base/AnsiQt.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QUrl>

namespace {

// The size the server announced; 0 when it announced none (Qt learns the size only at the
// end, and the notifications carry what was known while the data came).
qint64 announcedSize(const QNetworkReply& reply) {
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    return length.isValid() ? length.toLongLong() : 0;
}

bool isSuccess(const QNetworkReply& reply) {
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 200 && status < 300;
}

} // namespace

QtDownloader::QtDownloader(std::chrono::milliseconds silenceLimit) : m_silenceLimit(silenceLimit) {}

bool QtDownloader::DownloadFile(const std::string& address, const std::filesystem::path& file,
                                IDownloadProgress* progress) {
    bool aborted = false;
    // The notifications; an abort answer stops the download at once.
    auto notify = [&](int code, qint64 done, qint64 maximum) {
        if (progress != nullptr && !aborted &&
            !progress->OnProgress(code, done, std::max<qint64>(maximum, 0))) {
            aborted = true;
        }
        return !aborted;
    };
    if (!notify(kStatusFindingResource, 0, 0)) {
        return false;
    }
    const QUrl url(FromAnsi(address), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "http" && scheme != "https")) {
        return false;
    }

    // Written beside the file and put in its place only once everything has arrived.
    QSaveFile out(QString::fromStdString(file.string()));
    if (!out.open(QIODevice::WriteOnly)) {
        return false;
    }

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(static_cast<int>(m_silenceLimit.count()));
    QNetworkReply* reply = m_manager.get(request);

    QEventLoop loop;
    bool begun = false;
    bool writeFailed = false;
    auto stop = [&] {
        if (!reply->isFinished()) {
            reply->abort();
        }
    };
    auto begin = [&](qint64 maximum) {
        if (!begun && isSuccess(*reply)) {
            begun = true;
            if (!notify(kStatusBeginDownloadData, 0, maximum)) {
                stop();
            }
        }
        return begun;
    };
    QObject::connect(reply, &QNetworkReply::socketStartedConnecting, &loop, [&] {
        if (!notify(kStatusConnecting, 0, 0)) {
            stop();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        if (aborted || !begin(announcedSize(*reply))) {
            return;
        }
        const QByteArray data = reply->readAll();
        if (out.write(data) != data.size()) {
            writeFailed = true;
            stop();
        }
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64) {
        if (aborted || !begin(announcedSize(*reply)) || received == 0) {
            return;
        }
        if (!notify(kStatusDownloadingData, received, announcedSize(*reply))) {
            stop();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) {
        loop.exec(QEventLoop::AllEvents);
    }

    bool ok =
        !aborted && !writeFailed && reply->error() == QNetworkReply::NoError && isSuccess(*reply);
    if (ok) {
        begin(announcedSize(*reply));
        const QByteArray rest = reply->readAll();
        ok = out.write(rest) == rest.size();
    }
    reply->deleteLater();
    if (ok) {
        if (progress != nullptr) {
            progress->OnProgress(kStatusEndDownloadData, out.size(), announcedSize(*reply));
        }
        ok = out.commit();
    } else {
        out.cancelWriting();
    }
    return ok;
}
