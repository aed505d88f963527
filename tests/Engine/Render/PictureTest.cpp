/*
 * Renders small scenes and judges them by the pixels that come back, by the renderer's counters or
 * by its texture memory. Wall puts up a quad, Seen reads the colour at a world point, and Frame
 * with ChangedPixels compares whole pictures. Several tests use unlit materials and turn
 * post-processing off, so that a pixel can be compared with the material's own colour. Settings
 * and objects change between pictures, so the order of steps matters within a test.
 */
#include "Support/PictureTest.h"
#include "Engine/Render/BlobShadow.h"
#include "Engine/Render/Decal.h"
#include "Engine/Render/Environment.h"
#include "Engine/Render/Gl/Program.h"
#include "Engine/Render/Gl/TextureCache.h"
#include "Engine/Render/GraphicsSettings.h"
#include "Engine/Render/ParticleEmitter.h"
#include "Engine/Render/PointLight.h"
#include "Engine/Render/ReflectionProbe.h"
#include "Engine/Render/ScreenEffects.h"
#include "Engine/Render/StaticBatch.h"

namespace {

constexpr Color RED{1, 0, 0}, GREEN{0, 1, 0}, BLUE{0, 0, 1};

TexturePtr Chequer(int size) {
    Image image(size, size);
    // Cells are 4 pixels wide: (0, 0) to (3, 3) are black, while (4, 0) gives 1 + 0 and is white.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.Set(x, y, (x / 4 + y / 4) % 2 ? Colors::WHITE : Colors::BLACK);
    return MakeTexture(std::move(image));
}

Material Flat(Color color) {
    return {.shading = Shading::Unlit, .color = color};
}

TEST_F(PictureTest, ThingsShowWhereTheCameraSaysAndInTheirOwnColour) {
    camera.postProcessing = false;
    camera.lensShift = {0.2f, -0.1f};
    const Color orange = Color::Hex(0xFF7A1A);
    Wall({2, 1, 5}, 1, Flat(orange));
    // A negative scale reverses the winding of the triangles, and the front must still show.
    Wall({-2, 1, 5}, 1, Flat(GREEN)).GetObject().SetLocalScale({-1, 1, 1});
    Wall({0, -1, 5}, 1, Flat(RED)).GetObject().SetRotation(FromEuler({0, 180, 0}));
    Wall({0, 1, 5}, 1, Flat(RED)).GetObject().SetLayer(Layer::MapPreview);

    EXPECT_LT(Gap(Seen({2, 1, 5}), orange), 0.02f);
    EXPECT_LT(Gap(Seen({-2, 1, 5}), GREEN), 0.02f) << "mirrored";
    EXPECT_GT(Seen({0, -1, 5}).b, 0.8f) << "the sky, through a back face";
    EXPECT_GT(Seen({0, 1, 5}).b, 0.8f) << "the sky, through a hidden layer";
}

// The graphics card's copy of a mesh holds its indices in as few bits as its vertices allow.
TEST_F(PictureTest, AMeshShowsWhateverNumberOfVerticesItHas) {
    camera.postProcessing = false;
    // Either side of what 16 bits can count: the square is made of the last four vertices.
    for (const uint32_t vertices : {1u << 16, (1u << 16) + 1}) {
        MeshData mesh;
        mesh.vertices.resize(vertices - 4, {.position = Vec3(0, 0, -50)});
        for (const Vec2 corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)})
            mesh.AddVertex({Vec3(corner - 0.5f, 0), -Axis::FORWARD, corner});
        mesh.AddQuad(vertices - 4, vertices - 3, vertices - 2, vertices - 1);
        Object& object = Object::Create("Square");
        object.SetPosition({0, 0, 4});
        object.Add<MeshRenderer>(MakeMesh(mesh), MakeMaterial(Flat(RED)));

        EXPECT_LT(Gap(Seen({0, 0, 4}), RED), 0.02f) << vertices << " vertices";
        // A destroyed object goes when frames run. Left standing, the first square would be seen
        // in the second round and hide a failure.
        object.Destroy();
        RunFrames();
    }
}

TEST_F(PictureTest, BlendedSurfacesGoFarToNearAndHandlesShowThroughWalls) {
    camera.postProcessing = false;
    // The nearest is made first, so drawing in order of creation would fail. Far to near, half
    // green over blue is (0, 0.5, 0.5), and half red over that gives (0.5, 0.25, 0.25).
    Wall({0, 0, 4}, 1,
         {.shading = Shading::Unlit, .color = {1, 0, 0, 0.5f}, .blend = Blend::Alpha});
    Wall({0, 0, 5}, 1,
         {.shading = Shading::Unlit, .color = {0, 1, 0, 0.5f}, .blend = Blend::Alpha});
    Wall({0, 0, 6}, 20, Flat(BLUE));
    Wall({3, 0, 8}, 1, {.shading = Shading::Unlit, .color = GREEN, .depthTest = false});

    EXPECT_LT(Gap(Seen({0, 0, 4}), {0.5f, 0.25f, 0.25f}), 0.02f);
    EXPECT_LT(Gap(Seen({3, 0, 8}), GREEN), 0.02f);
}

TEST_F(PictureTest, ShadowsFallAwayFromTheSunAndABlobStaysAtTheLowestQuality) {
    // The vector points towards the sun, so from the caster at x = 1, z = 6 the shadow travels 2 m
    // towards -x and meets the wall at x = -1.
    Object::Create("Sun").Add<Environment>(Atmosphere{.sky = {.sunDirection = {1, 0, -1}}});
    Wall({0, 0, 8}, 30, {});
    Wall({1, 0, 6}, 1.5f, {}).shadowOnly = true;
    Object& car = Object::Create("Car");
    // Turned so that the car's downward axis points at the wall, which serves as its ground.
    car.SetWorldPose({{0, -3, 8}, FromEuler({-90, 0, 0})});
    car.Add<BlobShadow>(Vec2(2));
    const float sunlit = Seen({1.3f, 0, 8}).r;

    EXPECT_LT(Seen({-1, 0, 8}).r, sunlit - 0.2f);
    GraphicsSettings::Current().SetQualityLevel(GraphicsSettings::LOW_QUALITY);
    // Low quality drops the sun's shadow, so the spot is as bright as the lit one measured before.
    EXPECT_NEAR(Seen({-1, 0, 8}).r, sunlit, 0.02f);
    EXPECT_LT(Seen({0, -3, 8}).r, sunlit - 0.2f);
}

TEST_F(PictureTest, EverySettingAndLookChangesTheFrame) {
    GraphicsSettings& settings = GraphicsSettings::Current();
    Object::Create("Sun").Add<Environment>(Atmosphere{.sky = {.sunDirection = {-0.5f, 0.5f, -1}}});
    MeshRenderer& wall = Wall({0, 0, 9}, 9, {.texture = Chequer(1024), .uvScale = Vec2(0.06f)});
    wall.cullDistance = 20;
    MeshRenderer& car = Wall({-1, 0, 4}, 2, {.shading = Shading::Paint, .color = RED});
    // Slanted edges give multisampling something to smooth.
    car.GetObject().SetRotation(FromEuler({0, 0, 20}));
    car.GetObject().Add<Decal>(Chequer(16), Vec3(1), &car.GetObject());
    Wall({2, 0, 4}, 1, {.color = Colors::BLACK, .emission = GREEN, .emissionStrength = 3});
    Material& paint = *car.material;
    Keywords::Global().Set(Keywords::SCRATCHES, false);

    // Settings and paint are put back after each entry; the camera, the global keywords, the
    // highlight, the snow and the lamp are not. So the entries for vignette, aberration and bloom
    // must stand before the one that switches post-processing off.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"quality", [&] { settings.SetQualityLevel(GraphicsSettings::LOW_QUALITY); }},
        {"texture size", [&] { settings.mipLimit = 3; }},
        {"multisampling", [&] { settings.multisampling = 4; }},
        {"render scale", [&] { settings.renderScale = 0.55f; }},
        {"decals", [&] { settings.decals = true; }},
        {"detail", [&] { settings.detailBias = 0.25f; }},
        {"vignette", [&] { settings.effects.vignette.active = true; }},
        {"aberration",
         [&] {
             settings.effects.chromaticAberration = {true, 1};
         }},
        {"bloom", [&] { settings.effects.bloom.active = true; }},
        {"tone mapping", [&] { camera.postProcessing = false; }},
        {"matte", [&] { paint.coatSmoothness = 0; }},
        {"metallic", [&] { paint.metallic = 1; }},
        {"scratches", [&] { Keywords::Global().Set(Keywords::SCRATCHES, true); }},
        {"snow", [&] { wall.material->keywords.Set(Keywords::SNOW, true); }},
        {"ghost", [&] { paint.keywords.Set(Keywords::RESPAWNED, true); }},
        {"highlight", [&] { car.highlighted = true; }},
        {"lamp", [&] { camera.GetObject().Add<PointLight>(GREEN, 1.0f, 20.0f); }},
    };
    const GraphicsSettings defaults = settings;
    const Material gloss = paint;
    for (const auto& [name, change] : changes) {
        const Image before = Frame();
        // Two frames with nothing changed must be equal, or a difference after the change would
        // prove nothing.
        ASSERT_EQ(ChangedPixels(before, Frame()), 0);
        change();
        EXPECT_GT(ChangedPixels(before, Frame()), 20) << name;
        settings = defaults;
        paint = gloss;
    }
}

TEST_F(PictureTest, APreparedSceneMakesNoProgramAsItsThingsChangeAndShowsNothingOfIt) {
    Object::Create("Sun").Add<Environment>(Atmosphere{.sky = {.sunDirection = {-0.5f, 0.5f, -1}}});
    MeshRenderer& car = Wall({-1, 0, 4}, 2, {.shading = Shading::Paint, .color = RED});
    Wall({1, 0, 4}, 1, {.color = BLUE, .emission = GREEN, .emissionStrength = 3});
    Object& lamp = Object::Create("Lamp");
    lamp.SetPosition({0, 0, 100});
    lamp.Add<PointLight>(GREEN, 1.0f, 5.0f);
    auto& boost = Object::Create("Boost").Add<EffectVolume>(
        ScreenEffects{.vignette = {true, 0.6f}, .bloom = {true, 0.8f}});
    // At weight 0 the volume adds nothing yet; the programs for its effects have to be made by the
    // preparation all the same.
    boost.weight = 0;
    const Image plain = Frame();

    Renderer::PrepareScene();
    EXPECT_EQ(ChangedPixels(plain, Frame()), 0);
    const int made = Renderer::ProgramsMade();
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"ghost", [&] { car.material->keywords.Set(Keywords::RESPAWNED, true); }},
        {"highlight", [&] { car.highlighted = true; }},
        {"lamp",
         [&] {
             lamp.SetPosition({0, 0, 3});
         }},
        {"effects", [&] { boost.weight = 1; }},
    };
    // The changes pile up, and each is drawn so that a program it lacks would be made and counted.
    for (const auto& [name, change] : changes) {
        change();
        Frame();
        EXPECT_EQ(Renderer::ProgramsMade(), made) << name;
    }
}

TEST_F(PictureTest, MotionBlurSparesWhatIsFlagged) {
    camera.background = Colors::BLACK;
    GraphicsSettings::Current().effects.motionBlur = {true, 1};
    MeshRenderer& car = Wall({0, 0, 4}, 2, {.shading = Shading::Unlit, .texture = Chequer(32)});
    // Takes one picture just after the camera moved and one from the same place at rest, so
    // whatever differs is blur.
    const auto smearedPixels = [&] {
        RunFrames();
        camera.GetObject().SetPosition(camera.GetObject().Position() + Vec3(0.2f, 0, 0));
        RunFrames();
        const Image moving = Frame();
        RunFrames();
        return ChangedPixels(moving, Frame());
    };

    EXPECT_GT(smearedPixels(), 200);
    car.motionBlur = false;
    EXPECT_EQ(smearedPixels(), 0);
}

TEST_F(PictureTest, SmokeShowsInItsColourAndThenIsGone) {
    camera.background = Colors::BLACK;
    auto& smoke = Object::Create("Tyre").Add<ParticleEmitter>(ParticleEmitter::Setup{
        .color = RED, .rate = 50, .speed = {0, 0}, .startSize = 1, .endSize = 1});
    smoke.GetObject().SetPosition({0, 0, 6});
    RunFor(0.3);
    EXPECT_GT(Seen({0, 0, 6}).r, Seen({0, 0, 6}).g + 0.4f);

    smoke.emitting = false;
    RunFor(1.3);
    EXPECT_EQ(Seen({0, 0, 6}).r, 0);
}

TEST_F(PictureTest, AProbeMirrorsTheStaticThingsBehindTheCameraTheRightWayRound) {
    Wall({0, 0, 2}, 4, {.metallic = 1, .smoothness = 1});
    std::vector<MeshRenderer*> room;
    for (const auto& [place, color] : {std::pair{Vec3(4, 4, -8), RED}, {Vec3(-4, -4, -8), GREEN}}) {
        room.push_back(&Wall(place, 8, Flat(color)));
        // The probe sees these walls from behind, as they face away from it.
        room.back()->material->cull = Cull::None;
    }
    CombineStatic(Object::Create("Room"), room);
    // Stands between the probe and the room and is left out of the static batch; without
    // staticOnly it would cover both colours.
    Wall({0, 0, -3}, 20, {.shading = Shading::Unlit, .color = BLUE, .cull = Cull::None});
    auto& probe = Object::Create("Probe").Add<ReflectionProbe>(Vec3(10));
    probe.staticOnly = true;
    probe.facesPerFrame = 1;
    probe.Render();
    RunFrames(ReflectionProbe::FACES);

    // Red stands at +x and must show at +x, as in a real mirror; a flipped picture would have it
    // elsewhere.
    const Color upperRight = Seen({0.8f, 0.8f, 2}), lowerLeft = Seen({-0.8f, -0.8f, 2});
    EXPECT_GT(upperRight.r, std::max(upperRight.g, upperRight.b) + 0.3f);
    EXPECT_GT(lowerLeft.g, std::max(lowerLeft.r, lowerLeft.b) + 0.3f);
}

TEST_F(PictureTest, ABatchDrawsCopiesInOneCallAndFollowsItsMembers) {
    camera.background = Colors::BLACK;
    std::vector<MeshRenderer*> row{&Wall({-3, 0, 6}, 1, Flat(RED))};
    // The last copy is far outside the picture, so four of the five are drawn at first.
    for (const float x : {-1.0f, 1.0f, 3.0f, 500.0f}) {
        row.push_back(
            &Object::Create("Copy").Add<MeshRenderer>(row[0]->GetMesh(), row[0]->material));
        row.back()->GetObject().SetPosition({x, 0, 6});
    }
    // A shadow pass would add its own draw calls to the count.
    GraphicsSettings::Current().shadowMapSize = 0;
    Object& root = Object::Create("StaticRoot");
    CombineStatic(root, row);
    const auto quadsDrawn = [&] {
        RunFrames();
        Frame();
        EXPECT_EQ(Renderer::Counters().drawCalls, 1);
        return Renderer::Counters().triangles / 2;
    };

    EXPECT_EQ(quadsDrawn(), 4);
    row[4]->GetObject().SetPosition({0, 2, 6});
    EXPECT_EQ(quadsDrawn(), 5);
    row[1]->GetObject().Destroy();
    row[2]->SetEnabled(false);
    EXPECT_EQ(quadsDrawn(), 3);
    root.Destroy();
    // The members outlive the root and are still drawn in one call.
    EXPECT_EQ(quadsDrawn(), 3);
}

TEST_F(PictureTest, AFarMeshIsSimplifiedUnlessItsColoursWouldSuffer) {
    camera.background = Colors::BLACK;
    MeshRenderer& sheet = Wall({0, 0, 30}, 1, Flat(RED));
    const auto trianglesDrawn = [&](Vec4 middleColor) {
        constexpr uint32_t SIDE = 21;
        MeshData grid;
        for (uint32_t i = 0; i < SIDE * SIDE; ++i)
            grid.AddVertex({Vec3(i % SIDE, i / SIDE, 0)});
        // Skips the last column, whose quads would wrap round to the next row. That leaves 20 × 20
        // quads, or 800 triangles.
        for (uint32_t i = 0; i < SIDE * (SIDE - 1); ++i)
            if (i % SIDE != SIDE - 1)
                grid.AddQuad(i, i + SIDE, i + SIDE + 1, i + 1);
        // Index 441 / 2 = 220 is row 10, column 10, the centre of the grid and well away from the
        // point looked at below.
        grid.vertices[SIDE * SIDE / 2].color = middleColor;
        sheet.SetMesh(MakeMesh(grid));
        EXPECT_GT(Seen({2, 15, 30}).r, 0.8f);
        return Renderer::Counters().triangles;
    };
    // Keeps the shadow pass out of the triangle count.
    sheet.castsShadow = false;

    EXPECT_LT(trianglesDrawn(Vec4(1)), 20);
    EXPECT_EQ(trianglesDrawn(Vec4(0)), 800);
}

TEST_F(PictureTest, APhotographIsUprightAndKeepsAClearBackground) {
    Wall({0, 1, 4}, 1, Flat(RED)).GetObject().SetLayer(Layer::MapPreview);
    Wall({0, -1, 4}, 1, Flat(GREEN));
    Camera& lens = Object::Create("Lens").Add<Camera>();
    // Switched off, the lens takes no part in the normal frames but can still take the photograph.
    lens.SetEnabled(false);
    lens.layers = Layer::MapPreview;
    lens.background = Colors::CLEAR;
    lens.postProcessing = false;

    const Image photo = Renderer::Photograph(lens, {64, 64}).value();
    // Rows count from the top: 18 lies above the middle, and 46 as far below it, where the green
    // wall is not on the lens's layers.
    EXPECT_EQ(photo.At(32, 18), RED);
    EXPECT_EQ(photo.At(32, 46), Colors::CLEAR);
}

TEST_F(PictureTest, TheTextureBudgetEvictsWhatIsOutOfViewAndBringsItBack) {
    MeshRenderer& poster = Wall({0, 0, 4}, 2, {.texture = Chequer(512)});
    const Image first = Frame();
    const size_t withPoster = Gl::TextureBytes();
    poster.SetEnabled(false);
    Frame();
    EXPECT_EQ(Gl::TextureBytes(), withPoster);

    GraphicsSettings::Current().textureBudgetMb = 1;
    Frame();
    // At four bytes a texel, 512 × 512 come to 1,048,576 bytes, so a drop of over a million means
    // the poster has gone.
    EXPECT_LT(Gl::TextureBytes(), withPoster - 1'000'000);
    poster.SetEnabled(true);
    EXPECT_EQ(ChangedPixels(first, Frame()), 0);
}

TEST_F(PictureTest, AMissingShaderIsNamed) {
    try {
        const Gl::Program program("absent.glsl");
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("absent.glsl' is missing"), std::string::npos);
    }
}

} // namespace
