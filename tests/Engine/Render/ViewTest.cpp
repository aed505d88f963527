/*
 * Checks the parts of the camera, mesh bounds and effect volumes that need no picture, on an
 * engine run without a display. The tests set poses, meshes and weights and read the results back
 * directly, with no frames run in between.
 */
#include "Engine/Render/Camera.h"
#include "Engine/Render/GraphicsSettings.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/Renderer.h"
#include "Support/EngineTest.h"

namespace {

using ViewTest = EngineTest;

TEST_F(ViewTest, ScreenAndWorldPointsAgreeWithoutADisplay) {
    Camera& camera = Object::Create("Camera").Add<Camera>();
    camera.GetObject().SetWorldPose({{5, 3, -2}, FromEuler({20, 130, 0})});
    camera.lensShift = {0.3f, 0};
    const Pose& eye = camera.GetObject().WorldPose();

    const Vec3 point = camera.ScreenToWorld({1000, 600}, 12);
    EXPECT_LT(glm::distance(camera.WorldToScreen(point), Vec3(1000, 600, 12)), 0.01f);
    EXPECT_GT((eye.Inverse() * point).y, 0);
    EXPECT_TRUE(camera.Sees(point, 0.1f));
    // The point lies 45 degrees above the view axis, outside the view; the nearest edge of the
    // view is between 3 and 4 m from it.
    EXPECT_FALSE(camera.Sees(eye * Vec3(0, 10, 10), 3));
    EXPECT_TRUE(camera.Sees(eye * Vec3(0, 10, 10), 4));
    EXPECT_FALSE(Renderer::Photograph(camera, {8, 8}));
}

TEST_F(ViewTest, BoundsFollowTheObjectAndTheMeshEvenWhileInactive) {
    const MeshPtr mesh = MakeMesh({.vertices = {{Vec3(-1)}, {Vec3(1)}}});
    Object& parent = Object::Create("Parent");
    const auto& renderer = parent.AddChild("Child").Add<MeshRenderer>(mesh, nullptr);
    EXPECT_EQ(renderer.WorldBounds().max.x, 1);
    parent.SetPosition({10, 0, 0});
    EXPECT_EQ(renderer.WorldBounds().max.x, 11);
    // The highest x is now 3 in the mesh, plus 10 from the parent.
    mesh->SetData({.vertices = {{Vec3(-1)}, {Vec3(3)}}});
    EXPECT_EQ(renderer.WorldBounds().max.x, 13);
    parent.SetActive(false);
    EXPECT_EQ(renderer.WorldBounds().max.x, 13);
    parent.SetPosition({20, 0, 0});
    EXPECT_EQ(renderer.WorldBounds().max.x, 23);
}

TEST_F(ViewTest, AVolumeAddsItsActiveEffectsByItsWeight) {
    auto& pad = Object::Create("Pad").Add<EffectVolume>(
        ScreenEffects{.vignette = {true, 0.8f}, .bloom = {false, 1}});
    pad.weight = 0.5f;
    // Half of 0.8. Bloom stays off whatever its intensity, and a weight of 0 turns the vignette
    // off too.
    EXPECT_FLOAT_EQ(ScreenEffects::Blended().vignette.intensity, 0.4f);
    EXPECT_FALSE(ScreenEffects::Blended().bloom.active);
    pad.weight = 0;
    EXPECT_FALSE(ScreenEffects::Blended().vignette.active);
}

} // namespace
