#include "Race/Damage/VehicleDamage.h"

#include "Support/DrivingTest.h"

#include <thread>

namespace {

using namespace CarDamage;

// A painted sheet across the car's nose.
MeshPtr Nose() {
    MeshData mesh;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x) {
            const uint32_t at = mesh.AddVertex(
                {{0.1f * float(x - 10), 0.1f * float(y), 2.05f}, Axis::FORWARD, {}, Vec4(0)});
            if (x > 0 && y > 0)
                mesh.AddQuad(at, at - 1, at - 21, at - 20);
        }
    return MakeMesh(std::move(mesh));
}

class VehicleDamageTest : public DrivingTest {
protected:
    VehicleDamageTest() {
        LayField();
        Lay(FlatSlab(20, 20), {{0, 0, 2.5f}, AngleAxis(-90, Axis::RIGHT)});
        paint.GetObject().Add<DamageMesh>();
        while (!damage.IsInitialized()) {
            std::this_thread::yield();
            RunFrames();
        }
        RunFor(0.1);
    }

    // Into the wall, rolling freely. A blow from code that reaches nothing waits for the workers.
    void Crash(float speed) {
        car.Body().Teleport({});
        car.inputOverride = {.throttle = 1, .clutch = 1};
        car.Body().SetVelocity({0, 0, speed});
        RunFor(0.3);
        damage.ApplyDamage(Vec3(0, 1000, 0), Axis::UP);
    }

    float DeepestDent() const {
        float deepest = 0;
        for (size_t i = 0; i < original->Data().vertices.size(); ++i)
            deepest = std::max(deepest, glm::distance(paint.GetMesh()->Data().vertices[i].position,
                                                      original->Data().vertices[i].position));
        return deepest;
    }

    // The sheet is flat, so every normal that the dents left as modelled still points forward.
    static float MostTiltedNormal(const Mesh& mesh) {
        float tilt = 0;
        for (const Vertex& vertex : mesh.Data().vertices)
            tilt = std::max(tilt, 1 - glm::dot(vertex.normal, Axis::FORWARD));
        return tilt;
    }

    static float DeepestScratch(const Mesh& mesh) {
        float deepest = 0;
        for (const Vertex& vertex : mesh.Data().vertices)
            deepest = std::max(deepest, vertex.color.r);
        return deepest;
    }

    const MeshPtr original = Nose();
    VehicleController& car = AddCar();
    VehicleDamage& damage = car.GetObject().Add<VehicleDamage>();
    MeshRenderer& paint = car.GetObject().AddChild("Paint").Add<MeshRenderer>(
        original, MakeMaterial({.shading = Shading::Paint}));
};

TEST_F(VehicleDamageTest, ACrashDentsThisCarAloneAndNeverBeyondTheLimit) {
    Crash(4.9f);
    EXPECT_EQ(DeepestDent(), 0);
    Crash(20);
    EXPECT_GT(DeepestDent(), 0.1f);
    EXPECT_LT(paint.GetMesh()->LocalBounds().min.z, 1.95f);
    EXPECT_GT(DeepestScratch(*paint.GetMesh()), 0.3f);
    EXPECT_LE(DeepestScratch(*paint.GetMesh()), 0.7f);
    EXPECT_GT(MostTiltedNormal(*paint.GetMesh()), 0.01f) << "the dent is not shaded";
    for (int i = 0; i < 5; ++i)
        Crash(40);
    EXPECT_LE(DeepestDent(), 0.3001f);
    EXPECT_EQ(DeepestScratch(*original), 0);

    damage.Repair();
    EXPECT_EQ(DeepestDent(), 0);
    EXPECT_EQ(DeepestScratch(*paint.GetMesh()), 0);
    EXPECT_EQ(MostTiltedNormal(*paint.GetMesh()), 0);
}

TEST_F(VehicleDamageTest, EachSwitchStopsNewDents) {
    for (bool* enabled : {&VehicleDamage::DamageEnabled, &damage.damageEnabledLocal}) {
        *enabled = false;
        Crash(20);
        *enabled = true;
    }
    damage.settings.strength = 1;
    Crash(20);
    EXPECT_EQ(DeepestDent(), 0);
}

TEST_F(VehicleDamageTest, ARepairOrTheCarsEndMayComeWhileAPassIsInFlight) {
    const Contact contact{{0, 0.6f, 2.05f}, -Axis::FORWARD};
    Collider& hull = *car.GetObject().GetInChildren<Collider>();
    const Collision blow{hull, hull, nullptr, {0, 0, -30}, {&contact, 1}};
    CollisionListener& listener = damage;
    listener.OnCollisionBegan(blow);
    damage.Repair();
    RunFor(0.1);
    EXPECT_EQ(DeepestDent(), 0);

    listener.OnCollisionBegan(blow);
    const MaterialPtr material = paint.material;
    car.GetObject().Destroy();
    RunFrames();

    // Also while the depths of a mesh this large are still being worked out.
    VehicleController& next = AddCar({{10, 0, 0}});
    next.GetObject().Add<VehicleDamage>();
    MeshData sheet;
    for (int copy = 0; copy < 500; ++copy)
        for (const Vertex& vertex : original->Data().vertices)
            sheet.AddVertex(vertex);
    next.GetObject()
        .AddChild("Paint")
        .Add<MeshRenderer>(MakeMesh(std::move(sheet)), material)
        .GetObject()
        .Add<DamageMesh>();
    RunFrames();
    next.GetObject().Destroy();
    RunFrames();
}

// The room keeps the blows as bytes that any player of the room could have written.
TEST(Blows, TravelWholeAndNothingElse) {
    const std::vector<Blow> blows{{{0.5f, 0.2f, 2}, {0, 0, 1}, {0, 0, -14}, 3.8f, 1},
                                  {{-1, 0.4f, 0}, {-1, 0, 0}, {9, 0, 1}, 2.5f, 0.25f}};
    const Bytes packed = PackBlows(blows);
    EXPECT_EQ(packed.size(), 2 * 11 * 4u);
    EXPECT_EQ(UnpackBlows(packed), blows);

    Bytes cut(packed.begin(), packed.end() - 1);
    EXPECT_EQ(UnpackBlows(cut), std::vector(blows.begin(), blows.begin() + 1));
    Bytes poisoned = packed;
    poisoned[11 * 4 + 3] = 0x7F; // the second blow's x is now infinite or not a number
    poisoned[11 * 4 + 2] = 0x80;
    EXPECT_EQ(UnpackBlows(poisoned).size(), 1u);
    // A share of the blow past the whole, or a limit below nothing, counts as the nearest.
    Bytes strange = PackBlows(std::vector<Blow>{{{}, {}, {}, -5, 7}});
    EXPECT_EQ(UnpackBlows(strange).at(0).limit, 0);
    EXPECT_EQ(UnpackBlows(strange).at(0).massFactor, 1);
}

} // namespace
