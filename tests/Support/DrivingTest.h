// A car without looks, and ground to drive it on.
#pragma once

#include "Support/EngineTest.h"
#include "Support/Slabs.h"
#include "Vehicle/VehicleAssembly.h"

// Level road into a full loop that steps aside by `shift`, and level road out of it.
inline MeshPtr LoopTrack(float radius, float shift, float width) {
    // The deck points are the foot of the run-up, the points of the loop and the end of the
    // run-out; the loop itself begins and ends at z = 0.
    std::vector<Pose> path{{{0, 0, -200}}};
    // One step for about every 1.5 of circumference: a radius of 15 gives 94.2 / 1.5, cut to 62
    // steps. The radius must be large enough for at least one step, since the loop divides by the
    // count.
    const int steps = int(2 * PI * radius / 1.5f);
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / float(steps), angle = 2 * PI * t;
        // A quarter of the way round, the angle is 90 degrees, the point lies at height and z of
        // one radius, and the road points straight up. Halfway it is upside down at two radii.
        path.push_back(
            {{shift * SmoothStep(t), radius * (1 - std::cos(angle)), radius * std::sin(angle)},
             AngleAxis(-angle * RAD_TO_DEG, Axis::RIGHT)});
    }
    path.push_back({{shift, 0, 200}});
    return SweptSlab(path, width);
}

class DrivingTest : public EngineTest {
protected:
    static VehicleController& AddCar(const Pose& pose = {}, float speed = 0,
                                     const Handling& handling = {}) {
        Object& object = Object::Create("Car");
        object.SetWorldPose(pose);
        VehicleController& car = AssembleVehicle(object, handling);
        car.Body().SetVelocity(pose.Forward() * speed);
        // FollowLoop writes its steering into this override, so it needs a car that was added with
        // a speed or given an override by the test.
        if (speed != 0)
            car.inputOverride = DriveInputs{};
        return car;
    }

    static MeshCollider& LayField() { return Lay(FlatSlab(4000, 4000)); }

    static float Speed(const VehicleController& car) { return glm::length(car.Body().Velocity()); }

    // Degrees between nose and course.
    static float SlideAngle(const VehicleController& car) {
        // The conjugate of a unit rotation is its inverse, so this is the velocity as the car sees
        // it: x sideways, z ahead. 3 sideways and 3 ahead make 45 degrees.
        const Vec3 course = glm::conjugate(car.Body().Rotation()) * car.Body().Velocity();
        return std::abs(std::atan2(course.x, course.z)) * RAD_TO_DEG;
    }

    // Steers for the middle of a LoopTrack.
    static void FollowLoop(VehicleController& car, float radius, float shift, float& angle) {
        const Pose pose = car.Body().WorldPose();
        // Measured about the loop's centre: 0 at the foot, 90 where the car is one radius up and
        // one ahead.
        const float around = std::atan2(pose.position.z, radius - pose.position.y) * RAD_TO_DEG;
        // atan2 jumps from 180 to -180 at the top, so the caller's angle gathers the changes
        // instead. Pass the same variable on each call.
        angle += DeltaAngle(angle, around);
        // The car must be moving, because the curvature below divides by the square of this
        // distance.
        const float lookAhead = 0.3f * car.Speed();
        const float t = (angle * DEG_TO_RAD + lookAhead / radius) / (2 * PI);
        const float aside = shift * SmoothStep(t) - pose.position.x - pose.Forward().x * lookAhead;
        // An arc that starts along the nose and ends up `aside` off after `lookAhead` has about
        // this curvature: 0.9 aside over 6 ahead gives 1.8 / 36 = 0.05, a radius of 20.
        const float curvature = 2 * aside / (lookAhead * lookAhead);
        car.inputOverride->steer =
            std::clamp(curvature / car.GetHandling().CurvatureAt(car.Speed()), -1.0f, 1.0f);
    }
};
