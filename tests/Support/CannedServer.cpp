/*
 * Listens on a loopback port and, given a body, answers from a single thread with the same
 * response, one connection at a time. Without a body no thread runs, so connections wait in the
 * listen queue unanswered.
 */
#include "Support/CannedServer.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <unistd.h>

CannedServer::CannedServer(std::optional<std::string> body)
    : _socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    // The port stays zero, so the system picks a free one, which getsockname then reads back.
    sockaddr_in bound{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof bound;
    auto* const generic = reinterpret_cast<sockaddr*>(&bound);
    if (bind(_socket, generic, size) != 0 || listen(_socket, 16) != 0 ||
        getsockname(_socket, generic, &size) != 0)
        throw std::runtime_error("Cannot listen on loopback");
    address.port = ntohs(bound.sin_port);
    if (body)
        _thread = std::jthread([this, text = *body] { Serve(text); });
}

CannedServer::~CannedServer() {
    // Wakes the thread from accept, whose failure ends its loop. Without this the join in the next
    // line would never return, and closing must wait until the thread has stopped using the
    // socket.
    shutdown(_socket, SHUT_RDWR);
    _thread = {};
    close(_socket);
}

void CannedServer::Serve(const std::string& body) const {
    const std::string answer =
        fmt::format("HTTP/1.1 200 OK\r\nContent-Length: {}\r\n\r\n{}", body.size(), body);
    for (int peer; (peer = accept(_socket, nullptr, nullptr)) >= 0; close(peer)) {
        std::array<char, 4096> request;
        if (recv(peer, request.data(), request.size(), 0) > 0)
            send(peer, answer.data(), answer.size(), MSG_NOSIGNAL);
    }
}
