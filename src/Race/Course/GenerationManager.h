// Builds the room's course when the race scene starts, runs the clock, and sees to the finish.
#pragma once

#include "App/GameMode.h"
#include "Engine/Multiplayer/Network.h"
#include "Map/Elements/ConstructorManager.h"
#include "Race/Course/MapGenerator.h"

class FinishWindow;

struct CourseRecipe {
    int32_t seed = 0;
    int32_t pieces = 0;

    static CourseRecipe OfLevel(int32_t level);
    // Missing values read as 0, and the number of pieces is held to what a course may have.
    static CourseRecipe OfRoom(const Net::Properties& room);

    bool operator==(const CourseRecipe&) const = default;
};

class GenerationManager : public Component {
public:
    struct Setup {
        Ref<MapGenerator> generator;
        Ref<MapConstructor::ConstructorManager> constructorManager;
        std::vector<std::string> levelObjects; // the keys of the piece sets, by "mapObIn"
    };

    explicit GenerationManager(Setup setup)
        : _generator(setup.generator), _constructorManager(setup.constructorManager),
          _levelObjects(std::move(setup.levelObjects)) {}

    void SetFinishWindow(FinishWindow& window);

    void GenerateByProp(int32_t seed, int32_t objectCount);
    // A file that is no map gets its popup, and leaves the scene as it was.
    void LoadCustomMap(const Bytes& bytes, const std::string& filePath);

    // For a numbered level: stores the progress, and makes the room's next level the one after.
    void CountNext();
    void LoadNext();

    VurevoMode vurevoMode = VurevoMode::Offline;

private:
    void OnFirstFrame() override;

    void Initialize();
    void ChoosePieceSet();
    void ExpectCustomMap();
    void GenerateWithProperties();
    void OnRoomPropertiesChanged(const Net::Properties& changed);
    void Finished();

    Ref<MapGenerator> _generator;
    Ref<MapConstructor::ConstructorManager> _constructorManager;
    std::vector<std::string> _levelObjects;
    Ref<FinishWindow> _finishWindow;
    bool _initialized = false;
    GameMode _gameMode = GameMode::Procedural;
};
