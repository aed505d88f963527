/*
 * Watches the intro from both sides: a first start, which plays to its end, and a later one, which
 * a tap cuts short. Both finish in the menu.
 */
#include "App/Intro/IntroFlow.h"
#include "App/Loading/AsyncSceneLoader.h"
#include "App/ProjectKeys.h"
#include "App/SceneNames.h"
#include "Engine/Render/GraphicsSettings.h"
#include "Engine/Scene/Time.h"
#include "Platform/Prefs.h"
#include "PlayTest.h"
#include "Support/LogCapture.h"
#include "Vehicle/VehicleController.h"

namespace {

using IntroTest = PlayTest;

TEST_F(IntroTest, ACarJumpsInSlowMotionAndTheMenuGetsTheEngineBackAsItWas) {
    const LogCapture log;
    game.WaitForScene(SceneNames::INTRO);
    // In frames, since a busy machine stretches those that wait for the network.
    int frames = 0;
    // The stored first-start mark serves as the signal that the intro is over, and the condition
    // counts frames while it waits.
    game.WaitUntil("the end", [&frames] {
        ++frames;
        return Prefs::Has(ProjectKeys::FIRST_START);
    });

    EXPECT_LT(frames * Playthrough::FRAME_SECONDS, 3.6)
        << "the curtain takes the rest of four seconds";
    EXPECT_FALSE(Object::Find<VehicleController>()->IsGrounded());
    // Slow motion shortens the physics step as well, from the usual 0.02, so both must be restored
    // for the menu.
    EXPECT_LT(Time::Step(), 0.005f);
    EXPECT_TRUE(game.Sees("GAUNTLET"));
    EXPECT_FALSE(game.Sees("Tap to skip"));
    EXPECT_EQ(log.Errors(), 0);

    GoToMenu(game);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(Time::Step(), 0.02f);
    EXPECT_EQ(GraphicsSettings::Current().shadowDistance, GraphicsSettings().shadowDistance);
}

TEST_F(IntroTest, ATapSkipsItOnALaterStart) {
    // Set before the intro loads, this makes the start count as a later one, where skipping is
    // allowed.
    Prefs::SetInt(ProjectKeys::FIRST_START, 1);
    const LogCapture log;
    game.WaitForScene(SceneNames::INTRO);
    game.Wait(0.1);
    game.Tap(Vec2(640, 360));
    EXPECT_EQ(log.Count("Loading game NOT first time"), 1);
    GoToMenu(game);
}

} // namespace
