/*
 * Splits typed text at its first colon into host and port, and joins the two again for display.
 */
#include "Core/Address.h"

#include "Core/Text.h"

#include <fmt/format.h>

std::optional<Address> Address::Parse(std::string_view text) {
    const size_t colon = text.find(':');
    const std::string_view host = text.substr(0, colon);
    const std::optional<int> port =
        colon == text.npos ? DEFAULT_PORT : Text::ParseInt(text.substr(colon + 1));
    const bool hostIsValid = !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        return std::isalnum(uint8_t(c)) || c == '.' || c == '-' || c == '_';
    });
    // The range is checked while the port is still an int: narrowed first, 65537 would pass as
    // port 1.
    if (!hostIsValid || !port || *port < 1 || *port > UINT16_MAX)
        return std::nullopt;
    return Address{std::string(host), uint16_t(*port)};
}

std::string Address::ToString() const {
    return fmt::format("{}:{}", host, port);
}
