// Web requests that never hold up the frame. The answer comes on the main thread.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace Http {

struct Request {
    std::string method = "GET";
    std::string url;
    std::map<std::string, std::string> headers;
    std::string body;
    // For the whole exchange, however slowly the other side keeps it going.
    double timeoutSeconds = 10;
    size_t maxResponseSize = 1 << 20;
    // On the main thread, with the bytes received so far.
    std::function<void(size_t)> onProgress;
};

struct Response {
    int status = 0; // 0 when there was no answer
    std::string body;
    std::string error; // empty on success

    bool IsSuccess() const { return status / 100 == 2; }
};

// An https address must have a certificate that the system, or the settings' authority, vouches
// for. Redirections are not followed.
void Send(Request request, std::function<void(const Response&)> done);

// Some answer has yet to be delivered.
bool IsBusy();

} // namespace Http
