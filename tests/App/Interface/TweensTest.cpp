/*
 * Runs the easing curves by themselves and then the tweens built on them, comparing values at
 * chosen moments with ones worked out by hand.
 */
#include "App/Interface/Tweens.h"

#include "Engine/Ui/Image.h"
#include "Support/EngineTest.h"

namespace {

using namespace UITween;
using enum Easing::EasingMode;
using TweensTest = EngineTest;

TEST(Easing, FollowsItsCurves) {
    // CubicOut at 0.5 is 1 - 0.5³ = 0.875, and QuarticInOut at 0.25 is 8 · 0.25⁴ = 0.03125. The
    // last two modes are no known curve and give the time back unchanged.
    const std::tuple<Easing::EasingMode, float, float> cases[] = {
        {QuadraticInOut, 0.5f, 0.5f},
        {CubicIn, 0.5f, 0.125f},
        {CubicOut, 0.5f, 0.875f},
        {QuarticInOut, 0.25f, 0.03125f},
        {QuinticInOut, 0.75f, 0.984375f},
        {Easing::EasingMode(13), 0.3f, 0.3f},
        {Easing::EasingMode(-1), 0.3f, 0.3f},
    };
    for (const auto& [mode, t, expected] : cases)
        EXPECT_FLOAT_EQ(Easing::EaseValue(t, mode), expected) << int(mode);
}

TEST_F(TweensTest, RunsInRealTimeAndComesBackAsItsMirrorImage) {
    // With game time stopped, the panel can only move if the tween counts real time.
    Time::SetScale(0);
    Object& object = Object::Create("Panel");
    const Ui::Rect& rect = object.Add<Ui::Rect>();
    Tween& tween = object.Add<PositionTween>(
        Vec2(0), Vec2(100, 0), Timing{.delay = 1, .duration = 4, .easingMode = QuadraticIn});
    // One second is delay, so a quarter of the run has passed: 0.25² · 100 = 6.25.
    RunFor(2);
    EXPECT_NEAR(rect.Position().x, 6.25f, 1);

    // An interrupted run does not turn the direction round.
    tween.Animate();
    RunFor(5.1);
    EXPECT_EQ(rect.Position().x, 100);

    tween.Animate();
    // The way back retraces the curve: a quarter into it the panel is where it was at three
    // quarters, 0.75² · 100 = 56.25.
    RunFor(2);
    EXPECT_NEAR(rect.Position().x, 56.25f, 1);
    RunFor(3.1);
    EXPECT_EQ(rect.Position().x, 0);
}

TEST_F(TweensTest, EnablingStartsOverUnlessTheDirectionIsKept) {
    // The first run ends at scale 1. Enabling then repeats it when the state is reset; otherwise
    // the second run goes back to 0.
    for (const bool reset : {true, false}) {
        Object& object = Object::Create("Panel");
        object.Add<ScaleTween>(ScaleTween::Setup{
            .timing = {.duration = 0, .resetStateOnEnable = reset, .disableOnEnd = true}});
        EXPECT_EQ(object.LocalScale().x, 0);
        RunFrames(2);
        EXPECT_FALSE(object.IsActive());
        object.SetActive(true);
        RunFrames(2);
        EXPECT_EQ(object.LocalScale().x, reset ? 1 : 0);
    }
}

TEST_F(TweensTest, AFadeAlwaysEndsOnTheGivenAlpha) {
    Object& object = Object::Create("Image");
    const Ui::Image& image = object.Add<Ui::Image>(Color{1, 0, 0, 0.6f});
    Tween& tween = object.Add<AlphaTween>();
    EXPECT_EQ(image.color.a, 0);
    for (int run = 0; run < 2; ++run, tween.Animate()) {
        RunFor(1);
        EXPECT_EQ(image.color, (Color{1, 0, 0, 0.6f}));
    }
}

} // namespace
