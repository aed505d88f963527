// The player's progress as the cloud save carries it, and the way to and from the preferences.
#pragma once

#include "App/ProjectKeys.h"
#include "Core/Bytes.h"

#include <optional>

struct SavedCar {
    std::string saveName;
    std::string json; // its tuning record
    std::string has;  // its internal name, when it is owned

    bool operator==(const SavedCar&) const = default;
};

struct PlayerData {
    double playTime = 0; // minutes
    std::string playerName;
    std::string everydayRewardLast;
    int everydayIndexReward = 1;
    int choosedCar = 0;
    int levelEasy = 1;
    int levelMedium = 1;
    int money = ProjectKeys::INITIAL_MONEY_AMOUNT;
    std::string promos;
    std::vector<SavedCar> savedCars; // those that are owned or have a tuning record

    // Gzip of JSON.
    Bytes Pack() const;
    // Nothing when the bytes are no save.
    static std::optional<PlayerData> Unpack(ByteSpan bytes);

    bool operator==(const PlayerData&) const = default;
};

namespace PlayerSaves {

PlayerData GetDataFromPrefs();
// Never takes away a car or its tuning.
void SetDataToPrefs(const PlayerData& data);
// Every preference that the record holds, the cars and their tuning too: for another account's.
void ClearPrefs();

} // namespace PlayerSaves
