#include "Support/EngineTest.h"
#include "Support/LogCapture.h"
#include "Tuning/Customizer/AxleSliders.h"
#include "Tuning/TunedCar.h"

namespace {

class CustomizerTest : public EngineTest {
protected:
    CustomizerTest() { TunedCar::Register(); }

    static Object& NewCar() { return *Assets::Instantiate(TunedCar::KEY); }
    static CustomizerValues ValuesOf(const Object& car) {
        return CustomizerValues::Of(car.Require<VehicleController>());
    }
};

TEST_F(CustomizerTest, WithoutASoundLoadoutACarKeepsItsOwnSuspension) {
    const Handling own;
    const CustomizerValues expected{0,
                                    0,
                                    own.suspensionTravel,
                                    own.suspensionTravel,
                                    own.Damper(),
                                    own.Damper(),
                                    own.Spring(),
                                    own.Spring()};
    EXPECT_EQ(ValuesOf(NewCar()), expected);
    for (const char* stored : {"{", R"({"customizerValues":{"fCamber":3,"rForce":"stiff"}})"}) {
        const LogCapture log;
        Prefs::SetString("Loadout_Test", stored);
        EXPECT_EQ(ValuesOf(NewCar()), expected);
        EXPECT_EQ(log.Errors(), 1);
    }
}

TEST_F(CustomizerTest, ValuesAreClampedOnTheCarAndStoredAsGiven) {
    const CustomizerValues given{-4, 2, 0.15f, 0.3f, 500, 6000, 150'000, 30'000};
    const CustomizerValues applied{-4, 2, 0.15f, 0.3f, 1000, 6000, 100'000, 30'000};
    Object& car = NewCar();
    auto& customizer = car.Require<VehicleUpgradeCustomizerManager>();
    customizer.Upgrade(given);
    customizer.UpgradeRPC(0, 0, 0.2f, 0.2f, NAN, 2000, 20'000, 20'000);
    EXPECT_EQ(ValuesOf(car), applied);

    const Object& next = NewCar();
    EXPECT_EQ(ValuesOf(next), applied);
    EXPECT_EQ(next.Require<LoadoutApplier>().loadout.customizerValues, given);
}

TEST_F(CustomizerTest, SliderLabelsRoundTiesToEven) {
    Object& object = Ui::AddRect(Object::Create("Screen"), "Slider").GetObject();
    auto& slider = object.Add<Ui::Slider>(Ui::Slider::Setup{.range = {-10, 10}});
    auto& label = object.Add<Ui::Label>();
    object.Add<UISliderTextReader>(slider, label);
    for (const auto& [value, text] :
         {std::pair(0.25f, "0.2"), {0.35f, "0.3"}, {0.75f, "0.8"}, {-0.01f, "0"}, {10.0f, "10"}}) {
        slider.SetValue(value);
        EXPECT_EQ(label.GetText(), text);
    }
}

} // namespace
