/*
 * After the frame's movement, measures how large the car looks, picks a level from that, and
 * applies it to the physics and the visible parts. Measure must come first, since SetPhysicsMode
 * and ShowGroups both use its level. The physics mode is set every frame, the groups only when the
 * level changes or a part was added.
 */
#include "Race/Car/CarLOD.h"

#include "Engine/Multiplayer/NetView.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/Time.h"
#include "Race/Damage/VehicleDamage.h"
#include "Vehicle/VehicleController.h"

namespace {

// Shares of the screen's height.
constexpr double NEAR_HEIGHT = 0.35;
constexpr double MID_RANGE_HEIGHT = 0.15;
// Out of view, a car is still simulated this many metres beyond twice its size.
constexpr float UNSEEN_RANGE = 20;
// A frozen car that moves faster than this has been put somewhere else.
constexpr float JUMP_SPEED = 200;

} // namespace

int CarLOD::LevelFor(float screenSpaceHeight) {
    return screenSpaceHeight > NEAR_HEIGHT ? 0 : screenSpaceHeight > MID_RANGE_HEIGHT ? 1 : 2;
}

void CarLOD::AddToLod(int index, Object& object) {
    auto& group = _lodGroup.at(size_t(index));
    // An object is listed once per group, however often it is added.
    if (std::find(group.begin(), group.end(), &object) == group.end())
        group.emplace_back(object);
    _forceUpdate = true;
}

void CarLOD::OnCreate() {
    _view = GetObject().Get<NetView>();
    _vehicleDamage = GetObject().Get<CarDamage::VehicleDamage>();
}

void CarLOD::OnLateFrame() {
    Measure();
    // With the default size of 4 m, an unseen car freezes beyond 28 m, even if its level is still
    // 0 or 1.
    const bool outOfMind = _distanceToCamera > 2 * _setup.carSize + UNSEEN_RANGE && !_isVisible;
    SetPhysicsMode(_level == 2 || outOfMind);
    const bool forced = std::exchange(_forceUpdate, false);
    // The forced flag was taken out beforehand, as the short circuit here would otherwise leave it
    // set after a level change.
    if (std::exchange(_oldLevel, _level) != _level || forced)
        ShowGroups();
}

void CarLOD::Measure() {
    const Vec3 position = GetObject().Position();
    if (const Camera* camera = Camera::Main()) {
        _distanceToCamera = glm::distance(position, camera->GetObject().Position());
        _fov = camera->fieldOfView;
        _isVisible =
            camera->Sees(GetObject().PointToWorld(_setup.sphereCenter), _setup.sphereRadius);
    }
    // The angle the car spans as a share of the field of view: 4 m seen from 10 m is 21.8 degrees,
    // over 70 gives 0.31, so level 1. From 30 m it is 0.11, so level 2.
    _screenSpaceHeight =
        std::abs(std::atan2(_setup.carSize, _distanceToCamera) * RAD_TO_DEG * _setup.lodBias) /
        _fov;
    _level = LevelFor(_screenSpaceHeight);

    const Vec3 travel = position - std::exchange(_lastPosition, position);
    // The strict comparison also turns away a frame of zero length, which would divide by zero.
    if (const float seconds = Time::Delta(); glm::length(travel) < JUMP_SPEED * seconds)
        _observedVelocity = Lerp(_observedVelocity, travel / seconds, Damping(6, seconds));
}

void CarLOD::SetPhysicsMode(bool frozen) {
    const bool isOthers = _view && !_view->IsOwner();
    const bool inFull = _level == 0 && !frozen;
    for (Wheel* wheel : _controller.Wheels()) {
        wheel->alignsModel = !frozen;
        wheel->leavesSkidMarks = inFull;
        if (isOthers) {
            wheel->simplified = !inFull;
            wheel->collides = !frozen;
        }
    }
    // From here on only another player's car is touched: the owner's must stay simulated at any
    // level.
    if (!isOthers)
        return;

    Rigidbody& body = _controller.Body();
    // Has to be read before SetKinematic overwrites the state it compares with.
    const bool thaws = body.IsKinematic() && !frozen;
    body.SetKinematic(frozen);
    // Its owner sends a velocity only when it changes, so at a steady speed none would come.
    if (thaws)
        body.SetVelocity(_observedVelocity);
    _controller.SetEnabled(!frozen);
    if (_vehicleDamage)
        _vehicleDamage->damageEnabledLocal = inFull;
}

void CarLOD::ShowGroups() {
    // At level 1 group 0 is hidden while groups 1 and up show.
    for (int index = 0; index < COUNT; ++index)
        for (const auto& object : _lodGroup[size_t(index)])
            if (object)
                object->SetActive(index >= _level);
}
