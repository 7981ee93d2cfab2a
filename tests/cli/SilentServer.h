#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace quorvex::testing {

// A server that takes the update's connection and never answers, so the program waits.
class SilentServer {
  public:
    SilentServer() : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length);
        ::listen(socket_, 1);
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentServer() { Hangup(); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/draws.txt"; }
    // Waits for the connection.
    void Accept() { client_ = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC); }
    // Ends the program's wait: the connection closes, and so does the server, so the request
    // is not sent again.
    void Hangup() {
        for (int* fd : {&client_, &socket_}) {
            if (*fd >= 0) ::close(*fd);
            *fd = -1;
        }
    }

  private:
    int socket_;
    int client_ = -1;
    int port_ = 0;
};

}  // namespace quorvex::testing
