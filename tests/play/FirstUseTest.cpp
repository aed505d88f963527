#include "Content/City/CityPlan.h"
#include "Engine/Render/Renderer.h"
#include "PlayTest.h"
#include "Vehicle/VehicleController.h"
#include "Vehicle/VehicleScene.h"

namespace {

// What a scene shows only later has its shaders made behind the curtain, and none of it makes
// a program in a frame of play.
class FirstUseTest : public PlayTest {
protected:
    FirstUseTest() : PlayTest({Display::Offscreen, {480, 270}}) { GoToMenu(game); }

    // Draws every frame, as a window does, and counts the programs made meanwhile.
    int ProgramsMadeIn(double seconds, const std::function<void(int frame)>& act = {}) {
        // The curtain's frames pass undrawn here, so the scene is prepared in the first drawn.
        game.Frame(true);
        const int before = Renderer::ProgramsMade();
        for (int frame = 0; frame * Playthrough::FRAME_SECONDS < seconds; ++frame) {
            if (act)
                act(frame);
            game.Frame(true);
        }
        return Renderer::ProgramsMade() - before;
    }
};

TEST_F(FirstUseTest, LampsThatComeIntoViewInTheCity) {
    StartFreeDrive(game);
    EXPECT_EQ(ProgramsMadeIn(4,
                             [](int frame) {
                                 if (frame % 25 != 0)
                                     return;
                                 // Round the city, facing each way in turn.
                                 const int step = frame / 25;
                                 const IVec2 block(step % CityPlan::BLOCKS, step / 2);
                                 VehicleScene::Transport(
                                     {CityPlan::CenterOf(block) + Vec3(CityPlan::PITCH / 2, 1, 0),
                                      AngleAxis(90.0f * float(step), Axis::UP)},
                                     VehicleScene::Motion::Reset);
                             }),
              0);
}

} // namespace
