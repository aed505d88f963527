// The HTTP listener, with bounds on every request and on what one client can take. The library
// bounds each header line, but not how many lines there are, nor how long they may take to come,
// nor how many connections one address holds: without this a client could send headers for as long
// as the server had memory, or hold the threads for as long as it liked by opening connections and
// sending nothing, or a byte at a time. One request per connection.
//
// Connections wait, without a thread, until their first bytes come. Then they queue by address,
// and the threads take the addresses in turn, at most a few threads to one, so that the requests of
// one address do not hold up those of others.
#pragma once

#include "Core/Address.h"
#include "Core/Files.h"
#include "Server/Httplib.h"

#include <memory>

struct ListenerLimits {
    // Of the request line and headers. A longer head is answered with an error, and not read on.
    size_t headBytes = 0;
    // The head must have come this long after the connection was accepted, the TLS handshake and
    // any wait for a thread included, and the body this long after the head; else the connection
    // is closed.
    double headSeconds = 0;
    double bodySeconds = 0;
    size_t threads = 1;
    // At most so many serve one address at once.
    size_t threadsPerAddress = 1;
    // Open at once, waiting ones included; more are closed as they come.
    size_t connections = 0;
    size_t connectionsPerAddress = 0;
    // Requests that one address may start: a burst, and then so many a second. Those beyond are
    // closed as they come.
    double requestBurst = 0;
    double requestsPerSecond = 0;
};

class BoundedListener {
public:
    virtual ~BoundedListener() = default;

    // Where the handlers go.
    virtual httplib::Server& Routes() = 0;
    // Throws when it cannot listen there.
    virtual void Bind(const Address& address) = 0;
    // Serves until Stop(), from another thread. Call once.
    virtual void Run() = 0;
    virtual void Stop() = 0;
};

// Plain HTTP, or TLS with a certificate and its key. Throws when those cannot be used.
std::unique_ptr<BoundedListener> MakeBoundedListener(const Path& certificate, const Path& key,
                                                     const ListenerLimits& limits);
