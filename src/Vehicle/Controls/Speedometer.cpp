/*
 * Reads the active car late in each frame and rewrites the labels and the revs bar. Without a car
 * it shows speed 0, first gear and no revs.
 */
#include "Vehicle/Controls/Speedometer.h"

#include "Vehicle/VehicleController.h"
#include "Vehicle/VehicleScene.h"

void Speedometer::OnLateFrame() {
    constexpr float KMH_PER_MPS = 3.6f;
    const VehicleController* car = VehicleScene::ActiveVehicle();
    const Drivetrain drivetrain = car ? car->drivetrain : Drivetrain();
    const float speed = car ? glm::length(car->Body().Velocity()) : 0;
    const float revs = car ? Clamp01(drivetrain.rpm / car->GetHandling().maxRpm) : 0;

    _setup.speed->SetText(std::to_string(std::lround(speed * KMH_PER_MPS)));
    _setup.gear->SetText(drivetrain.direction < 0 ? "R" : std::to_string(drivetrain.gear + 1));
    // The fill found at construction is the full scale: if that was 0.75, half revs fill 0.375.
    _setup.revs->fillAmount = revs * _fullFill;
    _setup.revs->color = revs > 0.9f ? _setup.redline : _color;
}
