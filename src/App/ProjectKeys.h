// The game's preference keys, property keys and fixed numbers, and the few global values that the
// remote configuration and the player's settings change. The key texts are stored on devices and
// spoken between clients: they never change.
#pragma once

#include "Net/SpecialUsers.h"
#include "Vehicle/VehicleSettings.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

using Net::Special;
using Net::SpecialUser;

struct Promo {
    std::string code;
    std::vector<std::string> users; // player ids, or "AllUsersPromo"
    int award = 0;
};

struct PromosInfo {
    std::vector<Promo> promos;

    bool IsEmpty() const { return promos.empty(); }
};

namespace ProjectKeys {

// --- Progress preferences

inline constexpr const char* PLAY_TIME = "PlayTime"; // minutes, as text
inline constexpr const char* PLAYER_NAME_PREF = "PlayerName";
inline constexpr const char* EVERYDAY_REWARD_LAST_PREF = "EverydayReward";
inline constexpr const char* EVERYDAY_INDEX_REWARD_PREF = "EverydayRewardIndex";
inline constexpr const char* CHOOSED_CAR_PREF = "ChoosedCar";
inline constexpr const char* LEVEL_EASY_KEY = "GenLvlEasy";
inline constexpr const char* LEVEL_MEDIUM_KEY = "GenLvl";
inline constexpr const char* MONEY_KEY = "Money";
inline constexpr const char* PROMOS_JSON_KEY = "Promos";
inline constexpr const char* FIRST_START = "FirstStart";
inline constexpr const char* USER_ID_PREF = "UserGuid";
inline constexpr const char* LAST_REWARD_PREF = "LastMoneyCount";
// The online race last paid for (its room and start), and what it paid: never twice.
inline constexpr const char* PAID_RACE_PREF = "PaidRace";
inline constexpr const char* PAID_REWARD_PREF = "PaidReward";
inline constexpr const char* OWNED_PREFIX = "Have";               // and a car's name: 1 when owned
inline constexpr const char* TUNING_PREFIX = "TuningController_"; // and a car's save name
// The account whose progress the preferences above hold.
inline constexpr const char* PROGRESS_ACCOUNT_PREF = "ProgressAccount";

// --- Setting preferences

inline constexpr const char* QUALITY_LEVEL_PREF = "QualityLevel";
inline constexpr const char* TEXTURE_QUALITY = "TexQuality";
inline constexpr const char* ALIASING_QUALITY = "AliasQuality";
inline constexpr const char* DETAIl_QUALITY = "DetailQuality";
inline constexpr const char* RESOLUTION_QUALITY = "ResolutionQuality";
inline constexpr const char* DECAL_QUALITY = "DecalQuality";
inline constexpr const char* SMOKE_QUALITY = "SmokeQuality";
inline constexpr const char* MOTION_BLUR_PREF = "MotBlur";
inline constexpr const char* COLOR_CORRECTION_PREF = "ColorCorrection";
inline constexpr const char* FPS_PREF = "Fps";
inline constexpr const char* CAR_DAMAGE_PREF = "CarDamage";
inline constexpr const char* CONTROLS_MODE = "ControlsMode";
inline constexpr const char* INVERSED_AIR = "InversedAir";
inline constexpr const char* CAMERA_AUTO_ROTATION = "CamAutoRot";
inline constexpr const char* FPS_COUNTER = "FpsCounter";
inline constexpr const char* CAMERA_SENS = "CameraSens";
inline constexpr const char* STEER_SENS = "SteerSens";
inline constexpr const char* SOUND_VOLUME = "SoundVolume";
inline constexpr const char* MUSIC_VOLUME = "MusicVolume";

inline constexpr int DEFAULT_QUALITY_LEVEL = 1;
inline constexpr int DEFAULT_COLOR_CORRECTION = 1;
inline constexpr int DEFAULT_FPS = 1;
inline constexpr int DEFAULT_CAR_DAMAGE = 1;
inline constexpr int DEFAULT_CONTROLS_MODE = 0;

// --- Room properties

inline constexpr const char* MAP_KEY = "map";                   // the scene to race in
inline constexpr const char* GAME_MODE_KEY = "gamMod";          // GameMode
inline constexpr const char* VUREVO_MODE_KEY = "onlMod";        // VurevoMode
inline constexpr const char* MAP_OBJECTS_INDEX_KEY = "mapObIn"; // piece set, 0 is easy
inline constexpr const char* CURRENT_LEVEL_KEY = "GenLvl";
inline constexpr const char* GENERATION_SEED_KEY = "GenSeed";
inline constexpr const char* PROPS_COUNT_KEY = "prpCnt"; // number of pieces
inline constexpr const char* MAP_NAME_KEY = "MapName";
inline constexpr const char* MAP_AUTHOR_KEY = "MapAu";
inline constexpr const char* MAP_FILE_NAME_KEY = "FileName"; // without extension

// --- Player properties

inline constexpr const char* READY_KEY = "rdy";
inline constexpr const char* ADMIN_KEY = Net::ADMIN_KEY;
inline constexpr const char* ADMIN_COLOR_KEY = Net::ADMIN_COLOR_KEY;
inline constexpr const char* PING_KEY = "pg";      // milliseconds
inline constexpr const char* racePlaceKey = "PP";  // from 1
inline constexpr const char* checkIndexKey = "PC"; // the last checkpoint taken
inline constexpr const char* vehicleIdKey = "PV";  // the view id of the car
// When this player's race timer started, in seconds of the room's shared clock: a game started
// again after it was killed takes the race's time up from there.
inline constexpr const char* raceStartKey = "PT";
// When this player finished, on the same clock: its start and its race time. One from before the
// start belongs to an earlier race of the room.
inline constexpr const char* raceFinishKey = "PF";
// How many times this player has respawned in its current race, which its finish shows.
inline constexpr const char* raceRespawnsKey = "PR";
// The blows that dented this player's car since its last repair, so that they show again on a car
// it comes back to. An array of the car's view id and binary: eight little-endian floats a blow.
inline constexpr const char* carDentsKey = "PD";

// --- Money

inline constexpr int INITIAL_MONEY_AMOUNT = 4000;
inline constexpr int LEVEL_REGARD_PER_PLAYER = 100;
inline constexpr int REGARD_MAX_TIME = 30;          // scales the time axis of a custom map's reward
inline constexpr int REGARD_MAX_TIME_VALUE = 15000; // paid at that curve's maximum
inline constexpr int GLASS_PRICE = 1000;
inline constexpr int PART_PRICE = 3000;
inline constexpr int WHEELBASE_PRICE = 5000;
inline constexpr int WHEEL_PRICE = 5000;
inline constexpr int WHEEL_SMOKE_PRICE = 4000;

// --- Memory

inline constexpr float STREAMING_MEMORY_AMOUNT = 0.8f;   // share of the graphics memory
inline constexpr int MAX_STREAMING_MEMORY_AMOUNT = 2048; // megabytes
inline constexpr int UNDO_ACTIONS_COUNT = 48;

// --- Generated courses

inline constexpr int MIN_CHECKPOINT_DISTANCE = 2; // pieces
inline constexpr int MAX_CHECKPOINT_DISTANCE = 5; // exclusive
inline constexpr int MAX_OBJECT_COUNT_INFINITY = 42;
inline constexpr int OFFLINE_SEED = 531753128; // plus the level's number

// --- Rooms

inline constexpr int MAX_PLAYERS_TOTAL = 12;
inline constexpr int PLAYER_TTL = 180000;            // milliseconds
inline constexpr int EMPTY_ROOM_TTL = 0;             // milliseconds
inline constexpr int KEEP_ALIVE_IN_BACKGROUND = 180; // seconds

// --- Driving

inline constexpr float RESPAWN_INVISIBILITY_TIME = 5; // seconds
inline constexpr float BOOSTER_TIME = 1;              // seconds between uses
inline constexpr float SLOWDOWN_TIME = 1;
inline constexpr float BOOSTER_MIN_DIRECTION_DOT = -0.15f;
inline constexpr std::array BOOSTER_FORCES{2.0f, 5.4f, 16.0f, 32.0f}; // m/s
inline constexpr float SLOWDOWN_MAX_VELOCITY = 3.5f;                  // m/s

// --- Set by the player's settings

inline bool& smoke = VehicleSettings::smoke;
inline bool inversedAir = false;

// --- Set by the remote configuration

inline int SEND_RATE = 8; // per second
inline int SERALIZATION_RATE = 8;
inline std::vector<std::string> allowedVersions;
inline Special special;
inline PromosInfo promosInfo;

// The running version alone, until a list has arrived.
std::vector<std::string> AllowedVersions();
bool IsAllowedVersion();

bool IsNoAd(std::string_view id);
bool IsAdmin(std::string_view id);

} // namespace ProjectKeys
