/*
 * Changes the screen, a camera's panels and the blur quality, and checks what the listening
 * components made of it. The screen and the blur are reached through static calls, the panels
 * through objects made in the test.
 */
#include "App/Interface/CameraState.h"
#include "App/Interface/DeviceChange.h"
#include "App/Interface/UIBlurQuality.h"
#include "Engine/Render/GraphicsSettings.h"
#include "Support/EngineTest.h"

namespace {

using ScreenServicesTest = EngineTest;

TEST_F(ScreenServicesTest, TheSafeAreaFollowsATurnOfTheDevice) {
    const DeviceChange& device = Object::Create("Device").Add<DeviceChange>();
    Ui::Rect& safe = Object::Create("Safe area").Add<Ui::Rect>();
    safe.GetObject().Add<SafeAreaFix>();
    std::string heard;
    DeviceChange::OnOrientationChange.Subscribe(device, [&](auto) { heard += "turned "; });
    DeviceChange::OnResolutionChange.Subscribe(device, [&](auto) { heard += "resized "; });

    Screen::SetSize({2000, 1000});
    Screen::SetSafeInsets({0, 50}, {200, 0});
    Screen::SetOrientation(Screen::Orientation::LandscapeFlipped);
    // Both changes are in place before the first frame. The text that is heard fixes their order,
    // and that each is told once although two frames run.
    RunFrames(2);
    EXPECT_EQ(heard, "resized turned ");
    // Insets become fractions of the screen: 50 of 1000 pixels at the bottom give 0.05, and 200 of
    // 2000 at the right leave 0.9.
    EXPECT_EQ(safe.AnchorMin(), Vec2(0, 0.05f));
    EXPECT_EQ(safe.AnchorMax(), Vec2(0.9f, 1));
    Screen::SetSafeInsets({}, {});
    Screen::SetOrientation(Screen::Orientation::Landscape);
}

TEST_F(ScreenServicesTest, TheWorldIsDrawnAgainOnlyWhenTheLastPanelHasGone) {
    using namespace CameraState;
    Camera& camera = Object::Create("Camera").Add<Camera>();
    camera.layers = Layer::CarBody;
    camera.GetObject().Add<CameraStateManager>(camera);
    // Both are open before the manager's first frame.
    Object& first = Object::Create("First").Add<CameraStatePanel>().GetObject();
    Object& second = Object::Create("Second").Add<CameraStatePanel>().GetObject();

    // Hiding a panel and then destroying it must count as one closing. Counted twice, it would
    // bring the layers back while the second panel is still open.
    first.SetActive(false);
    first.Destroy();
    RunFrames();
    EXPECT_TRUE(camera.layers.IsEmpty());
    second.Destroy();
    RunFrames();
    EXPECT_EQ(camera.layers, LayerMask(Layer::CarBody));
}

TEST_F(ScreenServicesTest, TheLowestBlurQualitySwitchesTheBlurOff) {
    UIBlurQuality::SetQuality(UIBlurQuality::UIQuality::Low);
    EXPECT_FALSE(GraphicsSettings::Current().panelBlur.enabled);
    UIBlurQuality::SetQuality(UIBlurQuality::UIQuality::High);
    EXPECT_TRUE(GraphicsSettings::Current().panelBlur.enabled);
}

} // namespace
