/*
 * Checks that camber and suspension values reach a car's wheels, are kept within limits, and pass
 * to the next car through the stored loadout. Most tests make cars from one registered asset: what
 * the first car stores shows on a second one made after it. ValuesOf reads what is in force on the
 * car, while the loadout holds what was asked for, and the two can differ. The last two tests need
 * no loadout and work on bare cars and on a slider with its label.
 */
#include "Support/EngineTest.h"
#include "Support/LogCapture.h"
#include "Tuning/Customizer/AxleSliders.h"
#include "Tuning/TunedCar.h"
#include "Vehicle/Customization.h"

namespace {

class CustomizerTest : public EngineTest {
protected:
    // Has to come before the first NewCar, which looks the car up by its key.
    CustomizerTest() { TunedCar::Register(); }

    static Object& NewCar() { return *Assets::Instantiate(TunedCar::KEY); }
    static CustomizerValues ValuesOf(const Object& car) {
        return CustomizerValues::Of(car.Require<VehicleController>());
    }
};

TEST_F(CustomizerTest, WithoutASoundLoadoutACarKeepsItsOwnSuspension) {
    const Handling own;
    // In the order front, rear: camber, travel, damper, spring.
    const CustomizerValues expected{0,
                                    0,
                                    own.suspensionTravel,
                                    own.suspensionTravel,
                                    own.Damper(),
                                    own.Damper(),
                                    own.Spring(),
                                    own.Spring()};
    EXPECT_EQ(ValuesOf(NewCar()), expected);
    // The first text is broken JSON; the second is well formed but has a word where a number
    // belongs. Its valid camber of 3 must not get through alone.
    for (const char* stored : {"{", R"({"customizerValues":{"fCamber":3,"rForce":"stiff"}})"}) {
        // A new capture each round, so that the one error expected is from this text.
        const LogCapture log;
        Prefs::SetString("Loadout_Test", stored);
        EXPECT_EQ(ValuesOf(NewCar()), expected);
        EXPECT_EQ(log.Errors(), 1);
    }
}

TEST_F(CustomizerTest, ValuesAreClampedOnTheCarAndStoredAsGiven) {
    const CustomizerValues given{-4, 2, 0.15f, 0.3f, 500, 6000, 150'000, 30'000};
    // Only two values are out of range: the front damper rises from 500 to 1000 and the front
    // spring falls from 150,000 to 100,000.
    const CustomizerValues applied{-4, 2, 0.15f, 0.3f, 1000, 6000, 100'000, 30'000};
    Object& car = NewCar();
    auto& customizer = car.Require<VehicleUpgradeCustomizerManager>();
    customizer.Upgrade(given);
    // One value that is not a number has to void the whole call: the car keeps the values from
    // before, even where the new ones are valid.
    customizer.UpgradeRPC(0, 0, 0.2f, 0.2f, NAN, 2000, 20'000, 20'000);
    EXPECT_EQ(ValuesOf(car), applied);

    const Object& next = NewCar();
    EXPECT_EQ(ValuesOf(next), applied);
    // The loadout still has the 500 and the 150,000, so the limits were applied anew on the second
    // car.
    EXPECT_EQ(next.Require<LoadoutApplier>().loadout.customizerValues, given);
}

// Each sets the wheels, so that the last one set is what the car, both screens and the room see.
TEST_F(CustomizerTest, TheSetUpAndTheStanceShareOneCamberAndSuspension) {
    Object& car = NewCar();
    auto& stance = car.Require<WheelbaseTuner>();
    // A copy, so changing it does nothing to the car until it is applied.
    WheelbaseHolder bought = stance.holder;
    bought.fCamb = -10, bought.rDam = 3000;
    stance.Apply(bought);
    // Comes after the stance, so its rear damper of 2500 replaces the stance's 3000.
    car.Require<VehicleUpgradeCustomizerManager>().Upgrade(
        {-10, -4, 0.25f, 0.2f, 2000, 2500, 30'000, 40'000});
    const CustomizerValues set{-10, -4, 0.25f, 0.2f, 2000, 2500, 30'000, 40'000};
    EXPECT_EQ(ValuesOf(car), set);

    // The stance's record has what the set-up set, and is stored.
    const WheelbaseHolder& stored = stance.holder;
    EXPECT_EQ(Vec4(stored.fCamb, stored.rCamb, stored.fDist, stored.rDam),
              Vec4(-10, -4, 0.25f, 2500));
    // The backslash is part of the text sought: the stance is stored as JSON inside a JSON string,
    // where quotes are escaped.
    EXPECT_NE(Prefs::GetString(TunedCar::PREFERENCE).find(R"("fCamb\":-10.0)"), std::string::npos);

    // And the other way round.
    bought.fCamb = 5, bought.fSpr = 60'000;
    stance.Apply(bought);
    // Brings what the stance set on the wheels into the loadout, where the next car finds it.
    TakeIntoLoadout(car.Require<VehicleController>());
    const Object& next = NewCar();
    EXPECT_EQ(ValuesOf(next).fCamber, 5);
    EXPECT_EQ(next.Require<LoadoutApplier>().loadout.customizerValues.fForce, 60'000);
}

// Light and heavy cars alike take every value of the set-up's sliders as it is.
TEST_F(CustomizerTest, EveryCarTakesTheWholeSetUpRange) {
    using Limits = VehicleUpgradeCustomizerManager;
    using namespace Customization;
    for (const float mass : {750.0f, 1200.0f, 2300.0f}) { // the lightest car and the heaviest
        Object& object = Object::Create("Car");
        Handling handling;
        handling.mass = mass;
        VehicleController& car = AssembleVehicle(object, handling);
        // A reference, so it shows each change made to the front axle below.
        const Wheel& wheel = *car.Wheels()[VehicleController::FRONT_LEFT];
        for (const float damper : {Limits::MIN_DAMPER, Limits::MAX_DAMPER}) {
            SetSuspensionDamper(car, Axle::Front, damper);
            // Compared exactly, because both ends of the range must arrive unchanged at each mass.
            EXPECT_EQ(wheel.suspension.damper, damper) << mass;
        }
        for (const float spring : {Limits::MIN_SPRING, Limits::MAX_SPRING}) {
            SetSuspensionSpring(car, Axle::Front, spring);
            EXPECT_EQ(wheel.suspension.spring, spring) << mass;
        }
    }
}

TEST_F(CustomizerTest, SliderLabelsRoundTiesToEven) {
    Object& object = Ui::AddRect(Object::Create("Screen"), "Slider").GetObject();
    // The range holds all the values below, so none is changed by the slider's limits.
    auto& slider = object.Add<Ui::Slider>(Ui::Slider::Setup{.range = {-10, 10}});
    auto& label = object.Add<Ui::Label>();
    object.Add<UISliderTextReader>(slider, label);
    // 0.25 and 0.75 are exact ties and go to the even digit, 0.2 and 0.8. 0.35f is stored slightly
    // below 0.35 and so gives 0.3. A value that rounds to zero loses its minus sign, and a whole
    // number its decimal.
    for (const auto& [value, text] :
         {std::pair(0.25f, "0.2"), {0.35f, "0.3"}, {0.75f, "0.8"}, {-0.01f, "0"}, {10.0f, "10"}}) {
        slider.SetValue(value);
        EXPECT_EQ(label.GetText(), text);
    }
}

} // namespace
