/*
 * Takes the scene from joining a room to a built course, a running clock and the finish.
 * Initialize runs once and picks the way: a custom map waits for its file, the master writes the
 * seed and piece count to the room, and the others build from what the room holds. Changes to
 * those two properties arrive in OnRoomPropertiesChanged, where the master's own build happens
 * too. After the finish, CountNext moves the room's level on and LoadNext loads the scene again,
 * so CountNext has to come first for the level to change.
 */
#include "Race/Course/GenerationManager.h"

#include "App/Account/Authentication.h"
#include "App/LevelProgress.h"
#include "App/Loading/AsyncSceneLoader.h"
#include "App/ProjectKeys.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Assets/Scenes.h"
#include "Map/File/FileSaver.h"
#include "Map/File/MapLoader.h"
#include "Platform/Prefs.h"
#include "Race/Checkpoints/CheckpointManager.h"
#include "Race/Course/MapContainerManager.h"
#include "Race/Course/StaticBatchingManager.h"
#include "Race/Finish/FinishWindow.h"
#include "Race/Places/RaceTimer.h"
#include "Race/Respawn/OutsideMap.h"
#include "Vehicle/Effects/SkidMarks.h"

using namespace ProjectKeys;
using StaticBatching::StaticBatchingManager;

namespace {

constexpr int DEFAULT_PIECE_SET = 1;
constexpr int PIECES_BEYOND_LEVEL = 4;

// Takes 64 bits so that a level near INT32_MAX plus the extra pieces cannot overflow before it is
// held in range.
int32_t HeldPieceCount(int64_t count) {
    return int32_t(std::clamp<int64_t>(count, 0, MAX_OBJECT_COUNT_INFINITY));
}

int32_t After(int32_t level) {
    return level < INT32_MAX ? level + 1 : level;
}

// What follows every build.
void SettleCourse() {
    StaticBatchingManager::CombineMap();
    Checkpoints::OutsideMapManager::Instance->UpdateBounds();
}

} // namespace

CourseRecipe CourseRecipe::OfLevel(int32_t level) {
    // Added as unsigned, where overflow wraps round instead of being undefined. Level 3 asks for 3
    // + 4 = 7 pieces.
    return {int32_t(uint32_t(level) + OFFLINE_SEED),
            HeldPieceCount(int64_t(level) + PIECES_BEYOND_LEVEL)};
}

CourseRecipe CourseRecipe::OfRoom(const Net::Properties& room) {
    return {room.Get(GENERATION_SEED_KEY, 0), HeldPieceCount(room.Get(PROPS_COUNT_KEY, 0))};
}

void GenerationManager::SetFinishWindow(FinishWindow& window) {
    _finishWindow = window;
}

void GenerationManager::OnFirstFrame() {
    Checkpoints::CheckpointManager::Instance->OnFinish.Subscribe(*this,
                                                                 &GenerationManager::Finished);
    Network::OnJoinedRoom.Subscribe(*this, &GenerationManager::Initialize);
    Network::OnRoomPropertiesChanged.Subscribe(*this, &GenerationManager::OnRoomPropertiesChanged);
    // For a room joined before this component subscribed.
    if (Network::InRoom())
        Initialize();
}

void GenerationManager::Initialize() {
    // Reached from the join event and from OnFirstFrame; only the first call does anything.
    if (std::exchange(_initialized, true))
        return;
    const Net::Properties& room = Network::RoomProperties();
    ChoosePieceSet();
    vurevoMode = room.Get(VUREVO_MODE_KEY, VurevoMode::Offline);
    _gameMode = room.Get(GAME_MODE_KEY, GameMode::Procedural);

    if (_gameMode == GameMode::CustomMap) {
        ExpectCustomMap();
    } else if (Network::IsMaster()) {
        GenerateWithProperties();
    } else if (_gameMode == GameMode::Infinity) {
        Log::Error("How is you in infinity mode and online? That's not supported.");
    } else {
        // While the room lacks the two values, both read 0, and a course of just the start and the
        // finish plate stands until the master's values arrive.
        const CourseRecipe recipe = CourseRecipe::OfRoom(room);
        GenerateByProp(recipe.seed, recipe.pieces);
    }
    RaceTimer::RaceTimerManager::Instance->StartTimer();
}

void GenerationManager::ChoosePieceSet() {
    int index = Network::RoomProperties().Get(MAP_OBJECTS_INDEX_KEY, DEFAULT_PIECE_SET);
    // An index outside the list falls back to the default. The list needs at least two entries,
    // since `at` throws when index 1 is missing.
    if (index < 0 || index >= std::ssize(_levelObjects))
        index = DEFAULT_PIECE_SET;
    _generator->mapObjects = Assets::Load<MapObjects>(_levelObjects.at(size_t(index)));
}

// The master has the file already. The others get it from the room, perhaps before this scene.
void GenerationManager::ExpectCustomMap() {
    using MapContainer::MapContainerManager;
    MapContainerManager& container = *MapContainerManager::Instance;
    container.OnMapContentLoaded.Subscribe(*this, &GenerationManager::LoadCustomMap);
    // Raises the event at once, so the subscription has to come before it. Anyone still without
    // the file is called when it arrives.
    if (Network::IsMaster() || MapContainerManager::dataRoomName == Network::CurrentRoom()->name)
        container.ForceCallEvent();
}

void GenerationManager::LoadCustomMap(const Bytes& bytes, const std::string& filePath) {
    using namespace MapConstructor;
    if (const auto map = MapLoader::ValidateMap(FileSaver::MapBytesToString(bytes), filePath))
        _constructorManager->SetMapData(*map);
    else
        Log::Error("Map data is null, didn't get it for now");
    SettleCourse();
}

// The master builds like everyone else: when the room has taken its update.
void GenerationManager::GenerateWithProperties() {
    const Net::Properties& room = Network::RoomProperties();
    // Only Infinity mode derives the course from the level; otherwise the room's own values go
    // back in, with the count held in range.
    const CourseRecipe recipe = _gameMode == GameMode::Infinity
                                    ? CourseRecipe::OfLevel(room.Get(CURRENT_LEVEL_KEY, 0))
                                    : CourseRecipe::OfRoom(room);
    Network::SetRoomProperties(
        {{GENERATION_SEED_KEY, recipe.seed}, {PROPS_COUNT_KEY, recipe.pieces}});
}

void GenerationManager::OnRoomPropertiesChanged(const Net::Properties& changed) {
    const bool concernsCourse = changed.Has(GENERATION_SEED_KEY) || changed.Has(PROPS_COUNT_KEY);
    if (!_initialized || !concernsCourse || _gameMode == GameMode::CustomMap)
        return;
    // The master announces the course once it has loaded, and those who loaded first may be
    // racing on it already: the same course again would only send them back to the start.
    const CourseRecipe recipe = CourseRecipe::OfRoom(Network::RoomProperties());
    // A generator that has built nothing may happen to hold the same numbers, so they count as a
    // match only once pieces are listed.
    if (!_generator->Objects().empty() &&
        recipe == CourseRecipe{_generator->seed, _generator->count})
        return;
    GenerateByProp(recipe.seed, recipe.pieces);
}

void GenerationManager::GenerateByProp(int32_t seed, int32_t objectCount) {
    // The old course has to be cleared before Generate, which merely empties its list of pieces:
    // the old ones would otherwise stay in the scene.
    StaticBatchingManager::ClearMap();
    _generator->Clear();
    _generator->Generate(seed, objectCount);
    SettleCourse();
    SkidMarks::Clean();
}

void GenerationManager::Finished() {
    using RaceTimer::RaceTimerManager;
    // Back at a finish that the room has, after the game was killed: it was paid for then.
    const bool paid = RaceTimerManager::PublishedFinish().has_value();
    RaceTimerManager::Instance->StopTimer();
    _finishWindow->GetObject().SetActive(true);
    _finishWindow->Finished(paid);
}

void GenerationManager::CountNext() {
    const Net::Properties& room = Network::RoomProperties();
    const int32_t level = room.Get(CURRENT_LEVEL_KEY, 0);
    const int pieceSet = room.Get(MAP_OBJECTS_INDEX_KEY, 0);
    // Only a level at or above the stored progress raises it, and by one: with 5 stored, level 5
    // makes it 6, while replaying level 3 leaves it at 5 and makes the room's next level 4.
    if (const int stored = LevelProgress::Of(pieceSet); level >= stored)
        Prefs::SetInt(LevelProgress::KeyOf(pieceSet), After(stored));
    Authentication::SaveProgress();
    Network::SetUnsentRoomProperty(CURRENT_LEVEL_KEY, After(level));
}

// The curtain takes every press from here on.
void GenerationManager::LoadNext() {
    AsyncSceneLoader::Load(Scenes::ActiveName(), true);
}
