// Follows the player's car from behind. It takes its idea of "up" from the road, so it rides
// through loops and pipes with the car, and from the world while the car flies or tumbles. Put it
// beside a Camera.
#pragma once

#include "Engine/Scene/Service.h"

class VehicleController;

class ChaseCamera : public SceneService<ChaseCamera> {
public:
    // The player's settings. With auto-turn the view swings back to the direction of travel.
    static inline bool AutoTurn = true;
    // Degrees, sideways and up, for a drag as long as the screen is high.
    static inline Vec2 OrbitSpeed{200, 200};

    bool lookBack = false;

    // `drag` is in screen heights.
    void Orbit(Vec2 drag);
    // Takes its place behind the car in the next frame, without swinging there.
    void Snap() { _followed = nullptr; }

private:
    void OnLateFrame() override;
    void StartBehind(const VehicleController& car);
    void TurnWith(const VehicleController& car, float seconds);
    void SettleOrbit(const VehicleController& car, float seconds);
    Vec3 KeepClear(Vec3 pivot, Vec3 wanted, float seconds);

    Ref<const VehicleController> _followed;
    Quat _frame; // looks along the car's course
    Vec2 _orbit; // degrees of yaw and pitch within the frame
    float _sinceOrbit = 0;
    float _pace = 0;  // the speed, smoothed
    float _reach = 1; // the share of its distance that obstacles leave it
    float _lean = 0;  // degrees that the road ahead curves up
};
