// The entries that the server's operator has set, or the last ones that this device received.
#pragma once

#include "Core/JsonFwd.h"

#include <functional>
#include <string>

namespace RemoteConfig {

enum class Origin { Defaults, Cached, Fetched };

struct Query {
    std::string environment;
    std::string appVersion;
    bool expansionFlag = false;
};

// `entries` is an object, and untrusted. Answers within two seconds.
void Fetch(const Query& query, std::function<void(const Json& entries, Origin)> done);

} // namespace RemoteConfig
