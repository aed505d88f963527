/*
 * Plays the garage through its own buttons and sliders: browsing and buying cars, tuning one
 * against a running total, and setting up its suspension. The fixture starts a game on a temporary
 * data folder and taps its way into the garage, so a test begins with the first car on show. It
 * then taps widgets by name and reads back the total, the money and the car itself, with Look as
 * the snapshot to compare before and after. Some tests restart the game halfway, which leaves them
 * only what the preferences file holds.
 */
#include "Tuning/Garage/Garage.h"

#include "App/Currency.h"
#include "App/ProjectKeys.h"
#include "App/Vehicles.h"
#include "Content/Cars/CarParts.h"
#include "Content/Screens/Theme.h"
#include "Engine/Ui/Queries.h"
#include "Engine/Ui/Rect.h"
#include "Platform/Prefs.h"
#include "PlayTest.h"
#include "Race/Car/LoadModel.h"
#include "Support/LogCapture.h"
#include "Tuning/Tuners/PaintTuners.h"
#include "Vehicle/VehicleController.h"
#include "Vehicle/VehicleScene.h"

namespace {

class GarageTest : public testing::Test {
protected:
    GarageTest() { Restart(); }

    // As after a crash: only what had reached the disk is left.
    void Restart() {
        const Path file = dataFolder / "preferences.json";
        Prefs::Open(file);
        // The old game has to end before Configure runs. Without this line emplace would destroy
        // it only afterwards, with the new launch already configured.
        game.reset();
        const Launch launch{.dataDir = dataFolder.Path(), .server = NO_SERVER};
        launch.Configure();
        game.emplace(launch, GameLoop::Options{});
        GoToMenu(*game);
        game->Tap("Garage");
        WaitForCar();
    }

    // Call it after whatever swaps the car on show, since Car and Look read the vehicle active at
    // that moment. The extra 0.2 s goes past the car's first frames, so a test about those must
    // wait for ShownCar by itself.
    void WaitForCar() {
        game->WaitUntil("the car", [] { return Object::Find<Garage>()->ShownCar(); });
        game->Wait(0.2);
    }

    void Tap(std::initializer_list<std::string_view> widgets) {
        for (const std::string_view widget : widgets)
            game->Tap(widget);
    }

    // From the middle of a slider or of a picker's square.
    void Drag(std::string_view widget, Vec2 pixels) {
        const Vec2 middle = game->Find(widget);
        game->Drag(middle, middle + pixels);
    }

    // Looked up anew on each call, because browsing and restarting replace the vehicle. Don't keep
    // the reference across either.
    static Object& Car() { return VehicleScene::ActiveVehicle()->GetObject(); }
    static int Total() { return Object::Find<TuningShop::UIController>()->Price(); }
    static const VehicleController::WheelSet& Wheels() {
        return VehicleScene::ActiveVehicle()->Wheels();
    }
    // The name alone is not enough: the stance panel and the set-up both have a "Front camber".
    // Only the active one counts, so its panel must be open, or this throws.
    static const Ui::Slider& Slider(std::string_view name) {
        for (const Ui::Slider* slider : Object::FindAll<Ui::Slider>())
            if (slider->GetObject().Name() == name && slider->GetObject().IsActive())
                return *slider;
        throw std::runtime_error(fmt::format("No slider {}", name));
    }
    static bool IsDisabled(std::string_view widget) {
        return Ui::FindTarget(widget).state == Ui::Target::State::Disabled;
    }

    // One JSON string per tuner, in the order of GetTuners. Tests rely on that order: index 2 is
    // the rim paint and the last entry is the stickers. Being copies, the strings can still be
    // compared after a restart has destroyed the car.
    static std::vector<std::string> Look() {
        std::vector<std::string> look;
        for (const Ref<ITuner>& tuner : Car().Require<TuningController>().GetTuners())
            look.push_back(tuner->ToJson());
        return look;
    }

    // Expects the tuning menu to be open and ends there again, as each group is closed with
    // "Back". That is what lets a test run it twice in a row. The stickers are left alone.
    void ChangeEverything() {
        Tap({"Paint", "Chameleon"});
        Drag("Second paint shade", {-20, 10});
        Tap({"Back", "Wheels", "Wheel 7", "Back", "Rim paint", "Metallic", "Back"});
        for (const char* part : {"Front bumper", "Rear bumper", "Bonnet", "Spoiler"})
            Tap({part, "Part 3", "Back"});
        Tap({"Window tint"});
        Drag("Tint", {200, 0});
        Tap({"Back", "Stance"});
        Drag("Front camber", {-60, 0});
        Drag("Rear width", {60, 0});
        Tap({"Back", "Tyre smoke"});
        Drag("Smoke shade", {40, 40});
        Tap({"Back"});
    }
    // In the order of the steps above: paint, wheels, rim paint, four parts at 3000 each, tint,
    // stance and smoke, 44'000 in all. The stance counts once, though two of its sliders move.
    static constexpr int EVERYTHING = 12'000 + 5000 + 5000 + 4 * 3000 + 1000 + 5000 + 4000;

    // The label is known by its parent, the object named "Total". Without such a label the result
    // is CLEAR.
    static Color TotalColor() {
        for (const Ui::Label* label : Object::FindAll<Ui::Label>())
            if (const Object* chip = label->GetObject().Parent(); chip && chip->Name() == "Total")
                return label->color;
        return Colors::CLEAR;
    }

    // Declared before the game, so it is destroyed after it: the folder outlives the game that
    // uses it.
    TempFolder dataFolder;
    std::optional<Playthrough> game;
};

TEST_F(GarageTest, ABoughtAndTunedCarIsThereAfterARestartAndInTheRace) {
    const LogCapture log;
    Currency::SetMoney(100'000);
    Tap({"Next car", "Take", "Buy"});
    const int afterCar = 100'000 - Vehicles::Instance().GetVehiclePrice(1);
    EXPECT_EQ(Currency::Money(), afterCar);
    WaitForCar();
    const std::vector<std::string> stock = Look();

    Tap({"Tuning"});
    ChangeEverything();
    EXPECT_TRUE(game->Sees(std::to_string(EVERYTHING)));
    Tap({"Cancel"});
    EXPECT_EQ(Total(), 0);
    EXPECT_EQ(Look(), stock);
    EXPECT_EQ(Currency::Money(), afterCar);

    ChangeEverything();
    const std::vector<std::string> tuned = Look();
    // Writing i + 1 < size rather than i < size - 1 also keeps an empty list from wrapping round
    // to a huge bound.
    for (size_t i = 0; i + 1 < tuned.size(); ++i) // the stickers come last
        EXPECT_NE(tuned[i], stock[i]);
    Tap({"Buy"});
    EXPECT_EQ(Total(), 0);
    EXPECT_EQ(log.Errors(), 0);

    // No Prefs::Flush comes first, unlike in the set-up tests: a purchase has to reach the disk by
    // itself.
    Restart();
    EXPECT_EQ(Currency::Money(), afterCar - EVERYTHING);
    EXPECT_TRUE(Car().Name().starts_with(Vehicles::Instance().vehicles[1]));
    EXPECT_EQ(Look(), tuned);

    Tap({"Take"});
    StartLevel(*game, Series::Easy, 1);
    game->Wait(1);
    EXPECT_EQ(Look(), tuned);
    EXPECT_LT(VehicleScene::ActiveVehicle()->Wheels()[0]->camber, -3);
}

TEST_F(GarageTest, WithTooLittleMoneyNothingChanges) {
    // From the first car this wraps round to the last one.
    Tap({"Previous car"});
    WaitForCar();
    EXPECT_TRUE(Car().Name().starts_with(Vehicles::Instance().vehicles.back()));
    EXPECT_TRUE(IsDisabled("Take") && IsDisabled("Tuning"));
    // Called directly, past the disabled button, so the refusal must come from Garage itself.
    // Apply gets the same treatment further down.
    Object::Find<Garage>()->Take();
    Tap({"Back", "Garage"});
    WaitForCar();
    EXPECT_TRUE(Car().Name().starts_with(Vehicles::Instance().vehicles.front()));

    const std::vector<std::string> stock = Look();
    Tap({"Tuning"});
    EXPECT_FALSE(game->Sees("Stickers")); // there are none to show
    Tap({"Wheels", "Wheel 4"});
    EXPECT_TRUE(IsDisabled("Buy"));
    EXPECT_EQ(TotalColor(), Theme::DANGER);
    Object::Find<TuningShop::UIController>()->Apply();
    Tap({"Back", "Back"});
    EXPECT_EQ(Look(), stock);
    // 4000 is what a new player starts with, less than "Wheel 4" costs.
    EXPECT_EQ(Currency::Money(), 4000);
    EXPECT_FALSE(Prefs::Has(TuningController::PREFS_KEY + Vehicles::Instance().saveNames[0]));
}

TEST_F(GarageTest, UndoingAChangeDropsItsPrice) {
    Tap({"Tuning", "Paint"});
    EXPECT_EQ(Total(), 0);
    Drag("Paint shade", {10, 10});
    EXPECT_EQ(Total(), 1500);
    Tap({"Back", "Spoiler", "Part 2"});
    EXPECT_EQ(Total(), 4500);
    // "Part 1" is the spoiler the car came with, so its 3000 goes and only the paint's 1500 is
    // left. Buying then takes 4000 down to 2500.
    Tap({"Back", "Spoiler", "Part 1"});
    EXPECT_EQ(Total(), 1500);
    Tap({"Buy"});
    EXPECT_EQ(Currency::Money(), 2500);
}

// The stance panel shows the car's suspension, which the set-up screen may have changed.
TEST_F(GarageTest, UndoingAStanceChangeDropsItsPriceAfterASetUp) {
    Tap({"Set-up"});
    Drag("Front distance", {100, 0});
    Tap({"Apply", "Back", "Tuning", "Stance"});
    Drag("Front camber", {-60, 0});
    EXPECT_EQ(Total(), 5000);
    const Vec2 middle = game->Find("Front camber");
    // Starts where the first drag ended and goes the same 60 pixels back. The changed front
    // distance remains, yet the total is 0, since prices are counted from the car as the set-up
    // left it.
    game->Drag(middle + Vec2(-60, 0), middle);
    EXPECT_EQ(Total(), 0);
}

TEST_F(GarageTest, APickedColourIsBoughtAsItsNumbersShowIt) {
    // What the paint panel's number fields read.
    const auto shown = [] {
        // A field that isn't found leaves its string empty, which then fails against the stored
        // number.
        std::vector<std::string> numbers(3);
        for (const Ui::TextField* field : Object::FindAll<Ui::TextField>())
            for (size_t i = 0; i < numbers.size(); ++i)
                if (field->GetObject().Name() == fmt::format("Paint {}", "RGB"[i]))
                    numbers[i] = field->GetText();
        return numbers;
    };
    // Four shades at 1500 each come to 6000, more than the starting 4000.
    Currency::SetMoney(100'000);
    Tap({"Tuning"});
    for (const Vec2 drag : {Vec2(7, 3), Vec2(-13, 21), Vec2(29, -5), Vec2(-3, -17)}) {
        Tap({"Paint"});
        Drag("Paint shade", drag);
        const std::vector<std::string> picked = shown();
        // Leaving the panel and opening it again makes the fields show the bought paint, not what
        // the drag left in them.
        Tap({"Back", "Buy", "Paint"});
        EXPECT_EQ(shown(), picked);
        const PaintHolder& stored = Car().GetInChildren<PaintTuner>()->holder;
        EXPECT_EQ(picked, (std::vector{std::to_string(stored.r), std::to_string(stored.g),
                                       std::to_string(stored.b)}));
        Tap({"Back"});
    }
}

// Bought in the stance, set again in the set-up: one camber, the last one set.
TEST_F(GarageTest, CamberBoughtAndThenSetIsTheLastOneSet) {
    Currency::SetMoney(10'000);
    Tap({"Tuning", "Stance"});
    // Far past the slider's end, so the value stops at its limit of -10 and can be compared
    // exactly.
    Drag("Front camber", {-400, 0});
    Tap({"Buy"});
    EXPECT_EQ(Wheels()[0]->camber, -10);
    Tap({"Back", "Set-up"});
    EXPECT_EQ(Slider("Front camber").Value(), -10);
    // To the limit once more: the bought -10 and the set -10 must not add up to -20.
    Drag("Front camber", {-400, 0});
    Tap({"Apply"});
    EXPECT_EQ(Wheels()[0]->camber, -10);
    Drag("Front camber", {60, 0});
    Tap({"Apply"});
    const float set = Wheels()[0]->camber;
    EXPECT_GT(set, -10);
    Tap({"Back", "Tuning", "Stance"});
    EXPECT_EQ(Slider("Front camber").Value(), set);
    EXPECT_EQ(Total(), 0);

    Prefs::Flush();
    Restart();
    EXPECT_EQ(Wheels()[0]->camber, set);
    Tap({"Take"});
    StartLevel(*game, Series::Easy, 1);
    game->Wait(1);
    EXPECT_EQ(Wheels()[0]->camber, set);
}

// Each slider of the stance moves what it names, and the wheel size lifts the car.
TEST_F(GarageTest, EveryStanceSliderChangesTheCar) {
    game->Wait(1);
    const float height = Car().Position().y;
    // The return type is spelled out because a plain lambda would return a copy of the Wheel.
    const auto front = []() -> const Wheel& { return *Wheels()[VehicleController::FRONT_LEFT]; };
    const auto rear = []() -> const Wheel& { return *Wheels()[VehicleController::REAR_LEFT]; };
    struct Case {
        const char* slider;
        std::function<float()> value;
    };
    const Case cases[] = {
        {"Front distance", [&] { return front().suspension.distance; }},
        {"Rear distance", [&] { return rear().suspension.distance; }},
        {"Front damper", [&] { return front().suspension.damper; }},
        {"Rear damper", [&] { return rear().suspension.damper; }},
        {"Front spring", [&] { return front().suspension.spring; }},
        {"Rear spring", [&] { return rear().suspension.spring; }},
        {"Front offset", [&] { return front().offset; }},
        {"Rear width", [&] { return rear().widthScale; }},
        {"Front size", [&] { return front().radiusScale; }},
        {"Rear size", [&] { return rear().radiusScale; }},
    };
    Tap({"Tuning", "Stance"});
    for (const Case& test : cases) {
        const float was = test.value();
        Drag(test.slider, {80, 0});
        EXPECT_GT(test.value(), was) << test.slider;
        EXPECT_FLOAT_EQ(Slider(test.slider).Value(), test.value()) << test.slider;
    }
    // Ten sliders have moved, but the stance is charged as one change.
    EXPECT_EQ(Total(), ProjectKeys::WHEELBASE_PRICE);
    game->Wait(1);
    EXPECT_GT(Car().Position().y, height + 0.02f);
}

// Rims are sold the finishes that they can show, and the car's own one costs nothing.
TEST_F(GarageTest, RimsOfferTheirOwnFinishAndOnlyThoseTheyCanShow) {
    Tap({"Tuning", "Rim paint"});
    EXPECT_FALSE(game->Sees("Chameleon") || game->Sees("Shift"));
    const std::string stock = Look()[2];
    Tap({"Gloss"});
    EXPECT_EQ(Total(), 1500);
    EXPECT_NE(Look()[2], stock);
    // A finish replaces the one before it in the total: 20'000, not 21'500 with the gloss.
    Tap({"Chrome"});
    EXPECT_EQ(Total(), 20'000);
    Tap({"Stock"});
    EXPECT_EQ(Total(), 0);
    EXPECT_EQ(Look()[2], stock);
    Drag("Rim shade", {20, 20});
    EXPECT_EQ(Total(), 1500);
}

TEST_F(GarageTest, ABrowsedCarHasItsBodyAndPartsFromItsFirstFrame) {
    game->Tap("Next car");
    game->WaitUntil("the next car", [] { return Object::Find<Garage>()->ShownCar(); });
    EXPECT_TRUE(Car().Require<LoadModel>().CurrentInstance());
    for (const PartSlot& slot : PART_SLOTS)
        EXPECT_FALSE(Car().FindChild(slot.name)->Children().empty()) << slot.name;
}

TEST_F(GarageTest, AStoredPaintTypeOutsideTheListCountsAsTheLast) {
    // The same drag costs 1500 on the stock paint. With type 99 the price is that of the last type
    // in the list, 20'000.
    Car().GetInChildren<PaintTuner>()->Apply(Colors::WHITE, 99);
    Tap({"Tuning", "Paint"});
    Drag("Paint shade", {10, 10});
    EXPECT_EQ(Total(), 20'000);
}

TEST_F(GarageTest, TheSuspensionSetUpLiftsTheCarAndIsKept) {
    game->Wait(1);
    const float height = Car().Position().y;
    Tap({"Set-up"});
    Drag("Front distance", {200, 0});
    Drag("Rear distance", {200, 0});
    Tap({"Apply"});
    // The car needs time to rise on its springs before its height means anything.
    game->Wait(1);
    EXPECT_GT(Car().Position().y, height + 0.05f);

    Prefs::Flush();
    Restart();
    game->Wait(1);
    EXPECT_GT(Car().Position().y, height + 0.05f);
}

} // namespace
