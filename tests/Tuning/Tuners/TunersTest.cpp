/*
 * Applies tuners to a car from TunedCar and checks what ends up in its materials, child objects,
 * wheels and JSON. The fixture builds the car and runs two frames, so the default parts have
 * loaded before a test body starts. Tests that look at a part straight after applying it pass
 * false as the second argument; where loading is spread over frames, they run frames first.
 * Children are counted without those already marked for destruction, so a removal shows at once.
 */
#include "Support/EngineTest.h"
#include "Support/LogCapture.h"
#include "Support/Near.h"
#include "Tuning/TunedCar.h"

using namespace TunedCar;

namespace {

// The distance covers all channels together, which lets the rounding of HSV conversion and colour
// scaling pass.
testing::AssertionResult SameColor(Color actual, Color expected) {
    if (glm::distance(actual.ToVec4(), expected.ToVec4()) < 0.01f)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << ToString(actual.ToVec4()) << " alpha " << actual.a;
}

class TunersTest : public EngineTest {
protected:
    // The members are built before this body runs, so the car already exists and these frames
    // finish its pending loads.
    TunersTest() { RunFrames(2); }

    static Object& NewCar() {
        Register();
        return *Assets::Instantiate(KEY);
    }

    // The parent must exist, as the result of FindChild is used unchecked.
    size_t CountChildren(std::string_view parent) const {
        return size_t(
            std::ranges::count(car.FindChild(parent)->Children(), false, &Object::IsDoomed));
    }

    // Declared before the car, and so built first, to catch what is logged while the car is made.
    LogCapture log;
    Object& car = NewCar();
};

TEST_F(TunersTest, ThePaintTypeDecidesTheSecondColourAndTheFinish) {
    // Plain repeats the first colour and ignores the blue, while chameleon takes it. Shift moves
    // the hue on by 0.2 and wraps round: 0.9 becomes 1.1, which is 0.1. Types outside the list go
    // to the nearest end, so -4 acts as 0 and 99 as 2.
    const struct {
        Color first;
        int type;
        Color second;
        float metallic;
    } cases[] = {{RED, PLAIN, RED, 0.1f},
                 {RED, CHAMELEON, BLUE, 0.2f},
                 {RED, SHIFT, Color::FromHsv({0.2f, 1, 1}), 0.3f},
                 {Color::FromHsv({0.9f, 1, 1}), SHIFT, Color::FromHsv({0.1f, 1, 1}), 0.3f},
                 {RED, -4, RED, 0.1f},
                 {RED, 99, Color::FromHsv({0.2f, 1, 1}), 0.3f}};
    for (const auto& row : cases) {
        car.Require<PaintTuner>().Apply(row.first, BLUE, row.type);
        const Material& paint = MaterialOf(car, "Body");
        EXPECT_TRUE(SameColor(paint.color, row.first));
        EXPECT_TRUE(SameColor(*paint.color2, row.second)) << row.type;
        EXPECT_EQ(paint.metallic, row.metallic);
    }
}

TEST_F(TunersTest, LaterPartsShareTheCarsPaintAndOtherCarsDoNot) {
    const Object& other = *Assets::Instantiate(KEY);
    car.Require<PaintTuner>().Apply(BLUE, PLAIN);
    car.Require<PartTuner>().Apply(1, false);
    // The addresses are compared, not the colours: a wing fitted after painting must use the very
    // material of the body, or a later repaint would miss it.
    EXPECT_EQ(&MaterialOf(car, "Wing1"), &MaterialOf(car, "Body"));
    EXPECT_EQ(MaterialOf(car, "Body").color, BLUE);
    EXPECT_EQ(MaterialOf(other, "Body").color, RED);

    car.Require<WheelPaintTuner>().Apply(BLUE, 0.3f, 0.4f, 0.5f, 0);
    car.Require<WheelsTuner>().Apply(1, false);
    const Material& rim = MaterialOf(car, "Wheel1");
    // The 0.5 passed above shows in the second colour: full blue comes out as 0.5, and so does the
    // alpha.
    EXPECT_EQ(rim.color2, (Color{0, 0, 0.5f, 0.5f}));
    EXPECT_EQ(rim.smoothness, 0.3f);
    EXPECT_EQ(rim.metallic, 0.4f);
}

TEST_F(TunersTest, InnerGlassIsTintedLess) {
    car.Require<GlassTuner>().Apply(1);
    EXPECT_EQ(MaterialOf(car, "Outside").color, Colors::BLACK);
    // The same full tint that makes the outer glass opaque stops at an alpha of 0.65 inside.
    EXPECT_EQ(MaterialOf(car, "Inside").color, Colors::BLACK.WithAlpha(0.65f));
}

TEST_F(TunersTest, TheSmokeDemoAppearsOnceAndInTheChosenColour) {
    auto& smoke = car.Require<SmokePaintTuner>();
    smoke.SetDemo(true);
    smoke.SetDemo(true);
    ASSERT_EQ(CountChildren("Tyre smoke"), 1u);
    const ParticleEmitter& demo = car.FindChild("Demo")->Require<ParticleEmitter>();
    // A full channel shows as 0.9 and, as the red below proves, an empty one as 0.09. The alpha
    // stays at 0.35.
    EXPECT_TRUE(SameColor(demo.setup.color, {0.9f, 0.9f, 0.9f, 0.35f}));
    smoke.Apply(RED);
    // The emitter found earlier is read again, so the running demo must be recoloured in place and
    // not replaced.
    EXPECT_TRUE(SameColor(demo.setup.color, {0.9f, 0.09f, 0.09f, 0.35f}));
    smoke.SetDemo(false);
    EXPECT_EQ(CountChildren("Tyre smoke"), 0u);
}

TEST_F(TunersTest, APartIsReloadedOnlyWhenItChanges) {
    auto& part = car.Require<PartTuner>();
    // The reference turns false once its object is destroyed, so it reveals a reload even if a new
    // "Wing0" has taken the place of the old one.
    const Ref<Object> first = car.FindChild("Wing0");
    part.ResetAndApply();
    part.LoadJson(R"({"i":0})");
    RunFrames(2);
    EXPECT_TRUE(first);

    // A load that is overtaken leaves nothing behind.
    part.LoadJson(R"({"i":1})");
    // Only indices 0 and 1 exist, so 2 falls back to 0. It arrives while "Wing1" is still loading,
    // and that load must be dropped.
    part.LoadJson(R"({"i":2})");
    RunFrames(2);
    EXPECT_EQ(log.Count("Tried to load part with index out of bounds, changing index to 0"), 1);
    EXPECT_EQ(part.ToJson(), R"({"i":0})");
    EXPECT_TRUE(car.FindChild("Wing0"));
    EXPECT_FALSE(car.FindChild("Wing1"));
}

TEST_F(TunersTest, ACarHiddenWhileAPartLoadsGetsItWhenShown) {
    // With true the part loads over the coming frames, which leaves time to hide the car before it
    // arrives.
    car.Require<PartTuner>().Apply(1, true);
    car.SetActive(false);
    RunFrames(2);
    car.SetActive(true);
    RunFrames(2);
    EXPECT_TRUE(car.FindChild("Wing1"));
}

TEST_F(TunersTest, AStickerListReplacesTheEarlierDecals) {
    auto& stickers = car.Require<StickersTuner>();
    stickers.Apply({{.pos = {1, 2, 3}, .rot = {0, 90, 0}}, {}});
    // Loading the tuner's own JSON again must leave two decals, not four.
    stickers.LoadJson(stickers.ToJson());
    EXPECT_EQ(CountChildren("Decals Parent"), 2u);
    RunFrames();
    EXPECT_TRUE(Near(car.FindChild("Decal")->LocalPosition(), {1, 2, 3}));
    // A yaw of 90 degrees turns forward into right.
    EXPECT_TRUE(Near(car.FindChild("Decal")->Forward(), Axis::RIGHT));
    stickers.ResetAndApply();
    EXPECT_EQ(CountChildren("Decals Parent"), 0u);
}

TEST_F(TunersTest, WheelGeometryAndSuspensionAreClampedAndShown) {
    auto& tuner = car.Require<WheelbaseTuner>();
    // Fields left out keep their neutral values, such as a front offset of 0 and a width of 1.
    // Those out of range are pulled in: a camber of 15 becomes 10, an offset of -1 becomes -0.1,
    // and a distance of 0.5 becomes 0.35.
    tuner.LoadJson(
        R"({"fCamb":15,"rCamb":-3,"fDist":0.5,"fDam":50000,"rSpr":30000,"rOfs":-1,"rScX":1.1,)"
        R"("fRad":1.1})");
    const Wheel& front = *tuner.Controller().Wheels()[VehicleController::FRONT_LEFT];
    const Wheel& rear = *tuner.Controller().Wheels()[VehicleController::REAR_RIGHT];
    EXPECT_EQ(Vec4(front.camber, front.offset, front.widthScale, front.radiusScale),
              Vec4(10, 0, 1, 1.1f));
    EXPECT_EQ(Vec4(rear.camber, rear.offset, rear.widthScale, rear.radiusScale),
              Vec4(-3, -0.1f, 1.1f, 1));
    // The holder keeps the damper of 50000 as given, whereas the wheel below gets no more than
    // MAX_DAMPER.
    EXPECT_EQ(Vec3(tuner.holder.fCamb, tuner.holder.fDist, tuner.holder.fDam),
              Vec3(10, 0.35f, 50'000));
    // The suspension as the set-up screen would set it.
    EXPECT_EQ(Vec3(front.suspension.distance, front.suspension.damper, rear.suspension.spring),
              Vec3(0.35f, VehicleUpgradeCustomizerManager::MAX_DAMPER, 30'000));
}

// Without a record, the car drives as it was built.
TEST_F(TunersTest, AFreshStanceKeepsTheCarsOwnSuspension) {
    auto& tuner = car.Require<WheelbaseTuner>();
    // Taken as a copy, so it still holds the figures from before the reset.
    const Wheel::Suspension built = tuner.Controller().Wheels()[0]->suspension;
    tuner.ResetAndApply();
    const Wheel::Suspension now = tuner.Controller().Wheels()[0]->suspension;
    EXPECT_EQ(Vec3(now.distance, now.damper, now.spring),
              Vec3(built.distance, built.damper, built.spring));
}

} // namespace
