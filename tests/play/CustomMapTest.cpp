#include "App/SceneNames.h"
#include "Map/Elements/ElementsIcons.h"
#include "Map/File/FileSaver.h"
#include "Map/Pads/PadManagers.h"
#include "PlayTest.h"
#include "Race/Checkpoints/CheckpointManager.h"
#include "Vehicle/VehicleController.h"
#include "Vehicle/VehicleScene.h"

using namespace MapConstructor;

namespace {

class CustomMap : public PlayTest {
protected:
    CustomMap() { GoToMenu(game); }

    void Add(const std::string& key, int z, std::string data = "") {
        _map.elements.push_back(
            {ElementsIcons::Instance().GetElementIndex(key), {0, 0, 1000 * z}, {}, data});
    }

    Path Saved() {
        EXPECT_FALSE(Files::Write(_elsewhere / "Sprint.gmf",
                                  FileSaver::PackMapContent(MapData(_map).Sealed().ToJson())));
        return _elsewhere / "Sprint.gmf";
    }

private:
    TempFolder _elsewhere;
    MapData _map{.createdVersion = "1.4", .name = "Sprint"};
};

TEST_F(CustomMap, IsRacedThroughItsPadsAndGatesAndCanBeKept) {
    Add("Road 160", 0);
    Add("Road 160", 500);
    Add("Boost Pad", 40);
    Add("Checkpoint Gate", 5);
    Add("Checkpoint Gate", 120, R"({"checkpointType":1})");
    Add("Checkpoint Gate", 510);
    Add("Checkpoint Gate", 620);
    const Path file = Saved();
    StartMap(game, file);

    game.Tap("Pause");
    game.Tap("Save map");
    EXPECT_EQ(Files::Read(dataFolder / "Sprint.gmf"), Files::Read(file));
    game.Tap("Resume");

    game.Send(KeyEvent{Key::Up, true});
    game.WaitUntil("the boost",
                   [] { return !MapElements::BoosterManager::Instance->CanUseBooster(); });
    game.WaitUntil("the finish",
                   [] { return Checkpoints::CheckpointManager::Instance->IsFinished(); });
    EXPECT_GT(VehicleScene::ActiveVehicle()->GetObject().Position().z, 600);
}

TEST_F(CustomMap, CanBeLeftWhenItCannotBeRaced) {
    OpenMap(game, Saved());
    EXPECT_TRUE(game.Sees("The map is empty."));
    game.Tap("OK");
    game.Tap("Pause");
    game.Tap("Exit to menu");
    game.WaitForScene(SceneNames::MENU);

    Add("Checkpoint Gate", 5);
    OpenMap(game, Saved());
    game.Tap("Pause");
    game.Tap("Exit to menu");
    game.WaitForScene(SceneNames::MENU);
}

} // namespace
