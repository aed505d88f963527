// The HTTP listener, with a bound on the head of every request: its request line and headers.
// The library bounds each header line, but not how many lines there are, so without this a client
// could send headers for as long as the server had memory. One request per connection.
#pragma once

#include "Core/Files.h"
#include "Server/Httplib.h"

#include <memory>

// Plain HTTP, or TLS with a certificate and its key. Throws when those cannot be used. A request
// whose head is longer than `maxHeadSize` bytes is answered with an error, and is not read on.
std::unique_ptr<httplib::Server> MakeBoundedListener(const Path& certificate, const Path& key,
                                                     size_t maxHeadSize);
