// How much of something each client may do: an allowance per key that refills at a steady rate up
// to a burst. Safe to call from several threads.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

class Allowance {
public:
    // At most `keys` are remembered at once; a key whose allowance has refilled is forgotten.
    Allowance(double perSecond, double burst, size_t keys = 100'000)
        : _perSecond(perSecond), _burst(burst), _keys(keys) {}

    // Takes `amount` from the key's allowance. False, taking nothing, when not so much is left, or
    // when too many other keys are remembered to remember this one.
    bool Take(const std::string& key, double amount = 1);
    // Seconds until the key's allowance holds `amount` again.
    double SecondsUntil(const std::string& key, double amount = 1);

private:
    struct Left {
        double amount;
        double at; // when it was last counted
    };

    double Refilled(const Left& left, double now) const;

    const double _perSecond, _burst;
    const size_t _keys;
    std::mutex _mutex;
    std::unordered_map<std::string, Left> _left;
};

// The key by which a client's allowances and limits go: the address itself, but for IPv6 the
// /64 network that one subscriber is usually given, since it may use any address in it.
std::string ClientGroup(std::string_view address);

// The players that ./play starts on one machine all come from 127.0.0.1, and share its limits with
// nobody else. The rest of loopback counts as any other address, so the limits can be tried out.
bool IsExemptClient(std::string_view group);
