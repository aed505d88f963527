// A car: takes the driver's inputs and turns them into what its four wheels do. AssembleVehicle
// puts one together.
#pragma once

#include "Vehicle/AirAssist.h"
#include "Vehicle/Drivetrain.h"
#include "Vehicle/Wheel.h"

#include <array>

class VehicleController : public Component, private SubstepAction {
public:
    enum Corner { FRONT_LEFT, FRONT_RIGHT, REAR_LEFT, REAR_RIGHT };
    using WheelSet = std::array<Wheel*, 4>;

    // The body and the wheels are parts of the same car, and live as long as it does.
    VehicleController(const Handling& handling, Rigidbody& body, const WheelSet& wheels);

    const Handling& GetHandling() const { return _handling; }
    Rigidbody& Body() const { return _body; }
    // By Corner.
    const WheelSet& Wheels() const { return _wheels; }

    // --- Who drives. The first of these that holds decides; with none the car is parked.

    // Someone else writes `inputs` and the drivetrain's gear and direction: a remote car.
    bool externalController = false;
    // In place of the player's controls, until it is emptied again.
    std::optional<DriveInputs> inputOverride;
    // The player's controls. VehicleScene::Register switches it on.
    bool canControl = false;

    // --- State

    // As they act on the car: in reverse, `throttle` is the pedal that drives it backwards.
    DriveInputs inputs;
    Drivetrain drivetrain;
    bool lowBeamsOn = false;
    // Turned about its own z with the steering.
    Ref<Object> steeringWheel;

    // m/s along the nose, over the ground that it stands on; negative when going backwards.
    float Speed() const { return _speed; }
    // Whether any wheel touches.
    bool IsGrounded() const;
    float AirTime() const { return _airAssist.AirTime(); }

    // At rest in first gear with the brake on, and held where it is for a moment.
    void ResetMotion();

private:
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
    void OnSubstep(float seconds) override;

    void TakeInputs(DriveInputs wanted);
    void Steer();
    void CarryOnSprings(float seconds);
    void PushWithTyres(const Pose& pose, float seconds);
    Wheel::Demand DemandOn(const Wheel& wheel, float pull) const;
    void HoldCourse(const Pose& pose, Vec3 velocity, float footing, float seconds);

    const Handling _handling;
    Rigidbody& _body;
    const WheelSet _wheels;

    PlayerControls _controls;
    AirAssist _airAssist;
    float _speed = 0;
    float _heldFor = 0; // seconds
    float _drift = 0;   // 0..1: follows the handbrake, and lets go slowly
    float _shownSteer = 0;
};
