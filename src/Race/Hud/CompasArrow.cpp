/*
 * Each late frame takes the offset from the car to the checkpoint after the active one, and turns
 * it into an arrow angle, a distance text and a height icon. The angle is measured from the
 * camera's view, not from the car's nose.
 */
#include "Race/Hud/CompasArrow.h"

#include "Engine/Assets/Strings.h"
#include "Engine/Render/Camera.h"
#include "Race/Checkpoints/Checkpoint.h"
#include "Race/Checkpoints/CheckpointManager.h"
#include "Vehicle/VehicleController.h"
#include "Vehicle/VehicleScene.h"

namespace Checkpoints {
namespace {

constexpr float SAME_HEIGHT = 3; // metres

} // namespace

float CompasArrow::Bearing(Vec3 from, Vec3 to) {
    // Height is ignored. From (0, 0, 1) to (1, 0, 0) the sine is -1 and the cosine 0, which gives
    // -90 degrees. A vector with no horizontal part has no bearing and gives 0.
    const float sine = from.x * to.z - from.z * to.x;
    const float cosine = from.x * to.x + from.z * to.z;
    return std::hypot(sine, cosine) < 1e-15f ? 0 : std::atan2(sine, cosine) * RAD_TO_DEG;
}

void CompasArrow::OnEnabled() {
    _posfix = Strings::Get(_setup.distancePostfix);
}

void CompasArrow::OnLateFrame() {
    const auto& manager = CheckpointManager::Instance;
    const Checkpoint* next =
        manager ? manager->GetCheckpoint(manager->ActiveCheckpoint() + 1) : nullptr;
    const VehicleController* car = VehicleScene::ActiveVehicle();
    const Camera* camera = Camera::Main();
    if (!next || !car || !camera) {
        // Only the arrow is reset; the text and icon keep what they last showed.
        GetObject().SetLocalRotation({});
        return;
    }

    const Vec3 offset = next->GetObject().Position() - car->GetObject().Position();
    const float bearing = Bearing(camera->GetObject().Forward(), offset);
    GetObject().SetLocalRotation(
        AngleAxis(bearing * _setup.angleMultiply + _setup.angleOffset, Axis::FORWARD));
    // Unlike the bearing, the distance includes the height difference.
    _setup.distanceText->SetText(fmt::format("{:.0f}{}", glm::length(offset), _posfix));
    _setup.heightImage->SetIcon(std::abs(offset.y) < SAME_HEIGHT ? _setup.equalSprite
                                : offset.y > 0                   ? _setup.upSprite
                                                                 : _setup.downSprite);
}

} // namespace Checkpoints
