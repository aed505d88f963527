// HTTP over bare sockets, as any client might speak it to the server, from any address of loopback.
#pragma once

#include "Core/Address.h"

#include <string>

namespace RawHttp {

// A connected socket, or -1 when the server cannot be reached. Reads and writes wait 10 s at most.
int Connect(const Address& server, const char* source = "127.0.0.1");

// Sends the request and reads the status of the answer: 0 when the connection ends without one.
int StatusOf(const Address& server, const std::string& request, const char* source = "127.0.0.1");

// A signed PUT of the game's save, for the account with this number, padded to about `size` bytes.
std::string Save(int account, int64_t playedMs, size_t size = 0);

} // namespace RawHttp
