/*
 * Places catalogue elements in a running world and checks how their settings text is read, how
 * edits are undone and backed up, and how the elements act on cars. ElementsTest registers the
 * content first, because Place looks elements up in the catalogue by key. Editing adds a map
 * manager and an undo system, and its tests call Remember before a change, so a step holds the map
 * as it was. Time passes only through the frame helpers, so a test places things, runs frames and
 * then measures.
 */
#include "Content/Content.h"
#include "Content/Elements/Props.h"
#include "Engine/Multiplayer/Network.h"
#include "Engine/Render/MeshRenderer.h"
#include "Map/Elements/ConstructorOnly.h"
#include "Map/Elements/ElementsIcons.h"
#include "Map/Elements/Undo.h"
#include "Map/File/FileSaver.h"
#include "Support/DrivingTest.h"
#include "Support/LogCapture.h"

using namespace MapConstructor;
using UndoSystem::Undo;

namespace {

class ElementsTest : public DrivingTest {
protected:
    // Runs before the members of Editing are initialised, so its manager and undo system are
    // created with the content already registered.
    ElementsTest() { RegisterContent(); }

    // `key` must name an element the catalogue can create, since the result is dereferenced at
    // once. SetData is called even for empty text, which has a meaning of its own: see the Piston
    // rows below.
    static Element& Place(const std::string& key, Vec3 position = {}, std::string_view data = "") {
        ElementsIcons& catalogue = ElementsIcons::Instance();
        Element& element = *catalogue.Create(catalogue.GetElementIndex(key), {position});
        element.SetData(data);
        return element;
    }

    // Works just for elements that hold a Mover. The moving part's own object is returned because
    // the element's object stays where it was placed.
    static Object& MoverOf(const Element& element) {
        return element.GetObject().GetInChildren<MapElements::Mover>()->GetObject();
    }

    // The largest value that `measure` takes over some seconds.
    float Peak(double seconds, const std::function<float()>& measure) {
        // Measured before the first frame as well, so a caller that expects rest also fails if the
        // thing is away from rest at the start.
        float peak = measure();
        for (double passed = 0; passed < seconds; passed += FRAME_SECONDS) {
            RunFrames();
            peak = std::max(peak, measure());
        }
        return peak;
    }
};

class Editing : public ElementsTest {
protected:
    // Declared before `undo`, and members are initialised in that order, so the manager exists
    // when the undo system is added.
    ConstructorManager& manager = Object::Create("Manager").Add<ConstructorManager>(
        ConstructorManager::Setup{.isInConstructor = true});
    Undo& undo = Object::Create("Undo").Add<Undo>();

    // Leaves the map in the oldest remembered state and returns how many steps led there. The
    // steps can still be redone afterwards.
    int UndoAll() {
        int steps = 0;
        for (; undo.CanUndo(); ++steps)
            undo.PerformUndo();
        return steps;
    }
};

TEST_F(Editing, SettingsTextsAreReadByEachKindsRules) {
    // Each row holds a key, the text given and the text written back. Empty text keeps the
    // Piston's default of 3, while an object that lacks the field reads as 0. Other kinds fill a
    // missing field with their own default, such as color 5 for the wide road. Numbers out of
    // range and unknown car names are kept as they are.
    const char* cases[][3] = {
        {"Pipe Cap", "", R"({"size":0,"type":0,"color":0})"},
        {"Piston", "", R"({"s":3})"},
        {"Piston", "{}", R"({"s":0})"},
        {"Boost Pad", "not json", R"({"force":1})"},
        {"Sweeper", R"({"speed":"fast"})", R"({"speed":2})"},
        {"Sweeper", "[1]", R"({"speed":2})"},
        {"Tree", R"({"s":true})", R"({"s":true})"},
        {"Wide Road 40", R"({"s":true})", R"({"s":true,"color":5})"},
        {"Pipe Left", R"({"color":2})", R"({"rotation":0,"color":2})"},
        {"Short Half Pipe Left", R"({"direction":9,"rotation":7,"color":-4})",
         R"({"direction":9,"rotation":7,"color":-4})"},
        {"Checkpoint Gate", "7", R"({"checkpointType":0,"carName":"Sprig","randomCar":0})"},
        {"Checkpoint Gate", R"({"checkpointType":2,"carName":"Gone"})",
         R"({"checkpointType":2,"carName":"Gone","randomCar":0})"},
    };
    const LogCapture log;
    for (const auto& [key, given, written] : cases)
        EXPECT_EQ(Place(key, {}, given).GetData(), written) << key << " " << given;
    // Lets the elements run with these settings, odd ones included, before errors are counted.
    RunFrames();
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(Editing, UnknownTypesAreSkipped) {
    const LogCapture log;
    // One past the last valid index, so the list below tries both ends of the range: -1 and
    // `count` are dropped, 5 and 2 stay in their order.
    const auto count = int32_t(ElementsIcons::Instance().elements.size());
    manager.SetMapData({.elements = {{5}, {-1}, {count}, {2}}});
    ASSERT_EQ(manager.Elements().size(), 2u);
    EXPECT_EQ(manager.Elements()[1]->Index(), 2);
    EXPECT_EQ(log.Count("Skipping element"), 2);
}

TEST_F(Editing, OnlyARealChangeIsAnUndoStep) {
    // The road is placed without Remember, so placing it is not an undo step and it is part of
    // `before`.
    const std::vector<PropertieInfo> rows = Place("Road 20").GetPropertiesInfo();
    const MapData before = manager.GetMapData();
    const PropertieValue values[] = {Vec3(1, 2, 3), Vec3(12, -30, 0), true, 4};
    // The first round changes four properties and makes four steps. The second sets the same
    // values again and must add none.
    for (int twice = 0; twice < 2; ++twice)
        for (size_t row = 0; row < std::size(values); ++row)
            rows.at(row).setter(values[row]);
    const MapData after = manager.GetMapData();

    EXPECT_EQ(UndoAll(), 4);
    EXPECT_TRUE(manager.GetMapData() == before);
    while (undo.CanRedo())
        undo.PerformRedo();
    EXPECT_TRUE(manager.GetMapData() == after);
    // Makes a redo available, so that Remember has something to discard: a new step ends the old
    // line of redos.
    undo.PerformUndo();
    undo.Remember();
    EXPECT_FALSE(undo.CanRedo());
}

TEST_F(Editing, UndoForgetsTheOldestSteps) {
    for (int i = 0; i < 50; ++i) {
        // Taken before the cube is placed, so the snapshots hold 0 to 49 cubes. With 48 steps
        // kept, the oldest one left is the snapshot with 2 cubes, which is where undoing
        // everything ends.
        undo.Remember();
        Place("Cube");
    }
    EXPECT_EQ(UndoAll(), 48);
    EXPECT_EQ(manager.Elements().size(), 2u);
}

TEST_F(Editing, TheBackupHoldsEachChangeAtOnceButNeverAnEmptyMap) {
    // The frame gives the undo system its turn, and FinishWrites waits for the file before it is
    // read. Text that does not parse as a map counts as 0 elements.
    const auto backedUp = [this](const char* name = "ConstructorBackup.gmf") {
        RunFrames(1);
        Files::FinishWrites();
        const auto text = FileSaver::LoadMapWithoutChecks(dataFolder / name);
        return MapData::FromJson(text).value_or(MapData()).elements.size();
    };
    undo.Remember();
    Place("Cube");
    EXPECT_EQ(backedUp(), 1u);
    undo.Remember();
    Place("Cube", {10, 0, 0});
    EXPECT_EQ(backedUp(), 2u) << "the change itself, not the map before it";
    undo.Remember();
    manager.DeleteAllElements();
    EXPECT_EQ(backedUp(), 2u) << "an empty map hid the work";

    // Another map gets a backup of its own.
    undo.BeginMap(Undo::Opened::New);
    // The elements were deleted above, so one cube makes a map of 1, while the first map's backup
    // must still hold its 2.
    undo.Remember();
    Place("Cube");
    EXPECT_EQ(backedUp("ConstructorBackup (2).gmf"), 1u);
    EXPECT_EQ(backedUp(), 2u);

    // A map that is as its file holds needs none.
    undo.Saved(manager.GetMapData());
    // Checked without running a frame, so Saved has to remove the backup before it returns.
    EXPECT_FALSE(std::filesystem::exists(dataFolder / "ConstructorBackup (2).gmf"));
    undo.Remember();
    Place("Cube", {10, 0, 0});
    EXPECT_EQ(backedUp("ConstructorBackup (2).gmf"), 2u);
    // One step back gives the single cube that Saved was told about, so the expected count is 0
    // and not 1.
    undo.PerformUndo();
    EXPECT_EQ(backedUp("ConstructorBackup (2).gmf"), 0u) << "undone back to the saved map";
}

TEST_F(Editing, AMoverRestsWhileEditedAndThenMovesAboutItsNewPlace) {
    Element& sign = Place("Sliding Sign");
    for (const Vec3 place : {Vec3(0), Vec3(100, 0, 0)}) {
        sign.GetObject().SetPosition(place);
        // Looks the mover up and measures it against the element's present place. Had the mover
        // kept its path from where it was created, the second round would give about 100 instead
        // of 5.
        const auto stray = [&] { return glm::distance(MoverOf(sign).Position(), place); };
        EXPECT_LT(Peak(1, stray), 0.001f);
        ConstructorOnly::isTesting = true;
        EXPECT_NEAR(Peak(8, stray), 5, 0.05f);
        // The flag is static, so it is cleared here for the next round and for later tests. The
        // frames after it let the mover return to rest before the sign is moved again.
        ConstructorOnly::isTesting = false;
        RunFrames();
    }
}

TEST_F(ElementsTest, WindmillsAgreeWheneverTheyWereLoaded) {
    const Object& early = MoverOf(Place("Windmill 2"));
    // The second windmill is created 1.3 seconds after the first. They can agree only if the angle
    // does not depend on the moment of creation.
    RunFor(1.3);
    const Object& late = MoverOf(Place("Windmill 2", {100, 0, 0}));
    RunFor(0.5);
    EXPECT_LT(AngleBetween(early.Rotation(), late.Rotation()), 0.1f);
    // Two windmills that stand still would agree too, so this one must also have turned.
    EXPECT_GT(AngleBetween(early.Rotation(), Quat()), 45);
}

TEST_F(ElementsTest, PadsChangeTheSpeedOfACarThatComesForwards) {
    struct Case {
        const char *pad, *data;
        float arriving, leaving;
    };
    const Case cases[] = {{"Boost Pad", "", 20, 25.4f},
                          {"Boost Pad", R"({"force":99})", 20, 52},
                          {"Boost Pad", "", -10, -10},
                          {"Slow Down Pad", "", 40, 3.5f}};
    LayField();
    float x = 0;
    for (const Case& run : cases) {
        // Keeps the runs 50 units apart, so that no car meets the pad of another run.
        x += 50;
        Place(run.pad, {x, 0, 0}, run.data);
        // The start lies on the side the car comes from: at 20 it begins at z = -6.8, and at -10
        // it reverses from z = 6.8. Both head for the pad at z = 0.
        auto& car = AddCar({{x, 0, -std::copysign(6.8f, run.arriving)}}, run.arriving);
        RunFor(0.2);
        EXPECT_NEAR(car.Body().Velocity().z, run.leaving, 1) << run.pad << run.data;
    }
}

TEST_F(ElementsTest, ABounceRampThrowsACarThatLandsOnItsWheels) {
    LayField();
    for (const float speed : {15.0f, 30.0f, 50.0f}) {
        Place("Bounce Ramp", {10 * speed, 0, 0});
        const auto& car = AddCar({{10 * speed, 0, -15}}, speed);
        const float height = Peak(6, [&] { return car.Body().Position().y; });
        // The height asked for grows with the square of the speed: 0.45 at 15, 1.8 at 30 and 5 at
        // 50.
        EXPECT_GT(height, speed * speed / 500) << speed;
        // An upward part above 0.9 allows a lean of about 25 degrees, so a car on its side or roof
        // fails.
        EXPECT_GT(car.GetObject().Up().y, 0.9f) << speed;
        EXPECT_GT(car.Body().Position().z, 2 * speed) << speed;
    }
}

TEST_F(ElementsTest, APendulumStrikesACarAside) {
    LayField();
    RunFor(1.5); // so that the bob begins at one side
    Place("Swinging Hammer");
    RunFrames(2);
    const auto& car = AddCar();
    // The absolute value accepts a throw to either side.
    EXPECT_GT(Peak(4, [&] { return std::abs(car.Body().Position().x); }), 6);
}

TEST_F(ElementsTest, ACarSpringsATrapForOneRun) {
    LayField();
    const Object& ram = MoverOf(Place("Piston"));
    // The rest position is captured when the lambda is made, before a car is near, so a positive
    // result means the ram has moved out along x.
    const auto extension = [&ram, rest = ram.Position().x] { return ram.Position().x - rest; };
    EXPECT_LT(Peak(1, extension), 0.01f);
    // At 30 the car needs about 0.8 seconds to reach z = 0, well within the 1.5 seconds watched
    // next.
    AddCar({{5, 0, -25}}, 30);
    EXPECT_GT(Peak(1.5, extension), 8);
    // Peak measures at once, so the ram must already be back at rest when this second begins, and
    // must then stay there.
    EXPECT_LT(Peak(1, extension), 0.01f);
}

TEST_F(ElementsTest, APipeCarriesACarRoundItsBend) {
    Place("Road 40");
    Place("Pipe Entry", {0, 0, 40});
    Place("Pipe Right", {0, 0, 80}, R"({"rotation":5})");
    // Turned by 90 degrees so that it carries on from the right-hand bend, which leaves the car
    // heading along x.
    Place("Pipe Left", {60, 0, 140}).GetObject().SetRotation(FromEuler({0, 90, 0}));
    const auto& car = AddCar({{0, 0, 5}}, 40);
    ASSERT_TRUE(RunUntil([&] { return car.Body().Position().x > 90; }));
    // Passing x = 90 is not enough: a car that fell out of the pipe or flew off would be too far
    // from this point.
    EXPECT_LT(glm::distance(car.Body().Position(), Vec3(90, 9, 140)), 9.5f);
    EXPECT_GT(Speed(car), 20);
}

TEST_F(ElementsTest, LoopsAndSlopesAreDrivenWithTheThrottleAlone) {
    float x = 0;
    for (const char* key : {"Loop Left", "Loop Right", "Big Loop Left", "Corkscrew Right",
                            "Climb 20", "Descent 10", "Waves", "Dip", "Half Pipe Exit"}) {
        x += 300;
        Place("Road 20", {x, 0, -20});
        // The finish is taken from the element's own bounds, so pieces of any length share one
        // check, 2 units before their far end.
        const Bounds box = Place(key, {x, 0, 0}).GetObject().Require<Collider>().WorldBounds();
        auto& car = AddCar({{x, 0, -15}}, 40);
        car.inputOverride->throttle = 1;
        EXPECT_TRUE(RunUntil([&] { return car.Body().Position().z > box.max.z - 2; })) << key;
        // A car that fell through the piece could pass the finish too, but below its lowest point.
        EXPECT_GT(car.Body().Position().y, box.min.y) << key;
        EXPECT_GT(Speed(car), 25) << key;
    }
}

TEST_F(ElementsTest, ACarSlidesOnSnowAndGripsAgainWhenItIsGone) {
    Element& road = Place("Road 160");
    // Reuses the one road with new settings and measures from the start at z = 5 until a car
    // braking from 25 has almost stopped.
    const auto brakingDistance = [&](const char* data) {
        road.SetData(data);
        auto& car = AddCar({{0, 0, 5}}, 25);
        car.inputOverride->brake = 1;
        EXPECT_TRUE(RunUntil([&] { return car.Body().Velocity().z < 1; }));
        car.GetObject().Destroy();
        return car.Body().Position().z - 5;
    };
    const auto& deck = road.GetObject().Require<MeshRenderer>();
    const MaterialPtr plain = deck.material;
    const float dry = brakingDistance("");
    EXPECT_GT(brakingDistance(R"({"s":true})"), 1.5f * dry);
    EXPECT_TRUE(deck.material->keywords.Has(Keywords::SNOW));
    EXPECT_NEAR(brakingDistance(R"({"s":false})"), dry, 1);
    // Compares the material itself and not its look: clearing the snow must give back the one the
    // road had before.
    EXPECT_EQ(deck.material, plain);
}

TEST_F(ElementsTest, ASpectatorSeesOnlyTheShadowOfTheirOwnDrone) {
    Network::SetOffline(true);
    Network::CreateRoom("room");
    ASSERT_TRUE(RunUntil(Network::InRoom));
    const Object& drone = *Network::Instantiate("Drone Model", {});
    RunFrames();
    // Inactive ones are included so that a hidden renderer fails the check below instead of being
    // left out of it.
    const auto renderers = drone.GetAllInChildren<MeshRenderer>(Inactive::Include);
    // An empty list would pass the loop without checking a thing.
    ASSERT_FALSE(renderers.empty());
    for (const MeshRenderer* renderer : renderers) {
        EXPECT_TRUE(renderer->shadowOnly);
        EXPECT_TRUE(renderer->castsShadow);
        EXPECT_TRUE(renderer->GetObject().IsActive());
    }
}

} // namespace
