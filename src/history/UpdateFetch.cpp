#include "history/UpdateFetch.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <optional>

#include "history/UpdateText.h"

namespace quorvex {

namespace {

constexpr int kTransferTimeoutMs = 15'000;
constexpr int kWholeFetchTimeoutMs = 60'000;
// The real text is a few kilobytes; anything far larger is not an update text.
constexpr qsizetype kMaxBodyBytes = 4 * 1024 * 1024;

bool SucceededReply(const QNetworkReply& reply) {
    if (reply.error() != QNetworkReply::NoError) return false;
    // file: replies carry no status; for HTTP only 2xx counts.
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) return true;
    const int code = status.toInt();
    return code >= 200 && code < 300;
}

std::optional<QByteArray> FetchBody(const QUrl& url) {
    if (QCoreApplication::instance() == nullptr || !url.isValid()) return std::nullopt;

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
        if (body.size() > kMaxBodyBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline.start(kWholeFetchTimeoutMs);
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);

    body += reply->readAll();
    if (tooLarge || body.size() > kMaxBodyBytes || !SucceededReply(*reply)) return std::nullopt;
    return body;
}

}  // namespace

std::string FetchUpdateText(const std::string& url) {
    const std::optional<QByteArray> body = FetchBody(QUrl(QString::fromStdString(url)));
    if (!body) return {};
    return NormaliseUpdateText(std::string_view(body->constData(), body->size()));
}

}  // namespace quorvex
