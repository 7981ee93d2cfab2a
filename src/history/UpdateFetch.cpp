/*
 * Fetches the update text with one blocking GET run in a local event loop, then normalises it.
 * FetchBody collects the body as it arrives. It ends the transfer on the size cap, the whole-fetch
 * deadline or an abandon request, each through abort, which finishes the reply and quits the loop.
 * Afterwards the flags and the reply's status decide the outcome.
 */
#include "history/UpdateFetch.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include "history/UpdateText.h"

namespace quorvex {

namespace {

constexpr int kTransferTimeoutMs = 15'000;
constexpr int kWholeFetchTimeoutMs = 60'000;

bool SucceededStatus(const QNetworkReply& reply) {
    // file: replies carry no status; for HTTP only 2xx counts.
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) return true;
    const int code = status.toInt();
    return code >= 200 && code < 300;
}

struct Body {
    FetchOutcome outcome = FetchOutcome::Failed;
    QByteArray bytes;
};

constexpr int kAbandonPollMs = 50;

Body FetchBody(const QUrl& url, const std::function<bool()>& abandoned) {
    // Without an application instance no event loop can run; in both cases the default Body,
    // Failed, is returned.
    if (QCoreApplication::instance() == nullptr || !url.isValid()) return {};

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setTransferTimeout(kTransferTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = manager.get(request);  // owned by the manager

    QByteArray body;
    bool tooLarge = false;
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        body += reply->readAll();
        // Once the collected bytes pass 4 MiB, 4,194,305 bytes or more, the transfer is aborted
        // there.
        if (body.size() > kMaxUpdateTextBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline.start(kWholeFetchTimeoutMs);
    QTimer poll;
    bool gaveUp = false;
    QObject::connect(&poll, &QTimer::timeout, reply, [&] {
        if (!abandoned()) return;
        gaveUp = true;
        reply->abort();
    });
    if (abandoned) poll.start(kAbandonPollMs);
    // A reply that has already finished would never signal the loop to quit.
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);

    // Abandoning wins over every other outcome; the leftover bytes are read only when the cap did
    // not abort the reply.
    if (gaveUp) return {};
    if (!tooLarge) body += reply->readAll();
    // The status is checked before the size, so an oversized error page counts as Failed.
    if (!SucceededStatus(*reply)) return {};
    // The transfer was abandoned at the cap, so the reply reports an error then.
    if (tooLarge || body.size() > kMaxUpdateTextBytes) return {FetchOutcome::TooLarge, {}};
    if (reply->error() != QNetworkReply::NoError || body.isEmpty()) return {};
    return {FetchOutcome::Fetched, body};
}

}  // namespace

FetchedUpdateText FetchUpdateText(const std::string& url, const std::function<bool()>& abandoned) {
    const Body body = FetchBody(QUrl(QString::fromStdString(url)), abandoned);
    // Only a fetched body is normalised; the other outcomes carry an empty text.
    if (body.outcome != FetchOutcome::Fetched) return {body.outcome, {}};
    return {FetchOutcome::Fetched,
            NormaliseUpdateText(std::string_view(body.bytes.constData(), body.bytes.size()))};
}

}  // namespace quorvex
