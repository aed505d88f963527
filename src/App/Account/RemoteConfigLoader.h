// Once per run: settles the player's id, then fetches what the server's operator has set and puts
// it into ProjectKeys.
#pragma once

#include "Core/JsonFwd.h"

namespace RemoteConfigLoader {

inline constexpr int DEFAULT_AD_REWARD = 700;

// Set on every path.
inline bool Finished = false;
inline int adReward = DEFAULT_AD_REWARD;

void Initialize();

// An entry of the wrong type or out of range gets its default and one line in the log.
void ApplyRemoteConfig(const Json& entries);

} // namespace RemoteConfigLoader
