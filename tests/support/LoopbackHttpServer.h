#pragma once

#include <QByteArray>
#include <QTcpServer>

#include <map>
#include <string>

namespace quorvex::testing {

// A minimal HTTP/1.1 server on 127.0.0.1 for the update fetch: it answers each GET from a
// table of canned responses (404 for an unknown path) and closes the connection. It runs
// on the event loop the fetch spins, so no thread is needed.
class LoopbackHttpServer {
  public:
    struct Response {
        int status = 200;
        QByteArray body;
        QByteArray extraHeaders;  // complete header lines, each ending in "\r\n"
    };

    LoopbackHttpServer();

    void Serve(const QByteArray& path, Response response) { routes_[path] = std::move(response); }
    std::string Url(const std::string& path) const;

  private:
    void Answer(QTcpSocket& socket, const QByteArray& request);

    QTcpServer server_;
    std::map<QByteArray, Response> routes_;
};

}  // namespace quorvex::testing
