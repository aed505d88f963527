/*
 * Keeps a balance per key that is topped up only when Take asks for it, from the time passed
 * since, so no timer is needed. The clock is read under the mutex, so that threads taking from one
 * key count its time in order. ClientGroup makes keys out of addresses, and IsExemptClient expects
 * such a key.
 */
#include "Server/Allowance.h"

#include "Core/Clock.h"

#include <arpa/inet.h>
#include <fmt/format.h>

#include <array>
#include <cmath>

double Allowance::Refilled(const Left& left, double now) const {
    // At 2 per second with a burst of 10, 4 left become 7 after 1.5 seconds, and stay at 10 from 3
    // seconds on.
    return std::min(_burst, left.amount + (now - left.at) * _perSecond);
}

bool Allowance::Take(const std::string& key, double amount) {
    const std::lock_guard lock(_mutex);
    const double now = Clock::Monotonic();
    auto found = _left.find(key);
    if (found == _left.end()) {
        // Forgetting a refilled key loses nothing, as a new key starts with the full burst too.
        if (_left.size() >= _keys)
            std::erase_if(_left,
                          [&](const auto& entry) { return Refilled(entry.second, now) >= _burst; });
        if (_left.size() >= _keys)
            return false;
        found = _left.emplace(key, Left{_burst, now}).first;
    }
    Left& left = found->second;
    left = {Refilled(left, now), now};
    if (left.amount < amount)
        return false;
    left.amount -= amount;
    return true;
}

double Allowance::SecondsUntil(const std::string& key, double amount) {
    const std::lock_guard lock(_mutex);
    const auto found = _left.find(key);
    if (found == _left.end() || _perSecond <= 0)
        return 0;
    // With 0.25 left and 0.5 per second, an amount of 1 is 1.5 seconds away.
    const double missing = amount - Refilled(found->second, Clock::Monotonic());
    return std::max(0.0, missing / _perSecond);
}

std::string ClientGroup(std::string_view address) {
    std::array<uint8_t, 16> bytes{};
    const std::string text(address);
    if (inet_pton(AF_INET6, text.c_str(), bytes.data()) != 1)
        return text;
    // An IPv4 client of an IPv6 socket has its four bytes behind this prefix. The dotted form
    // gives it the same key as over IPv4.
    constexpr std::array<uint8_t, 12> MAPPED_V4{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    if (std::equal(MAPPED_V4.begin(), MAPPED_V4.end(), bytes.begin()))
        return fmt::format("{}.{}.{}.{}", bytes[12], bytes[13], bytes[14], bytes[15]);
    return fmt::format("{:02x}{:02x}:{:02x}{:02x}:{:02x}{:02x}:{:02x}{:02x}::/64", bytes[0],
                       bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7]);
}

bool IsExemptClient(std::string_view group) {
    return group == "127.0.0.1";
}
