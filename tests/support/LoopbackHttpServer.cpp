/*
 * Runs a test HTTP server on a loopback port that QTcpServer picks itself. Each accepted socket
 * gathers bytes until the blank line after the headers arrives. Answer then looks up the exact
 * request-target in routes_, writes a complete response and disconnects. Everything runs in signal
 * handlers on the Qt event loop.
 */
#include "support/LoopbackHttpServer.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <memory>
#include <stdexcept>

namespace quorvex::testing {

namespace {

// Only the codes listed here get their usual phrase. Any other status gets the phrase "Error".
QByteArray ReasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        default:
            return "Error";
    }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    if (!server_.listen(QHostAddress::LocalHost))
        throw std::runtime_error("cannot listen on the loopback address");
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
        // The loop drains all pending connections, because one newConnection signal can stand for
        // several of them.
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            // A socket deletes itself once it disconnects, whether the client closed it or
            // disconnectFromHost did.
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // The buffer is shared with the readyRead handler, so bytes from earlier signals are
            // kept and headers that arrive in pieces still add up.
            auto received = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
                *received += socket->readAll();
                if (received->contains("\r\n\r\n")) Answer(*socket, *received);
            });
        }
    });
}

// The port is the one chosen when the server started listening.
std::string LoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + path;
}

void LoopbackHttpServer::Answer(QTcpSocket& socket, const QByteArray& request) {
    // In "GET /a?b HTTP/1.1" the second word, "/a?b", is the key, query included. A line without a
    // space gives an empty path.
    const QList<QByteArray> requestLine = request.left(request.indexOf("\r\n")).split(' ');
    const QByteArray path = requestLine.size() > 1 ? requestLine[1] : QByteArray();
    const auto route = routes_.find(path);
    const Response response = route != routes_.end() ? route->second : Response{404, {}, {}};

    QByteArray answer = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                        ReasonPhrase(response.status) + "\r\n";
    answer += "Content-Type: text/plain; charset=utf-8\r\n";
    // Content-Length comes from the body, so the client knows where the body ends even before the
    // close.
    answer += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    // extraHeaders go before the final "\r\n" that ends the headers. For example, "Location:
    // /x\r\n" goes with a 302.
    answer += "Connection: close\r\n" + response.extraHeaders + "\r\n";
    answer += response.body;
    socket.write(answer);
    socket.disconnectFromHost();
}

}  // namespace quorvex::testing
