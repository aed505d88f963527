/*
 * Checks the life of objects and components: creation from templates, callback order, errors,
 * parenting, scene loads, coroutines and parallel jobs. Several tests have components or routines
 * write into one shared string, which Taken empties as it is read, so a comparison covers what
 * happened since the one before. Work the engine puts off, such as destruction, takes effect when
 * the test runs frames.
 */
#include "Engine/Assets/Assets.h"
#include "Engine/Assets/Scenes.h"
#include "Engine/Jobs/Job.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Scene/Service.h"
#include "Support/EngineTest.h"
#include "Support/LogCapture.h"
#include "Support/Near.h"
#include "Support/Slabs.h"

namespace {

// Writes down its callbacks, and can be made to act in any of them.
class Probe : public Component {
public:
    Probe(std::string& trace, std::string name) : _trace(trace), _name(std::move(name)) {}

    // Keyed by the words passed to Note, such as create or frame.
    std::map<std::string, std::function<void()>> actions;

private:
    void OnCreate() override { Note("create"); }
    void OnEnabled() override { Note("on"); }
    void OnFirstFrame() override { Note("first"); }
    void OnPhysicsStep() override { Note("step"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnDisabled() override { Note("off"); }
    void OnDestroy() override { Note("destroy"); }

    void Note(const std::string& callback) {
        // Written before the action, so a callback that throws still leaves its mark.
        _trace += _name + "." + callback + " ";
        // Plain indexing would insert an empty function, and calling that throws.
        if (actions.contains(callback))
            actions[callback]();
    }

    std::string& _trace;
    std::string _name;
};

struct Trace {
    std::string trace;
    std::string Taken() { return std::exchange(trace, {}); }
};

// Trace comes first, so that it outlives the objects that write to it.
class Scene : protected Trace, public EngineTest {};

TEST_F(Scene, ATemplateWakesWholeAndItsCallbacksRunInOrder) {
    Assets::RegisterTemplate("Pair", [this](Object& root) {
        // The action runs only when the whole template has been built and placed, so it finds the
        // child that is added after it.
        root.Add<Probe>(trace, "a").actions["create"] = [&root] {
            EXPECT_TRUE(Near(root.FindChild("Child")->Position(), {1, 2, 3}));
        };
        root.AddChild("Child").Add<Probe>(trace, "b");
    });
    const Ref<Object> pair = Assets::Instantiate("Pair", Pose{{1, 2, 3}});
    EXPECT_EQ(Taken(), "a.create b.create a.on b.on ");
    RunFrames();
    EXPECT_EQ(Taken(), "a.first b.first a.step b.step a.frame b.frame a.late b.late ");

    pair->SetActive(false);
    RunFrames();
    pair->SetActive(true);
    // Destruction waits for the next frame: the reference still holds here, and the objects then
    // go without any frame callbacks.
    pair->Destroy();
    EXPECT_TRUE(pair);
    RunFrames();
    EXPECT_EQ(Taken(), "a.off b.off a.on b.on a.off a.destroy b.off b.destroy ");
    EXPECT_FALSE(pair);
}

TEST_F(Scene, AFaultyCallbackOrAssetIsLoggedAndTheFrameGoesOn) {
    const LogCapture log;
    Object& object = Object::Create("Object");
    // Using an empty Ref throws; the other probe's frame and both late callbacks must run all the
    // same.
    object.Add<Probe>(trace, "a").actions["frame"] = [] { Ref<Object>()->Destroy(); };
    object.Add<Probe>(trace, "b");
    Assets::RegisterTemplate("Broken", [](Object& root) { root.Require<Probe>(); });
    EXPECT_EQ(Assets::Instantiate("Broken"), nullptr);
    EXPECT_EQ(Assets::Instantiate("Unheard of"), nullptr);
    RunFrames();

    EXPECT_TRUE(trace.ends_with("a.frame b.frame a.late b.late "));
    // One from the frame callback, one from Require finding no Probe and one from the unknown
    // name.
    EXPECT_EQ(log.Errors(), 3);
    EXPECT_EQ(log.Count("'Unheard of'"), 1);
    // The half-built Broken object must not stay behind.
    EXPECT_EQ(Object::Roots().size(), 1u);
}

TEST_F(Scene, ReparentingCanKeepTheWorldPose) {
    Object& parent = Object::Create("Parent");
    parent.SetLocalPose({{10, 0, 0}, FromEuler({0, 90, 0})});
    parent.SetLocalScale(Vec3(2));
    Object& child = parent.AddChild("Child", {{0, 0, 1}});
    // The child's z of 1 is doubled by the scale and turned onto +x, giving 10 + 2.
    EXPECT_TRUE(Near(child.Position(), {12, 0, 0}));

    child.SetParent(nullptr, Keep::WorldPose);
    // Still 2 m further on, so the child keeps the size it had under its parent.
    EXPECT_TRUE(Near(child.PointToWorld({0, 0, 1}), {14, 0, 0}));
    child.SetParent(&parent, Keep::WorldPose);
    EXPECT_TRUE(Near(child.LocalPosition(), {0, 0, 1}));
    EXPECT_THROW(parent.SetParent(&child), std::logic_error);
}

struct MoveCounter : Component {
    void OnMoved() override { ++moves; }
    int moves = 0;
};

// Moves that nobody looks at in between are told once to a renderer, and each time to the rest.
TEST_F(Scene, EveryMoveReachesThoseBelowThatHearEachOne) {
    Object& car = Object::Create("Car");
    Object& shell = car.AddChild("Shell");
    const auto& paint = shell.Add<MeshRenderer>(FlatSlab(2, 2), nullptr);
    auto& early = shell.AddChild("Early").Add<MoveCounter>();
    RunFrames();
    const auto moveTo = [&car](float x) { car.SetLocalPosition({x, 0, 0}); };
    moveTo(1);
    moveTo(2);
    // Added after two of the four moves counted below, so it hears only the last two.
    auto& late = shell.AddChild("Late").Add<MoveCounter>();
    RunFrames();
    moveTo(3);
    moveTo(4);
    EXPECT_EQ(early.moves, 4);
    EXPECT_EQ(late.moves, 2);
    EXPECT_TRUE(Near(paint.WorldBounds().Center(), {4, -0.25f, 0}));
    moveTo(5);
    EXPECT_TRUE(Near(paint.WorldBounds().Center(), {5, -0.25f, 0}));
    EXPECT_TRUE(Near(late.GetObject().Position(), {5, 0, 0}));
}

class Clerk : public PersistentService<Clerk> {};

TEST_F(Scene, ALoadReplacesEverythingButTheFirstCopyOfAService) {
    Scenes::Register("Office", [] {
        Object::Create("Clerk").Add<Clerk>();
        Object::Create("Desk");
    });
    Scenes::Load("Office");
    RunFrames();
    const Ref<Clerk> first = Clerk::Instance;
    const Ref<Object> desk = Object::Roots().back();

    Scenes::Load("Office");
    // The second load makes another Clerk, which gives way to the first, while the desk is
    // replaced: two roots again.
    RunFrames(2);
    EXPECT_FALSE(desk);
    EXPECT_TRUE(first && first == Clerk::Instance);
    EXPECT_EQ(Object::Roots().size(), 2u);
    EXPECT_FALSE(Scenes::Load("Nowhere"));
}

Task<int> Doubled(int value) {
    co_await Wait::PhysicsStep();
    // The exception passes through the waiting Count and ends up in the log.
    if (value < 0)
        throw std::runtime_error("negative");
    co_return 2 * value;
}

Routine Count(std::string* trace, int value) {
    *trace += "begin ";
    co_await Wait::Seconds(1);
    const int doubled = co_await Doubled(value);
    *trace += std::to_string(doubled) + " ";
}

TEST_F(Scene, RoutinesWaitOnGameTimeAndStopWithTheirObject) {
    const LogCapture log;
    Component& kept = Object::Create("Kept").Add<Component>();
    Component& hidden = Object::Create("Hidden").Add<Component>();
    Component& destroyed = Object::Create("Destroyed").Add<Component>();
    kept.Start(Count(&trace, -1));
    const RoutineId counting = kept.Start(Count(&trace, 1));
    hidden.Start(Count(&trace, 2));
    destroyed.Start(Count(&trace, 3));
    EXPECT_EQ(Taken(), "begin begin begin begin ");

    // Being inactive even for a moment ends the routine for good.
    hidden.GetObject().SetActive(false);
    hidden.GetObject().SetActive(true);
    destroyed.GetObject().Destroy();
    // At half speed, 1 s of game time takes 2 s, so the routine still waits at 1.98 and is done by
    // 2.08.
    Time::SetScale(0.5f);
    RunFor(1.98);
    EXPECT_TRUE(kept.IsRunning(counting));
    RunFor(0.1);
    EXPECT_EQ(Taken(), "2 ");
    EXPECT_FALSE(kept.IsRunning(counting));
    EXPECT_EQ(log.Count("negative"), 1);
}

TEST_F(Scene, AnInstanceAskedForLaterIsNotMadeOnceItsOwnerIsGone) {
    Assets::RegisterTemplate("Model", [this](Object& model) { model.Add<Probe>(trace, "model"); });
    // The lambda captures nothing: the car is a parameter, which the coroutine keeps for itself
    // while it waits.
    const auto load = [](Ref<Object> car) -> Routine {
        co_await Assets::InstantiateLater("Model", car);
    };
    Object& kept = Object::Create("Kept");
    Object& scrapped = Object::Create("Scrapped");
    for (Object* car : {&kept, &scrapped})
        car->Add<Component>().Start(load(car));
    EXPECT_EQ(Taken(), "");

    // Gone after asking but before the model is made, so only the kept car gets one.
    scrapped.Destroy();
    RunFrames();
    EXPECT_TRUE(Taken().starts_with("model.create model.on model.first"));
    EXPECT_EQ(Object::FindAll<Probe>().size(), 1u);
}

TEST(Job, CoversEveryIndexOnceAndThenFollowsOn) {
    std::vector<int> visits(10'000);
    std::vector<int> seenAfter;
    // Each index touches its own element, so the workers need no lock; the copy taken afterwards
    // must already hold all the counts.
    Job job = Job::ParallelFor(
        visits.size(), 128, [&visits](size_t i) { ++visits[i]; }, [&] { seenAfter = visits; });
    job.Complete();
    EXPECT_TRUE(job.IsDone());
    EXPECT_EQ(visits, std::vector(visits.size(), 1));
    EXPECT_EQ(seenAfter, visits);
}

} // namespace
