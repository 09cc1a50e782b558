/*
 * Runs one download as a blocking call: signals of the network reply drive a few lambdas while a
 * local event loop waits for the reply to finish. The lambdas share the reason for stopping, the
 * byte count and whether the body has begun. The first reason to stop is the one returned, and
 * nothing more goes to the receiver after it. What is still buffered when the reply finishes is
 * taken after the loop, before the end is reported.
 */
#include "gui/update/QtDownloader.h"

#include "gui/base/AnsiQt.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <limits>

namespace {

// The size the server announced; 0 when it announced none (Qt learns the size only at the
// end, and the notifications carry what was known while the data came).
qint64 announcedSize(const QNetworkReply& reply) {
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    return length.isValid() ? std::max<qint64>(length.toLongLong(), 0) : 0;
}

// Without a status line the attribute is empty and reads as 0, which is no success.
bool isSuccess(const QNetworkReply& reply) {
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 200 && status < 300;
}

} // namespace

QtDownloader::QtDownloader(std::chrono::milliseconds silenceLimit) : m_silenceLimit(silenceLimit) {}

DownloadResult QtDownloader::download(const std::string& address, const DownloadLimits& limits,
                                      IDownloadReceiver& receiver) {
    // Complete also stands for "not stopped so far"; the first other value stays.
    DownloadResult stopped = DownloadResult::Complete;
    // The notifications; an abort answer stops the download at once.
    auto notify = [&](int code, qint64 done, qint64 maximum) {
        if (stopped == DownloadResult::Complete && !receiver.onProgress(code, done, maximum)) {
            stopped = DownloadResult::Aborted;
        }
        return stopped == DownloadResult::Complete;
    };
    if (!notify(kStatusFindingResource, 0, 0)) {
        return stopped;
    }
    // Strict parsing rejects a malformed address instead of repairing it. The scheme test matters
    // because the network manager also accepts others, such as file.
    const QUrl url(fromAnsi(address), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "http" && scheme != "https")) {
        return DownloadResult::Failed;
    }

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Qt itself aborts a transfer that stays silent this long. That does not pass through stop(),
    // so it comes out as Failed, while the overall deadline gives TimedOut.
    request.setTransferTimeout(static_cast<int>(m_silenceLimit.count()));
    if (!m_extraAuthorities.isEmpty()) {
        // Works on a copy of the default configuration, so the added authorities apply to this
        // request and the system's remain in force.
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(m_extraAuthorities);
        request.setSslConfiguration(tls);
    }
    QNetworkReply* reply = m_manager.get(request);
    // Keeps everything Qt holds for this reply from outliving the call.
    reply->setReadBufferSize(64 * 1024);

    QEventLoop loop;
    bool begun = false;
    qint64 received = 0;
    // The reason is stored before abort(), since aborting makes the reply finish and that ends the
    // loop. A reason already stored is kept, so callers may pass Aborted after a notification that
    // failed for another cause.
    auto stop = [&](DownloadResult why) {
        if (stopped == DownloadResult::Complete) {
            stopped = why;
        }
        if (!reply->isFinished()) {
            reply->abort();
        }
    };
    // Gate for the body, called from several signals because any of them may come first. Redirects
    // and error pages do not pass it, so their content does not reach the receiver. An announced
    // size over the limit stops here before any data is taken; with none announced the maximum is
    // 0 and the count in take() must catch it.
    auto begin = [&] {
        if (!begun && isSuccess(*reply)) {
            begun = true;
            const qint64 maximum = announcedSize(*reply);
            if (maximum > limits.MaxBytes) {
                stop(DownloadResult::TooLarge);
            } else if (!notify(kStatusBeginDownloadData, 0, maximum)) {
                stop(DownloadResult::Aborted);
            }
        }
        return begun && stopped == DownloadResult::Complete;
    };
    auto take = [&] {
        if (!begin()) {
            return;
        }
        const QByteArray data = reply->readAll();
        // Counted before handing on: with a limit of 1000 and 900 received, a piece of 200 makes
        // 1100 and is dropped whole. Exactly 1000 is still accepted.
        received += data.size();
        if (received > limits.MaxBytes) {
            stop(DownloadResult::TooLarge);
        } else if (!data.isEmpty() && !receiver.onData(data.constData(), data.size())) {
            stop(DownloadResult::Aborted);
        }
    };
    // The deadline runs from the request, whether or not anything arrives.
    QTimer deadline;
    deadline.setSingleShot(true);
    // The loop is the context object of these connections, so they end with it; the lambdas refer
    // to locals of this call, which the reply outlives.
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] { stop(DownloadResult::TimedOut); });
    // QTimer takes an int, so a longer deadline is cut to its maximum, about 24 days.
    deadline.start(static_cast<int>(std::min<std::chrono::milliseconds::rep>(
        limits.Deadline.count(), std::numeric_limits<int>::max())));
    QObject::connect(reply, &QNetworkReply::socketStartedConnecting, &loop, [&] {
        if (!notify(kStatusConnecting, 0, 0)) {
            stop(DownloadResult::Aborted);
        }
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] { begin(); });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, take);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 done, qint64) {
        if (!begin() || done == 0) {
            return;
        }
        // Qt may have counted bytes that take() has not handed on. With 5000 arrived and 3000
        // passed on, 3000 is reported.
        if (!notify(kStatusDownloadingData, std::min(done, received), announcedSize(*reply))) {
            stop(DownloadResult::Aborted);
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished would not signal again, and the loop would then wait for
    // the deadline.
    if (!reply->isFinished()) {
        loop.exec(QEventLoop::AllEvents);
    }

    if (stopped == DownloadResult::Complete) {
        if (reply->error() != QNetworkReply::NoError || !isSuccess(*reply)) {
            stopped = DownloadResult::Failed;
        } else {
            // Picks up the rest of the body, and reports the beginning if no signal did, as can
            // happen with an empty body. It can still hit the limit or an abort, hence the second
            // test below.
            take();
        }
    }
    if (stopped == DownloadResult::Complete) {
        // The end notification cannot abort a download that has all its bytes.
        receiver.onProgress(kStatusEndDownloadData, received, announcedSize(*reply));
    }
    reply->deleteLater();
    return stopped;
}
