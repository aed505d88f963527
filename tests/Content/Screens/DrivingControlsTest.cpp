/*
 * Sends touches to the on-screen driving controls and reads the input that reaches PlayerControls,
 * then moves and resizes the controls in their editor. The control mode and the tilt are static,
 * so the fixture puts them back after each test. The editor hands its layout to the race controls
 * through an edit that ends with Escape, after which the controls are shown again.
 */
#include "Content/Screens/DrivingControls.h"

#include "App/Interface/DeviceChange.h"
#include "Platform/Screen.h"
#include "Platform/Tilt.h"
#include "Support/InterfaceTest.h"
#include "Vehicle/PlayerControls.h"

namespace {

class DrivingControlsTest : public InterfaceTest {
protected:
    ~DrivingControlsTest() override {
        PlayerControls::mode = ControlMode::Buttons;
        Tilt::Reset();
    }

    Vec2 At(std::string_view name) const { return MiddleOf(*controls.FindChild(name)); }

    DeviceChange& device = Object::Create("Device").Add<DeviceChange>();
    Object& controls = AddDrivingControls().root;
};

TEST_F(DrivingControlsTest, TwoFingersDriveAndHidingTheControlsLetsGo) {
    Touch(Phase::Down, At("Gas"), 1);
    Touch(Phase::Down, At("Left"), 2);
    EXPECT_EQ(PlayerControls::steerButtons, -1);
    // The finger slides across without lifting, so Left has to let go as Right takes over.
    Touch(Phase::Move, At("Right"), 2);
    EXPECT_EQ(PlayerControls::steerButtons, 1);
    Touch(Phase::Up, At("Right"), 2);
    EXPECT_EQ(PlayerControls::steerButtons, 0);
    EXPECT_EQ(PlayerControls::onScreen.throttle, 1);

    controls.SetActive(false);
    EXPECT_EQ(PlayerControls::onScreen.throttle, 0);
    // The finger lifts while the controls are hidden, so they cannot count on this event to
    // release the throttle.
    Touch(Phase::Up, {}, 1);
    controls.SetActive(true);
    RunFrames();
    EXPECT_EQ(PlayerControls::onScreen.throttle, 0);
}

TEST_F(DrivingControlsTest, TheWheelAndTheTiltSteerInTheirOwnModes) {
    // The device lies on its left side, and is turned a little clockwise.
    Tilt::Feed({9.5f, 2.5f, 0});
    PlayerControls::mode = ControlMode::SteeringWheel;
    RunFrames();
    Touch(Phase::Down, At("Wheel") + Vec2(0, 90));
    // Moves from straight above the middle to the upper left, a turn of 45 degrees, for a steer of
    // -0.45.
    Touch(Phase::Move, At("Wheel") + Vec2(-90, 90));
    EXPECT_NEAR(PlayerControls::onScreen.steer, -0.45f, 0.01f);
    Touch(Phase::Up, At("Wheel"));
    RunFor(0.5);
    EXPECT_EQ(PlayerControls::onScreen.steer, 0);

    PlayerControls::mode = ControlMode::Tilt;
    RunFrames();
    EXPECT_NEAR(PlayerControls::onScreen.steer, 0.5f, 0.05f);
}

TEST_F(DrivingControlsTest, TheEditorsLayoutReachesTheRaceAndResetUndoesIt) {
    Screen::SetSize({2400, 1080});
    const Object& brake = *controls.FindChild("Brake");
    // Read after the screen size is set, since the place depends on it.
    const Vec2 home = At("Brake");
    Drag(home, home + Vec2(-300, 300));
    EXPECT_EQ(At("Brake"), home) << "only the editor moves controls";

    Object& editor = AddControlsEditor().root;
    const auto edit = [&](const std::function<void()>& steps) {
        controls.SetActive(false);
        editor.SetActive(true);
        steps();
        Press(Key::Escape);
        controls.SetActive(true);
    };
    edit([&] {
        Drag(home, home + Vec2(-300, 300));
        // Selects another control after the drag, which must not cost Brake its new place.
        Tap("Gas");
    });
    EXPECT_LT(glm::distance(At("Brake"), home + Vec2(-300, 300)), 0.1f);

    edit([&] {
        Tap("Gas");
        ASSERT_TRUE(Sees("100%"));
        Tap("Brake");
        TapAt(MiddleOf(editor.FindChild("Size")->GetInChildren<Ui::Slider>()->GetObject()));
    });
    EXPECT_NEAR(brake.LocalScale().x, 1.2f, 0.01f);
    // The size was changed with Brake selected, so Gas must keep its own.
    EXPECT_EQ(controls.FindChild("Gas")->LocalScale().x, 1);
    EXPECT_EQ(brake.Require<Ui::Image>().color, Theme::GLASS);

    // The wheel is not shown in buttons mode, so its far-off place can be put right by the reset
    // alone.
    Prefs::SetFloat("Control_Wheel_x", 1e6f);
    edit([&] { Tap(Strings::Get("ui.controls.reset")); });
    EXPECT_EQ(At("Brake"), home);
    EXPECT_EQ(brake.LocalScale().x, 1);
    EXPECT_LT(Prefs::GetFloat("Control_Wheel_x"), 1000) << "hidden controls are reset too";
}

} // namespace
