/*
 * Keeps a car in step across a room by buffering timed states and replaying them. On the owner,
 * OnSerializeView hands a snapshot from copyFromFerrow to _sender, which decides whether it goes
 * out. Elsewhere Receive adds states to _replay, and Update takes a target from them and brings
 * the copy's controls, position, rotation and scale towards it. Teleports and the clearing of
 * buffers go by remote call instead. A change of ownerChangeIndicator tells a copy that its states
 * now follow another owner's clock.
 */
#include "Race/Sync/Ferrow/FerrowCar.h"

#include "Engine/Assets/Scenes.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Time.h"
#include "Race/Sync/BlendRotations.h"
#include "Race/Sync/CompressionExtensions.h"
#include "Vehicle/VehicleController.h"

using CompressionExtensions::PositiveEuler;

namespace Ferrow {

namespace {
constexpr int LAST_INDICATOR = 127;
}

FerrowCar::FerrowCar(FerrowSettings settings)
    : _settings(std::move(settings)), _sender(_settings),
      _replay(_settings, localTime, Network::Configuration().serializationRate) {}

void FerrowCar::OnCreate() {
    carController = GetObject().Require<VehicleController>();
    rb = GetObject().Get<Rigidbody>();
    // Without a body copyFromFerrow has no velocities to fill in, so neither is synced.
    if (!rb)
        _settings.syncVelocity = _settings.syncAngularVelocity = SyncMode::NONE;
    if (_settings.extrapolationMode == ExtrapolationMode::Unlimited)
        _settings.useExtrapolationTimeLimit = _settings.useExtrapolationDistanceLimit = false;

    _view = GetObject().Require<NetView>();
    _view->Observe(*this);
    _view->Register("RpcTeleport", Senders::Controller, *this, &FerrowCar::RpcTeleport);
    // Only whoever drives the car clears its buffer, and only the master moves a car it does not
    // drive: any other player could otherwise throw a rival off the course.
    _view->Register("RpcClearBuffer", Senders::Controller, *this, &FerrowCar::RpcClearBuffer);
    _view->Register("RpcNonServerOwnedTeleportFromServer", Senders::Master, *this,
                    &FerrowCar::RpcNonServerOwnedTeleportFromServer);
    _view->OnOwnerChanged.Subscribe(*this, &FerrowCar::OnOwnerChanged);
}

void FerrowCar::OnEnabled() {
    Network::OnPlayerEntered.Subscribe(*this, &FerrowCar::OnPlayerEntered);
    if (_settings.automaticallyResetTime)
        Scenes::OnLoaded.Subscribe(*this, &FerrowCar::ResetLocalTime);
    if (_view->IsMine() && _view->Id() > 0)
        teleportOwnedObjectFromOwner();
}

void FerrowCar::OnDisabled() {
    Network::OnPlayerEntered.Unsubscribe(*this);
    Scenes::OnLoaded.Unsubscribe(*this);
}

void FerrowCar::OnFrame() {
    if (_settings.whenToUpdateTransform == WhenToUpdateTransform::EveryFrame)
        Update(Time::Delta());
}

void FerrowCar::OnPhysicsStep() {
    if (_settings.whenToUpdateTransform == WhenToUpdateTransform::EveryPhysicsStep)
        Update(Time::Delta());
}

void FerrowCar::Update(float deltaTime) {
    GiveControlToOwner(*_view, *carController);
    // The owner's clock must run too, since it stamps the states it sends; only what follows the
    // IsMine test is for copies.
    localTime += deltaTime;
    if (_settings.automaticallyResetTime && localTime > _settings.maxLocalTime)
        ResetLocalTime();
    if (_view->IsMine())
        return;
    _replay.adjustOwnerTime(deltaTime);
    applyInterpolationOrExtrapolation(deltaTime);
}

void FerrowCar::ResetLocalTime() {
    // The stored times are shifted before localTime goes to 0, while the amount is still known. At
    // 100 s, a time of 99.5 becomes -0.5 and is still half a second old.
    _sender.ShiftTime(-localTime);
    _replay.ShiftLocalTime(-localTime);
    localTimeResetIndicator =
        localTimeResetIndicator >= LAST_INDICATOR ? 0 : localTimeResetIndicator + 1;
    localTime = 0;
    _sender.forceStateSend = true;
}

StateCar FerrowCar::copyFromFerrow() const {
    StateCar state{CarControls::Of(*carController)};
    // Both times are from this device's clock. checkIfOwnerHasChanged and RpcTeleport replace
    // ownerTimestamp with the owner's time before the snapshot goes into the buffer.
    state.ownerTimestamp = state.receivedTimestamp = localTime;
    state.position = getPosition();
    state.rotation = getRotation();
    state.scale = GetObject().LocalScale();
    if (rb) {
        state.velocity = rb->Velocity();
        // States hold degrees a second and the body radians: 1 becomes about 57.3. OnOwnerChanged
        // divides it back.
        state.angularVelocity = rb->AngularVelocity() * RAD_TO_DEG;
    }
    state.localTimeResetIndicator = localTimeResetIndicator;
    return state;
}

// --- The pose

Vec3 FerrowCar::getPosition() const {
    return _settings.useLocalTransformOnly ? GetObject().LocalPosition() : GetObject().Position();
}

Quat FerrowCar::getRotation() const {
    return _settings.useLocalTransformOnly ? GetObject().LocalRotation() : GetObject().Rotation();
}

// The first route that fits is taken: the local transform, MoveTo in the physics step, the body
// itself when velocity drives it, or else the object. A teleport in world space goes to the
// object. A position that is not finite is dropped and the car stays put.
void FerrowCar::setPosition(Vec3 position, bool teleporting) {
    if (!IsFinite(position))
        return;
    if (_settings.useLocalTransformOnly)
        GetObject().SetLocalPosition(position);
    else if (MovesByPhysics(teleporting))
        rb->MoveTo(position);
    else if (!teleporting && DrivesByVelocity())
        rb->SetPosition(position);
    else
        GetObject().SetPosition(position);
}

void FerrowCar::setRotation(Quat rotation, bool teleporting) {
    if (!IsFinite(rotation))
        return;
    if (_settings.useLocalTransformOnly)
        GetObject().SetLocalRotation(rotation);
    else if (MovesByPhysics(teleporting))
        rb->TurnTo(rotation);
    else if (!teleporting && DrivesByVelocity())
        rb->SetRotation(rotation);
    else
        GetObject().SetRotation(rotation);
}

bool FerrowCar::MovesByPhysics(bool teleporting) const {
    return rb && !teleporting &&
           _settings.whenToUpdateTransform == WhenToUpdateTransform::EveryPhysicsStep;
}

bool FerrowCar::HasDynamicBody() const {
    return rb && !rb->IsKinematic();
}

// Such a body goes on from the pose it has reached. Setting the object would set it back to the
// pose last drawn, a share of a step behind, and it would hardly move.
bool FerrowCar::DrivesByVelocity() const {
    return _settings.setVelocityInsteadOfPositionOnNonOwners && HasDynamicBody() &&
           !_settings.useLocalTransformOnly;
}

// --- States

void FerrowCar::OnSerializeView(NetStream& stream) {
    if (!stream.IsWriting()) {
        // The sender puts a flag and, only if it is true, the bytes. Taking the flag first keeps
        // the reader in step: after false there is no second value to take.
        if (stream.Next() == Net::Value(true))
            if (const auto bytes = stream.Next().As<Bytes>())
                Receive(*bytes);
        return;
    }
    std::optional<NetworkStateCar> message = _sender.sendState(copyFromFerrow());
    stream.Put(message.has_value());
    if (message) {
        message->ownerChangeIndicator = ownerChangeIndicator;
        ByteWriter writer;
        message->Serialize(writer, _settings);
        stream.Put(std::move(writer.bytes));
    }
}

void FerrowCar::Receive(ByteSpan bytes) {
    const auto& buffer = _replay.stateBuffer();
    // Fields the message leaves out keep the values of the newest buffered state, or of the copy
    // itself while the buffer is empty.
    NetworkStateCar message{.state = buffer.empty() ? copyFromFerrow() : buffer.front(),
                            .ownerChangeIndicator = ownerChangeIndicator};
    StateCar& state = message.state;
    state.teleport = false;
    state.receivedTimestamp = localTime;
    // Velocities come from the last message, because the newest buffered state can be one made
    // here from the copy.
    state.velocity = latestReceivedVelocity;
    state.angularVelocity = latestReceivedAngularVelocity;
    ByteReader reader(bytes);
    // Up to here only the local message has been written, so a refused one leaves the car and the
    // buffer as they were.
    if (!message.Deserialize(reader, _settings))
        return;

    _replay.CountReceivedState();
    if (message.fields & NetworkStateCar::positionMask)
        _heardPosition = state.position;
    if (message.fields & NetworkStateCar::rotationMask)
        _heardRotation = state.rotation;
    latestReceivedVelocity = state.velocity;
    latestReceivedAngularVelocity = state.angularVelocity;
    ownerChangeIndicator = message.ownerChangeIndicator;
    // The heard pose is recorded before this test because TakeHeardPose also serves a car that is
    // this device's own. Such a car's states are not replayed.
    if (_view->IsMine())
        return;
    // Must come before addState: on a change of owner it clears the buffer, and would take the new
    // state with it.
    checkIfOwnerHasChanged(state);
    _replay.addState(state);
}

std::optional<Pose> FerrowCar::TakeHeardPose() {
    if (!_heardPosition && !_heardRotation)
        return std::nullopt;
    return Pose{std::exchange(_heardPosition, std::nullopt).value_or(getPosition()),
                std::exchange(_heardRotation, std::nullopt).value_or(getRotation())};
}

// The new owner has another clock. The copy glides on from where it is.
void FerrowCar::checkIfOwnerHasChanged(const StateCar& state) {
    if (!_settings.isSmoothingAuthorityChanges || ownerChangeIndicator == previousReceivedOwnerInt)
        return;
    previousReceivedOwnerInt = ownerChangeIndicator;
    _replay.SetOwnerTime(state.ownerTimestamp);
    RpcClearBuffer();
    StateCar here = copyFromFerrow();
    // Puts the copy's present pose one interpolationBackTime before the new owner's state: with
    // 0.1 s and a state at 20 s, at 19.9 s. The replay then has two points to move between.
    here.ownerTimestamp = state.ownerTimestamp - _settings.interpolationBackTime;
    _replay.addState(here);
}

void FerrowCar::OnOwnerChanged() {
    if (!_settings.isSmoothingAuthorityChanges || !_view->IsMine() || _replay.stateBuffer().empty())
        return;
    ownerChangeIndicator = ownerChangeIndicator >= LAST_INDICATOR ? 1 : ownerChangeIndicator + 1;
    // The car goes on with the velocities last buffered, in place of those its copy was left with.
    // The buffer is cleared only afterwards, since newest refers into it.
    if (const StateCar& newest = _replay.stateBuffer().front(); rb) {
        rb->SetVelocity(newest.velocity);
        rb->SetAngularVelocity(newest.angularVelocity / RAD_TO_DEG);
    }
    clearBuffer();
}

void FerrowCar::applyInterpolationOrExtrapolation(float deltaTime) {
    if (_replay.stateBuffer().empty())
        return;
    const StateReplay::Copy copy{.position = DrivesByVelocity() ? rb->Position() : getPosition(),
                                 .isDynamic = HasDynamicBody(),
                                 .gravity = rb ? Physics::GRAVITY : Vec3()};
    const bool mayMove = _replay.UpdateTarget(copy, deltaTime);
    // Each jump flag counts for one update: taking it clears it, so the next update eases again.
    const bool jumpPosition = std::exchange(_replay.dontEasePosition, false);
    const bool jumpRotation = std::exchange(_replay.dontEaseRotation, false);
    const bool jumpScale = std::exchange(_replay.dontEaseScale, false);
    // Stops the body before ApplyPosition may give it the target's velocity. A copy that may not
    // move, or is within the position threshold, is left with none.
    if (HasDynamicBody()) {
        rb->SetVelocity({});
        rb->SetAngularVelocity({});
    }
    if (!mayMove)
        return;
    const StateCar& target = _replay.targetTempState;
    ApplyControls(target);
    ApplyPosition(target, jumpPosition);
    ApplyRotation(target, jumpRotation);
    ApplyScale(target, jumpScale);
}

void FerrowCar::ApplyControls(const StateCar& target) {
    const std::array speeds{_settings.gasLerpSpeed, _settings.brakeLerpSpeed,
                            _settings.steerLerpSpeed, _settings.handbrakeLerpSpeed,
                            _settings.clutchLerpSpeed};
    const CarControls present = CarControls::Of(*carController);
    // Gear, direction and the flags switch at once. The analog inputs, paired with speeds by
    // index, close a share of the gap at each update: with 0.25, the way from 0 to 1 goes 0.25,
    // then 0.4375.
    CarControls eased = target;
    for (size_t i = 0; i < speeds.size(); ++i) {
        const auto input = ANALOG_INPUTS[i];
        eased.*input = Lerp(present.*input, target.*input, Clamp01(speeds[i]));
    }
    eased.ApplyTo(*carController);
}

void FerrowCar::ApplyPosition(const StateCar& target, bool jump) {
    const Vec3 present = getPosition();
    // A threshold of 0 means no dead zone. Otherwise an offset up to the threshold is left alone,
    // even for a jump.
    const float threshold = _settings.receivedPositionThreshold;
    if (_settings.syncPosition == SyncMode::NONE ||
        (threshold != 0 && glm::distance(present, target.position) <= threshold))
        return;
    // Here the body covers the distance itself through its velocity; its position is written only
    // for a jump.
    if (!jump && _settings.setVelocityInsteadOfPositionOnNonOwners && HasDynamicBody())
        return rb->SetVelocity(target.velocity);
    const Vec3 wanted = WithSyncedAxes(present, target.position, _settings.syncPosition);
    setPosition(Lerp(present, wanted, jump ? 1 : Clamp01(_settings.positionLerpSpeed)), jump);
}

void FerrowCar::ApplyRotation(const StateCar& target, bool jump) {
    const Quat present = getRotation();
    const float threshold = _settings.receivedRotationThreshold;
    if (_settings.syncRotation == SyncMode::NONE ||
        (threshold != 0 && AngleBetween(present, target.rotation) <= threshold))
        return;
    // The axes are chosen in Euler angles, where those not synced keep the copy's own angle.
    const Quat wanted = FromEuler(
        WithSyncedAxes(ToEuler(present), ToEuler(target.rotation), _settings.syncRotation));
    setRotation(BlendRotations(present, wanted, jump ? 1 : Clamp01(_settings.rotationLerpSpeed)),
                jump);
}

void FerrowCar::ApplyScale(const StateCar& target, bool jump) {
    const Vec3 present = GetObject().LocalScale();
    const Vec3 wanted = WithSyncedAxes(present, target.scale, _settings.syncScale);
    if (!IsSame(present, wanted))
        GetObject().SetLocalScale(
            Lerp(present, wanted, jump ? 1 : Clamp01(_settings.scaleLerpSpeed)));
}

// --- Remote calls

void FerrowCar::teleportOwnedObjectFromOwner() {
    if (!_view->IsMine())
        return Log::Warning("Should only call teleportOwnedObjectFromOwner() on owned objects.");
    if (!Network::IsConnected())
        return;
    _sender.latestTeleportedFromPosition = getPosition();
    _sender.latestTeleportedFromRotation = getRotation();
    // The arguments must keep the order of RpcTeleport's parameters. localTime tells the copies
    // where the teleport belongs among the owner's states.
    _view->Call("RpcTeleport", CallTarget::Others, getPosition(), PositiveEuler(getRotation()),
                GetObject().LocalScale(), localTime);
}

void FerrowCar::OnPlayerEntered(const Net::Player& player) {
    if (_view->IsMine())
        _view->CallOn(player, "RpcTeleport", getPosition(), PositiveEuler(getRotation()),
                      GetObject().LocalScale(), localTime);
}

void FerrowCar::teleportAnyObject(Vec3 position, Quat rotation, Vec3 scale) {
    if (!Network::IsConnected())
        return;
    // A device that does not own the car can only ask, and the owner accepts this from the master
    // alone. The copy here is moved by the owner's RpcTeleport, not by this call.
    if (!_view->IsMine())
        return _view->Call("RpcNonServerOwnedTeleportFromServer", CallTarget::Others, position,
                           PositiveEuler(rotation), scale);
    setPosition(position, true);
    setRotation(rotation, true);
    GetObject().SetLocalScale(scale);
    teleportOwnedObjectFromOwner();
}

void FerrowCar::RpcNonServerOwnedTeleportFromServer(Vec3 position, Vec3 eulerDegrees, Vec3 scale) {
    // The request reaches every other device, but only the owner goes on. There teleportAnyObject
    // takes its owner's branch, so the request is not sent round again.
    if (_view->IsMine() && IsPlausible(position) && IsPlausible(eulerDegrees) &&
        IsPlausibleScale(scale))
        teleportAnyObject(position, FromEuler(eulerDegrees), scale);
}

void FerrowCar::RpcTeleport(Vec3 position, Vec3 eulerDegrees, Vec3 scale, float ownerTime) {
    if (!IsPlausible(position) || !IsPlausible(eulerDegrees) || !IsPlausible(scale) ||
        !IsPlausible(ownerTime))
        return;
    // The copy's present state supplies the controls and velocities; position, rotation and time
    // are then the owner's.
    StateCar state = copyFromFerrow();
    state.position = position;
    state.rotation = FromEuler(eulerDegrees);
    state.ownerTimestamp = ownerTime;
    _replay.addTeleportState(state);
}

void FerrowCar::clearBuffer() {
    // Goes to everyone in the room, while checkIfOwnerHasChanged calls RpcClearBuffer directly and
    // so clears only its own device's buffer.
    _view->Call("RpcClearBuffer", CallTarget::All);
}

void FerrowCar::RpcClearBuffer() {
    _replay.Clear();
    _sender.restStatePosition = _sender.restStateRotation = RestState::MOVING;
}

} // namespace Ferrow
