/*
 * Moves the player's progress between three forms: the preferences, a PlayerData record, and
 * zipped JSON. One list of plain fields drives every direction, while the play time and the cars
 * are handled beside it. Reading starts from a default record, and bytes that can't be read as a
 * save give nothing rather than a partial record. Writing to the preferences only adds cars, so a
 * change of account has to clear them first.
 */
#include "App/Account/PlayerData.h"

#include "App/Account/PlayTimeManager.h"
#include "App/Vehicles.h"
#include "Core/Json.h"
#include "Core/Zipper.h"
#include "Platform/Prefs.h"

using namespace ProjectKeys;

namespace {

// 2 × 1,048,576 = 2,097,152 bytes: a small archive can unpack to a great deal, so Unpack passes
// this as its bound.
constexpr size_t MAX_UNPACKED_SIZE = 2 << 20;

// The fields that are a preference each, in the order of the save's JSON: visit(name, key, field).
template <class Data, class Visit>
void ForEachPlainField(Data& data, Visit visit) {
    // A field added here is packed, unpacked, loaded, stored and cleared with no further change.
    // The first name is the key in saves already made, so renaming it would lose that field from
    // them.
    visit("playerName", PLAYER_NAME_PREF, data.playerName);
    visit("everydayRewardLast", EVERYDAY_REWARD_LAST_PREF, data.everydayRewardLast);
    visit("everydayIndexReward", EVERYDAY_INDEX_REWARD_PREF, data.everydayIndexReward);
    visit("choosedCar", CHOOSED_CAR_PREF, data.choosedCar);
    visit("levelEasy", LEVEL_EASY_KEY, data.levelEasy);
    visit("levelMedium", LEVEL_MEDIUM_KEY, data.levelMedium);
    visit("money", MONEY_KEY, data.money);
    visit("promos", PROMOS_JSON_KEY, data.promos);
}

// The field's present value is the fallback, so a preference that was never set leaves the default
// of PlayerData in place.
void Load(const char* key, int& field) {
    field = Prefs::GetInt(key, field);
}
void Load(const char* key, std::string& field) {
    field = Prefs::GetString(key, field);
}
void Store(const char* key, int field) {
    Prefs::SetInt(key, field);
}
void Store(const char* key, const std::string& field) {
    Prefs::SetString(key, field);
}

bool IsListed(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

Bytes PlayerData::Pack() const {
    // The play time stays out of the common list because PlayTimeManager stores it, as text and
    // with its own limits.
    Json json{{"playTime", playTime}};
    ForEachPlainField(
        *this, [&json](const char* name, const char*, const auto& field) { json[name] = field; });
    Json& cars = json["savedCars"] = Json::array();
    for (const SavedCar& car : savedCars)
        cars.push_back({{"saveName", car.saveName}, {"json", car.json}, {"has", car.has}});
    return Zipper::Zip(WriteJson(json));
}

std::optional<PlayerData> PlayerData::Unpack(ByteSpan bytes) try {
    // Bytes that don't unzip, or text that doesn't parse, end up as an empty Json and are turned
    // down by the check for "money" below.
    const Json json =
        ParseJson(Zipper::UnzipToString(bytes, MAX_UNPACKED_SIZE).value_or("")).value_or(Json());
    // Any other object would read as a new player's progress, and wipe the real one.
    if (!json.contains("money"))
        return std::nullopt;
    PlayerData data;
    ReadField(json, "playTime", data.playTime);
    ForEachPlainField(data, [&json](const char* name, const char*, auto& field) {
        ReadField(json, name, field);
    });
    for (const Json& entry : ArrayField(json, "savedCars")) {
        SavedCar& car = data.savedCars.emplace_back();
        ReadField(entry, "saveName", car.saveName);
        ReadField(entry, "json", car.json);
        ReadField(entry, "has", car.has);
    }
    return data;
} catch (const JsonTypeError&) {
    // One JsonTypeError gives up the whole record, so a caller never gets one that is half filled.
    return std::nullopt;
}

PlayerData PlayerSaves::GetDataFromPrefs() {
    PlayerData data{.playTime = PlayTimeManager::GetPlayTime().count()};
    ForEachPlainField(data, [](const char*, const char* key, auto& field) { Load(key, field); });
    const Vehicles& cars = Vehicles::Instance();
    // The two name lists run in parallel: index i is the same car in both. Its tuning is filed
    // under the save name and its ownership under the vehicle name, so both lists must keep the
    // same order and length.
    for (size_t i = 0; i < cars.saveNames.size(); ++i) {
        const std::string& name = cars.vehiclesNames[i];
        const std::string key = TUNING_PREFIX + cars.saveNames[i];
        // Also one that was never tuned: the money that it cost is gone from the save too.
        if (const bool owned = Prefs::GetInt(OWNED_PREFIX + name) > 0; owned || Prefs::Has(key))
            data.savedCars.push_back({cars.saveNames[i], Prefs::GetString(key), owned ? name : ""});
    }
    return data;
}

// Plain fields are overwritten but cars are merged in. For another account's data ClearPrefs has
// to come first, or the cars of the one before would stay.
void PlayerSaves::SetDataToPrefs(const PlayerData& data) {
    PlayTimeManager::SetPlayTime(PlayTimeManager::Minutes(data.playTime));
    ForEachPlainField(data,
                      [](const char*, const char* key, const auto& field) { Store(key, field); });
    // Only cars that exist: a save must not be able to fill the preferences with keys of its own.
    const Vehicles& cars = Vehicles::Instance();
    for (const SavedCar& car : data.savedCars) {
        // The two checks are independent: a car can bring tuning without being owned, or be owned
        // without tuning. An empty record is skipped, so tuning that is already stored survives.
        if (!car.json.empty() && IsListed(cars.saveNames, car.saveName))
            Prefs::SetString(TUNING_PREFIX + car.saveName, car.json);
        if (IsListed(cars.vehiclesNames, car.has))
            Prefs::SetInt(OWNED_PREFIX + car.has, 1);
    }
    Prefs::Flush();
}

void PlayerSaves::ClearPrefs() {
    Prefs::Remove(PLAY_TIME);
    // Only lends its fields to the visitor; the values aren't used. With the keys gone,
    // GetDataFromPrefs falls back to a new player's defaults. Flushing is left to the caller.
    const PlayerData fresh;
    ForEachPlainField(fresh, [](const char*, const char* key, const auto&) { Prefs::Remove(key); });
    const Vehicles& cars = Vehicles::Instance();
    for (size_t i = 0; i < cars.saveNames.size(); ++i) {
        Prefs::Remove(TUNING_PREFIX + cars.saveNames[i]);
        Prefs::Remove(OWNED_PREFIX + cars.vehiclesNames[i]);
    }
}
