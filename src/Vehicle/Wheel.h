// One corner of a car: a ray to the ground, a spring with a progressive bump stop, a tyre that
// grips by its slip, and the model that shows it all. The VehicleController drives it.
#pragma once

#include "Engine/Physics/Rigidbody.h"
#include "Vehicle/Handling.h"

class Wheel : public Component {
public:
    // The size at which wheel models are built: axle along x, outer face towards +x.
    static constexpr float MODEL_RADIUS = 0.34f;
    static constexpr float MODEL_WIDTH = 0.25f;

    struct Suspension {
        float distance = 0.2f; // metres of travel; more of it also lifts the car
        float spring = 47'000; // N/m
        float damper = 4'900;  // N s/m
    };

    struct Ground {
        Vec3 point;
        Vec3 normal;
        Vec3 velocity;
        float grip = 1;
        bool isStatic = true;
    };

    // What the controller asks of the tyre in one sub-step.
    struct Demand {
        float drive = 0; // newtons, forward
        float brake = 0; // newtons
        float lock = 0;  // 0..1, by the handbrake
    };

    struct Push {
        Vec3 impulse;
        Vec3 point;
    };

    Wheel(const Handling& handling, bool isFront, bool isLeft);

    bool IsFront() const { return _restPosition.z > 0; }
    bool IsLeft() const { return _restPosition.x < 0; }
    // Of its hub on a car at rest.
    Vec3 RestPosition() const { return _restPosition; }

    // --- Switches for a car that is far away

    bool alignsModel = true;
    bool leavesSkidMarks = true;
    // Does not look twice for the ground, and reports no skidding.
    bool simplified = false;
    // Off, it neither touches nor carries anything.
    bool collides = true;

    // --- Set-up; see Customization.h

    Suspension suspension;
    float camber = 0; // degrees; negative leans the top inwards
    float offset = 0; // metres outwards
    float widthScale = 1;
    // Of the tyre's radius. A larger tyre stands the car higher.
    float radiusScale = 1;

    // Replaces the model by an instance of this template, fitted to the car's wheel size. An
    // unknown key leaves the old one.
    void SetModel(std::string_view templateKey);
    Object* Model() const { return _model.Get(); }

    // --- State

    bool IsGrounded() const { return _grounded; }
    // Meaningful while grounded.
    const Ground& GetGround() const { return _ground; }
    // How hard the tyre is skidding, 0..1.
    float Skid() const { return _skid; }
    // Metres above its place at rest.
    float Compression() const { return _compression; }

    // --- The controller's side, in the order of a sub-step

    float steerAngle = 0; // radians, positive to the right

    // The box, in the car's space, that its ray can reach.
    Bounds Reach() const;
    void FindGround(const Rigidbody& body, const Pose& pose);
    Push Spring(const Rigidbody& body, float seconds);
    // Call a few times for all wheels in turn. False when it had nothing to add.
    bool HoldAtBumpStop(Rigidbody& body, float seconds);
    Push Grip(const Rigidbody& body, const Pose& pose, const Demand& demand, float seconds);
    // Off the ground, and not turning.
    void Reset();

private:
    void OnFrame() override;

    float Lift() const;
    // How much further down the tyre reaches than the one the car was built with.
    float Growth() const;
    float Travel() const;
    float RayHeight() const;

    const Handling _handling;
    const Vec3 _restPosition;
    Ref<Object> _model;

    Ground _ground;
    bool _groundIsNear = false;
    bool _grounded = false;
    float _compression = 0;
    float _load = 0;        // newtons
    float _stopImpulse = 0; // so far in this sub-step
    float _skid = 0;
    float _rollSpeed = 0; // m/s at the tread
    float _rollAngle = 0; // degrees
    float _shownCompression = 0;
};
