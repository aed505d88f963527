/*
 * Drives the physics through its public calls and a frame loop, then checks where bodies end up,
 * what rays and boxes meet and which events listeners hear. A test lays static slabs, adds crates,
 * runs some frames and compares the result with values worked out by hand. Recorder sits on an
 * object and keeps the trigger and collision calls for reading after the run. A frame lasts 0.02
 * s, which the expected distances rely on.
 */
#include "Engine/Physics/Contacts.h"
#include "Engine/Physics/Rigidbody.h"
#include "Support/EngineTest.h"
#include "Support/Near.h"
#include "Support/Slabs.h"

namespace {

struct Recorder : Component, TriggerListener, CollisionListener {
    void OnTriggerEntered(Collider& other) override { entered.push_back(&other); }
    void OnCollisionBegan(const Collision& collision) override {
        // Copies the values, so they can be read once the callback is over; the collision must
        // have at least one contact.
        impacts.push_back({collision.relativeVelocity, collision.contacts[0]});
    }
    void OnCollisionHeld(const Collision&) override { ++heldSteps; }

    std::vector<Collider*> entered;
    std::vector<std::pair<Vec3, Contact>> impacts;
    int heldSteps = 0;
};

// A one-metre cube whose collider sits on a child.
Rigidbody& Crate(Vec3 position, const Rigidbody::Setup& setup = {}, Layer layer = Layer::Default) {
    Object& object = Object::Create("Crate");
    object.SetPosition(position);
    object.SetLayer(layer);
    object.AddChild("Shape").Add<BoxCollider>();
    return object.Add<Rigidbody>(setup);
}

using PhysicsTest = EngineTest;

TEST_F(PhysicsTest, RaysHitEveryKindOfColliderWhereItsObjectNowIs) {
    // Each shape has its top at the object's origin: the unit box is centred 0.5 lower, the sphere
    // of radius 1 one lower. So one set of numbers fits them all, whatever the scale.
    const std::function<Collider&(Object&)> kinds[] = {
        [](Object& o) -> Collider& { return o.Add<BoxCollider>(Vec3(1), Vec3(0, -0.5f, 0)); },
        [](Object& o) -> Collider& { return o.Add<BoxCollider>(Vec3(400, 0, 400)); },
        [](Object& o) -> Collider& { return o.Add<SphereCollider>(1, Vec3(0, -1, 0)); },
        [](Object& o) -> Collider& { return o.Add<ConvexCollider>(FlatSlab(2, 2)); },
        [](Object& o) -> Collider& { return o.Add<MeshCollider>(FlatSlab(2, 2)); },
    };
    for (const auto& add : kinds) {
        SCOPED_TRACE(&add - kinds);
        Object& object = Object::Create("Target");
        const Collider& collider = add(object);
        RunFrames();
        object.SetLocalPose({{20, 3, 0}, AngleAxis(30, Axis::UP)});
        object.SetLocalScale({-2, 2, 2});

        const Ray down{{20, 10, 0}, -Axis::UP};
        const auto hit = Physics::Raycast(down);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider, &collider);
        EXPECT_TRUE(Near(hit->point, {20, 3, 0}, 0.01f));
        EXPECT_TRUE(Near(hit->smoothNormal, Axis::UP));
        // From y = 10 down to the top at y = 3 is 7 m, so 6.9 falls just short.
        EXPECT_FALSE(Physics::Raycast(down, 6.9f));
        EXPECT_FALSE(Physics::Raycast(down, 100, Layer::Gizmo));
        // This box spans y from 2.9 to 3.9 and dips below the top at 3; the next one starts at
        // 3.2.
        EXPECT_EQ(Physics::OverlapBox(Bounds::Around({20, 3.4f, 0}, Vec3(1))).size(), 1u);
        EXPECT_TRUE(Physics::OverlapBox(Bounds::Around({20, 3.7f, 0}, Vec3(1))).empty());
        // Also clears the spot: the next shape goes to the same place, where the overlap must
        // count one.
        object.SetActive(false);
        EXPECT_FALSE(Physics::Raycast(down));
    }
}

TEST_F(PhysicsTest, ReportsAnImpactOnceAndThenThatItHolds) {
    auto& ground = Lay(FlatSlab(20, 20)).GetObject().Add<Recorder>();
    Rigidbody& crate = Crate({3, 5.5f, 1});
    auto& heard = crate.GetObject().Add<Recorder>();
    RunFor(3);

    EXPECT_TRUE(Near(crate.GetObject().Position(), {3, 0.5f, 1}, 0.3f));
    ASSERT_FALSE(heard.impacts.empty());
    // A fall of 5 m ends at sqrt(2 × 9.81 × 5) = 9.9 m/s. It is positive because the velocity is
    // the other side's, relative to the listener.
    EXPECT_TRUE(Near(heard.impacts[0].first, {0, 9.9f, 0}, 0.2f));
    EXPECT_TRUE(Near(heard.impacts[0].second.normal, Axis::UP));
    EXPECT_TRUE(Near(ground.impacts.at(0).second.normal, -Axis::UP));
    EXPECT_EQ(heard.impacts.size(), 1u);
    EXPECT_GT(heard.heldSteps, 80);
}

TEST_F(PhysicsTest, AThinTriggerHearsAFastBodyOncePerEntry) {
    Object& gate = Object::Create("Gate");
    gate.Add<BoxCollider>(Vec3(10, 50, 0.1f)).SetTrigger();
    auto& heard = gate.Add<Recorder>();
    Rigidbody& crate = Crate({0, 0, -5});
    // That is 2 m a step: the crate goes from z = -1 to z = 1 and does not overlap the 0.1 m gate
    // at the end of either step.
    crate.SetVelocity({0, 0, 100});
    RunFrames(6);
    ASSERT_EQ(heard.entered.size(), 1u);
    EXPECT_EQ(heard.entered[0]->Body(), &crate);
    EXPECT_FLOAT_EQ(crate.Velocity().z, 100);

    crate.SetKinematic(true);
    crate.Teleport({});
    RunFrames(10);
    EXPECT_EQ(heard.entered.size(), 2u);
}

TEST_F(PhysicsTest, AKinematicBodyCarriesAndPushes) {
    Object& deck = Object::Create("Deck");
    deck.Add<MeshCollider>(FlatSlab(4, 4));
    auto& platform = deck.Add<Rigidbody>(Rigidbody::Setup{.kinematic = true});
    Lay(FlatSlab(8, 40), {{20, 0, 0}});
    Rigidbody &rider = Crate({0, 0.5f, 0}), &pushed = Crate({20, 0.5f, 2});
    Rigidbody& ram = Crate({20, 0.5f, 0}, {.kinematic = true});
    for (float travel = 0; travel < 5; travel += 0.02f) {
        platform.MoveTo({0, travel, travel});
        ram.MoveTo({20, 0.5f, travel});
        RunFrames();
    }
    EXPECT_TRUE(Near(rider.Position(), {0, 5.5f, 5}, 0.3f));
    // The ram ends at z = 5, and two half crates put the pushed one 1 m ahead.
    EXPECT_TRUE(Near(pushed.Position(), {20, 0.5f, 6}, 0.3f));
    EXPECT_TRUE(Near(platform.Velocity(), {0, 1, 1}));
}

TEST_F(PhysicsTest, ABodyFallsThroughTheLayersItExcludesAndKeepsItsConstraints) {
    Lay(FlatSlab(20, 20));
    Crate({0, 0.5f, 0}, {}, Layer::HullOnly);
    Rigidbody& ghost = Crate({0, 1.6f, 0}, {}, Layer::CarBody);
    ghost.SetConstraints(Freeze::PositionX | Freeze::PositionZ);
    ghost.SetVelocity({5, 0, 5});
    RunFor(1);
    EXPECT_TRUE(Near(ghost.Position(), {0, 1.5f, 0}, 0.05f));
    // The ghost already rests on the lower crate, so the change must undo a standing contact.
    ghost.SetExcludedLayers(Layer::HullOnly);
    RunFor(1);
    EXPECT_TRUE(Near(ghost.Position(), {0, 0.5f, 0}, 0.05f));
}

TEST_F(PhysicsTest, BodiesMeetByThoseOfTheirCollidersWhoseLayersMeet) {
    Object& stand = Object::Create("Stand");
    // The roof's underside is at 1.5 and the shelf's top at 0.5; a crate resting at y = 1 has
    // passed the one and met the other.
    stand.AddChild("Roof").Add<BoxCollider>(Vec3(4, 1, 4), Vec3(0, 2, 0));
    Object& shelf = stand.AddChild("Shelf");
    shelf.SetLayer(Layer::CarFullCollider);
    shelf.Add<BoxCollider>(Vec3(4, 1, 4));
    stand.Add<Rigidbody>(Rigidbody::Setup{.kinematic = true});
    Rigidbody& crate = Crate({0, 5, 0}, {}, Layer::CarFullCollider);
    RunFor(2);
    EXPECT_TRUE(Near(crate.Position(), {0, 1, 0}, 0.05f));
    shelf.SetActive(false);
    RunFor(0.5);
    EXPECT_LT(crate.Position().y, 0);
}

TEST_F(PhysicsTest, ABoxSlidesOverInnerEdgesAndSeamsWithoutCatching) {
    const MeshPtr slab = FlatSlab(8, 4);
    // Thirty slabs of 4 m lie end to end from z = -2 to 118, enough for the 90 m slide. Without
    // friction, a loss of speed can only come from catching on an edge.
    for (int i = 0; i < 30; ++i)
        Lay(slab, {{0, 0, 4.0f * float(i)}}).material.friction = 0;
    Rigidbody& crate = Crate({0.3f, 0.5f, 0});
    RunFor(0.5);
    crate.SetVelocity({0, 0, 30});
    RunFor(3);
    EXPECT_TRUE(Near(crate.Velocity(), {0, 0, 30}, 0.3f));
    EXPECT_NEAR(crate.Position().y, 0.5f, 0.03f);
}

// Every corner of the crate hangs beside the beam, so it rests on the points of the two that are
// nearest, whichever way the beam is turned under it.
TEST_F(PhysicsTest, ACrateRestsOnABeamNarrowerThanItself) {
    const MeshPtr beam = FlatSlab(0.3f, 12);
    std::vector<Rigidbody*> crates;
    for (const float yaw : {0.0f, 35.0f, 90.0f})
        for (const float offset : {0.0f, 0.1f}) {
            const Vec3 at(10 * float(crates.size()), 0, 0);
            Lay(beam, {at, FromEuler({0, yaw, 0})});
            crates.push_back(&Crate(at + Vec3(offset, 0.7f, 0)));
        }
    RunFor(1.5);
    for (const Rigidbody* crate : crates)
        EXPECT_NEAR(crate->GetObject().Position().y, 0.5f, 0.05f)
            << "at x " << crate->GetObject().Position().x;
}

TEST_F(PhysicsTest, AnInterpolatedObjectGlidesBetweenStepsButNotAcrossATeleport) {
    Rigidbody& crate = Crate({}, {.interpolated = true});
    crate.SetVelocity({50, 0, 0});
    RunFrames(2);
    loop.Tick(FRAME_SECONDS / 2);
    EXPECT_NEAR(crate.Position().x, 2, 1e-3f);
    // The object trails the body by up to one step: half a step after x = 2 it is shown midway
    // between 1 and 2.
    EXPECT_NEAR(crate.GetObject().Position().x, 1.5f, 1e-3f);

    crate.GetObject().SetPosition({100, 0, 0});
    // Only 0.75 of a step has now passed since the last one, so no step runs and both positions
    // must be exact.
    loop.Tick(FRAME_SECONDS / 4);
    EXPECT_EQ(crate.GetObject().Position().x, 100);
    EXPECT_EQ(crate.Position().x, 100);
}

} // namespace
