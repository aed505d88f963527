// Where a server is: a host name or address, and one port number for both UDP and TCP.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct Address {
    static constexpr uint16_t DEFAULT_PORT = 27460;

    std::string host = "127.0.0.1";
    uint16_t port = DEFAULT_PORT;

    // "HOST" or "HOST:PORT".
    static std::optional<Address> Parse(std::string_view text);
    std::string ToString() const;

    bool operator==(const Address&) const = default;
};
