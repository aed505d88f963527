/*
 * Exercises the graphics components inside a running engine. The picture tests place a camera and
 * look at rendered colours or at the probe faces still due; the others run frames where needed and
 * read the scene's lightmaps, the cameras or the shared graphics settings, which the components
 * write to.
 */
#include "App/Graphics/CameraPostProcessing.h"
#include "App/Graphics/DinamicProbe.h"
#include "App/Graphics/FrameDependentMotionBlur.h"
#include "App/Graphics/LightmapBaker.h"
#include "App/Graphics/StreamingMemory.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Assets/Scenes.h"
#include "Engine/Physics/Collider.h"
#include "Support/PictureTest.h"

namespace {

using GraphicsTest = EngineTest;
using GraphicsPictureTest = PictureTest;

// The lightmap tests compare textures by pointer, so one pixel is enough and each call counts as a
// different texture.
TexturePtr AnyTexture() {
    return MakeTexture(Image(1, 1));
}

TEST_F(GraphicsPictureTest, AProbeIsRenderedAFaceAFrameEachTimeTheCameraComesNear) {
    auto& probe = Object::Create("Probe").Add<ReflectionProbe>(Vec3(20));
    probe.GetObject().Add<DinamicProbe>(probe);
    for (int visit = 0; visit < 2; ++visit) {
        // At 60.1 the camera is just out of reach and at 60 just within it. The second visit shows
        // that going away makes the probe due for a whole new rendering.
        camera.GetObject().SetPosition({60.1f, 0, 0});
        RunFrames();
        EXPECT_FALSE(probe.IsEnabled());
        camera.GetObject().SetPosition({60, 0, 0});
        RunFrames();
        // One of a cube's six faces is done by now. The seven further frames are more than the
        // other five need.
        EXPECT_EQ(probe.FacesDue(), 5);
        RunFrames(7);
        EXPECT_EQ(probe.FacesDue(), 0);
    }
}

TEST_F(GraphicsPictureTest, BakedLampsLightAsRealOnesDoAndStopAtObstacles) {
    Object::Create("Night").Add<Environment>(Atmosphere::Night());
    MeshRenderer& wall = Wall({0, 0, 8}, 16, {});
    // The straight line from the lamp at (0, 2, 5) to the shaded point passes through (0, 0.5,
    // 6.5), the centre of the obstacle below. The line to the open point stays at height 2, above
    // it.
    const Vec3 open(2, 2, 8), shaded(0, -1, 8);
    const Color unlit = Seen(shaded);
    auto& lamp = Object::Create("Lamp").Add<PointLight>(Color::Hex(0xFFC080), 0.6f, 9.0f);
    lamp.GetObject().SetPosition({0, 2, 5});
    const Color live = Seen(open);
    // The obstacle exists only for the baker, so the live lamp must reach the shaded point.
    // Otherwise its darkness after baking would prove nothing.
    ASSERT_GT(Gap(Seen(shaded), unlit), 0.2f);

    wall.GetObject().Add<PrefabLightmapData>(
        BakeLightmaps({.receivers = {&wall},
                       .lamps = {&lamp},
                       .obstacles = {Bounds::Around({0, 0.5f, 6.5f}, Vec3(0.8f))},
                       .size = 64}));
    EXPECT_LT(Gap(Seen(open), live), 0.03f);
    EXPECT_LT(Gap(Seen(shaded), unlit), 0.03f);
}

TEST_F(GraphicsTest, LightmapsJoinEachSceneOnceAndRenderersAreRemapped) {
    const TexturePtr known = AnyTexture(), added = AnyTexture();
    Scenes::Register("Bare", [] {});
    auto& first = Object::Create("Environment").Add<Environment>();
    // The texture that is already known sits in slot 1, where the prefab's second lightmap should
    // find it.
    first.lightmaps = {{AnyTexture()}, {known}};
    Object& prefab = Object::Create("Prefab");
    prefab.KeepAcrossScenes();
    auto& floor = prefab.Add<MeshRenderer>(nullptr, nullptr);
    auto& roof = prefab.Add<MeshRenderer>(nullptr, nullptr);
    PrefabLightmapData::Setup baked{.m_RendererInfo = {{floor, 0}, {roof, 1}},
                                    .m_Lightmaps = {added, known},
                                    .m_LightmapsDir = {AnyTexture()},
                                    .m_ShadowMasks = {AnyTexture(), AnyTexture()}};
    prefab.Add<PrefabLightmapData>(baked);
    prefab.Add<PrefabLightmapData>(baked);

    ASSERT_EQ(first.lightmaps.size(), 3u);
    // The floor's map 0 is new and lands in slot 2; the roof's map 1 is the known one in slot 1.
    // Adding the same data twice still leaves three slots.
    EXPECT_EQ(std::pair(floor.lightmapIndex, roof.lightmapIndex), std::pair(2, 1));
    // One direction texture for two lightmaps is not a full set, so directions stay off, while the
    // two shadow masks are used. The test later adds the second direction and expects them on.
    EXPECT_FALSE(first.lightmaps[2].direction || first.directionalLightmaps);
    EXPECT_EQ(first.lightmaps[2].shadowMask, baked.m_ShadowMasks[0]);

    Scenes::Load("Bare");
    RunFrames();
    // The prefab outlives its scene, so its lightmaps must join the new environment and the
    // floor's index must fit that one.
    EXPECT_EQ(Environment::Active()->lightmaps.at(floor.lightmapIndex).color, added);
    baked.m_LightmapsDir.push_back(AnyTexture());
    prefab.Add<PrefabLightmapData>(baked);
    EXPECT_TRUE(Environment::Active()->directionalLightmaps);
}

TEST_F(GraphicsTest, TheTextureBudgetOutlastsAQualityChange) {
    GraphicsSettings& settings = GraphicsSettings::Current();
    for (const auto& [memory, budget] : {std::pair{4096, 2048.0f}, {1000, 800.0f}}) {
        StreamingMemory::Install(memory);
        // Set after the installation on purpose: a change of level must not bring back a budget of
        // its own.
        settings.SetQualityLevel(GraphicsSettings::MEDIUM_QUALITY);
        EXPECT_FLOAT_EQ(settings.textureBudgetMb, budget);
    }
}

TEST_F(GraphicsTest, PostProcessingReachesInactiveCameras) {
    Object& object = Object::Create("Camera");
    object.SetActive(false);
    const Camera& camera = object.Add<Camera>();
    object.Add<CameraPostProcessing>();
    // Both values are tried, so a camera that merely keeps its default fails one of the rounds.
    for (const bool on : {false, true}) {
        GraphicsSettings::Current().postProcessing = on;
        CameraPostProcessing::Apply();
        EXPECT_EQ(camera.postProcessing, on);
    }
}

TEST_F(GraphicsTest, MotionBlurWeakensAsFramesLengthen) {
    Object::Create("Blur").Add<FrameDependentMotionBlur>();
    for (const auto& [rate, intensity] : {std::pair{30, 0.1f}, {60, 0.2f}}) {
        // The intensity is read only after a hundred equal frames, so the test asks where it
        // settles and not how fast. Half the frame rate gives half the blur.
        for (int frame = 0; frame < 100; ++frame)
            loop.Tick(1.0 / rate);
        EXPECT_NEAR(GraphicsSettings::Current().effects.motionBlur.intensity, intensity, 0.002f);
    }
}

} // namespace
