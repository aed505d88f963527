// The HTTP listener, with bounds on every request. The library bounds each header line, but not how
// many lines there are, nor how long they may take to come: without this a client could send
// headers for as long as the server had memory, or hold a thread for as long as it liked by sending
// its request a byte at a time. One request per connection.
#pragma once

#include "Core/Files.h"
#include "Server/Httplib.h"

#include <memory>

struct RequestBounds {
    // Of the request line and headers. A longer head is answered with an error, and not read on.
    size_t headBytes = 0;
    // The head must have come this long after the connection was taken up, the TLS handshake
    // included, and the body this long after the head; else the connection is closed.
    double headSeconds = 0;
    double bodySeconds = 0;
};

// Plain HTTP, or TLS with a certificate and its key. Throws when those cannot be used.
std::unique_ptr<httplib::Server> MakeBoundedListener(const Path& certificate, const Path& key,
                                                     const RequestBounds& bounds);
