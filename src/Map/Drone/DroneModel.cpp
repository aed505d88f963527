/*
 * The drone's owner spawns a networked model, moves it along each frame, and sends its position
 * and yaw. On the other machines DroneLogic keeps the last pose received and eases the model
 * towards it. Pitch is left out, so the model stays upright.
 */
#include "Map/Drone/DroneModel.h"

#include "Engine/Render/MeshRenderer.h"
#include "Engine/Scene/Time.h"

namespace Vantor::Drone {

void DroneModel::OnEnabled() {
    if (Network::InRoom() && !Network::IsOffline())
        _drone = Network::Instantiate(_droneTemplate, GetObject().Position(),
                                      YawOnly(GetObject().Rotation()));
}

void DroneModel::OnDisabled() {
    if (const Ref<Object> model = std::exchange(_drone, {}))
        Network::Destroy(*model);
}

// Runs after the frame's own updates, so the model takes the pose the drone has just moved to.
void DroneModel::OnLateFrame() {
    if (_drone)
        _drone->SetWorldPose({GetObject().Position(), YawOnly(GetObject().Rotation())});
}

void DroneLogic::OnCreate() {
    _view = GetObject().Require<NetView>();
    _view->Observe(*this);
    // The one who looks out of it sees only its shadow, which shows where the drone is.
    if (_view->IsOwner())
        for (MeshRenderer* renderer : _looks->GetAllInChildren<MeshRenderer>(Inactive::Include))
            renderer->shadowOnly = true;
    // Until the first message comes, the model stays where it was spawned instead of drifting to a
    // default pose.
    _received = GetObject().WorldPose();
}

void DroneLogic::OnSerializeView(NetStream& stream) {
    constexpr float FARTHEST = 1e6f;
    if (stream.IsWriting()) {
        stream.Put(GetObject().Position());
        stream.Put(ToEuler(GetObject().Rotation()).y);
        return;
    }
    // Both values are taken, in the order they were written, before either is judged.
    const std::optional<Vec3> position = stream.Next().As<Vec3>();
    const std::optional<float> yaw = stream.Next().As<float>();
    // A NaN or infinite position fails the comparison too. A refused message leaves the last good
    // pose as the target.
    if (position && yaw && glm::length(*position) < FARTHEST && std::isfinite(*yaw))
        _received = {*position, AngleAxis(*yaw, Axis::UP)};
}

void DroneLogic::OnFrame() {
    constexpr float CATCH_UP_RATE = 10;
    if (_view->IsOwner())
        return;
    const float share = Damping(CATCH_UP_RATE, Time::Delta());
    GetObject().SetWorldPose({Lerp(GetObject().Position(), _received.position, share),
                              glm::slerp(GetObject().Rotation(), _received.rotation, share)});
}

} // namespace Vantor::Drone
