#include "Engine/Physics/Rigidbody.h"
#include "Support/DrivingTest.h"

#include <tbb/global_control.h>

#include <cstring>

namespace {

constexpr float LOOP_RADIUS = 12, LOOP_SHIFT = 5;

// A dozen cars at once: some alone on a field, two that meet head on, one that rides a moving deck
// and one that is dropped from high up. Built afresh for every run, so that each starts alike.
class Course : public DrivingTest {
public:
    void TestBody() override {}

    // Where every car was, every tenth frame.
    std::vector<Pose> Drive() {
        LayField();
        Lay(LoopTrack(LOOP_RADIUS, LOOP_SHIFT, 8), {{40, 0.01f, 0}});
        Object& deck = Object::Create("Deck");
        deck.SetWorldPose({{-30, 0, 0}});
        deck.Add<BoxCollider>(Vec3(8, 1, 8), Vec3(0, -0.5f, 0));
        auto& platform = deck.Add<Rigidbody>(Rigidbody::Setup{.kinematic = true});

        std::vector<VehicleController*> cars;
        const auto add = [&](const Pose& pose, float speed, DriveInputs inputs) {
            cars.push_back(&AddCar(pose, speed));
            cars.back()->inputOverride = inputs;
        };
        for (int i = 0; i < 7; ++i)
            add({{float(i) * 6 - 20, 0, 30}}, 10, {.throttle = 1, .steer = float(i - 3) / 3});
        add({{0, 0, -20}}, 20, {.throttle = 1});
        add({{0, 0, 20}, FromEuler({0, 180, 0})}, 20, {.throttle = 1});
        add({{-30, 0.3f, 0}}, 0, {});
        add({{20, 15, -20}, FromEuler({10, 30, 20})}, 15, {.steer = 1});
        add({{40, 0.3f, -60}}, 25, {.throttle = 1});

        std::vector<Pose> poses;
        float loopAngle = 0;
        for (int frame = 0; frame < 200; ++frame) {
            platform.MoveTo(Vec3(-30, 0, 0) + Vec3(4, 2, 3) * (1 - std::cos(float(frame) * 0.02f)));
            FollowLoop(*cars.back(), LOOP_RADIUS, LOOP_SHIFT, loopAngle);
            RunFrames();
            if (frame % 10 == 9)
                for (const VehicleController* car : cars)
                    poses.push_back(car->Body().WorldPose());
        }
        return poses;
    }
};

bool Identical(const Pose& a, const Pose& b) {
    return std::memcmp(&a.position, &b.position, sizeof a.position) == 0 &&
           std::memcmp(&a.rotation, &b.rotation, sizeof a.rotation) == 0;
}

// The same race must come out of every device, whatever number of cores it has.
TEST(Threads, CarsEndUpWhereTheyWouldOnOneThread) {
    std::vector<std::vector<Pose>> runs;
    for (const size_t threads : {1, 2, 4}) {
        const tbb::global_control limit(tbb::global_control::max_allowed_parallelism, threads);
        runs.push_back(Course().Drive());
    }
    // Something happened worth comparing: the cars went places.
    ASSERT_FALSE(runs[0].empty());
    const size_t cars = 12;
    for (size_t car = 0; car < cars; ++car)
        EXPECT_FALSE(Identical(runs[0][car], runs[0][runs[0].size() - cars + car])) << car;
    for (size_t run = 1; run < runs.size(); ++run) {
        ASSERT_EQ(runs[run].size(), runs[0].size());
        for (size_t i = 0; i < runs[0].size(); ++i)
            ASSERT_TRUE(Identical(runs[run][i], runs[0][i]))
                << "with " << (run == 1 ? 2 : 4) << " threads, car " << i % cars << " at sample "
                << i / cars;
    }
}

} // namespace
