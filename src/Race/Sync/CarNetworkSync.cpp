/*
 * Turns a car's inputs and pose into a short binary state and plays received states back on the
 * other devices' copies. The syncItems built in OnCreate are the message's layout: Send writes a
 * mask and the items it names, and Receive reads them in the same order. Received controls and
 * pose are stored, and each physics step moves the copy towards them. The distance, angle and
 * steerDiff measured on arrival set the pace of that movement until the next state.
 */
#include "Race/Sync/CarNetworkSync.h"

#include "Engine/Scene/Object.h"
#include "Engine/Scene/Time.h"
#include "Race/Sync/BlendRotations.h"
#include "Vehicle/VehicleController.h"

namespace {

constexpr bool COMPRESS_ROTATION = true;
constexpr bool COMPRESS_VELOCITY = true;
constexpr bool COMPRESS_ANGULAR_VELOCITY = true;

// The smallest changes worth sending.
constexpr float FLOAT_PRECISION = 0.01f;
constexpr float POSITION_PRECISION = 0.05f;
constexpr float ANGLE_PRECISION = 0.5f;
constexpr float VELOCITY_PRECISION = 0.2f;
constexpr float ANGULAR_VELOCITY_PRECISION = 0.008726646f; // half a degree a second

// States get lost and players join late, so every so many carry everything.
constexpr int FORCE_SEND_INTERVAL = 70;

// A copy never jumps for less.
constexpr float SNAP_DISTANCE = 8;
constexpr float SNAP_ANGLE = 80;

// How hard a copy is pulled. A dynamic one also drives there by itself; a kinematic one does not.
constexpr float DYNAMIC_POSITION_PULL = 0.65f;
constexpr float DYNAMIC_ROTATION_PULL = 0.5f;
constexpr float KINEMATIC_POSITION_PULL = 0.9f;
constexpr float KINEMATIC_ROTATION_PULL = 0.7f;
constexpr float KINEMATIC_BLEND = 0.85f;

} // namespace

CarNetworkSync::CarNetworkSync(VehicleController& controller)
    : carController(controller), rb(controller.Body()) {}

// Not on the first frame: a late joiner gets the car and its first states together.
void CarNetworkSync::OnCreate() {
    _view = GetObject().Require<NetView>();
    _view->Observe(*this);
    _view->Register("TeleportCar_RPC", Senders::Controller, *this,
                    &CarNetworkSync::TeleportCar_RPC);
    // Controls must be registered before motion, since an item's place in syncItems is its bit in
    // the mask on every device.
    RegisterControls();
    RegisterMotion();
}

void CarNetworkSync::OnFirstFrame() {
    GetObject().SetName(GetObject().Name() + std::to_string(_view->Id()));
}

template <class Item>
Item& CarNetworkSync::AddItem(decltype(Item::GetCurrent) get, decltype(Item::SetReceived) set,
                              float precision) {
    // The item lives on the heap behind its unique_ptr, so the returned reference stays good while
    // syncItems grows.
    auto& item = static_cast<Item&>(*syncItems.emplace_back(std::make_unique<Item>()));
    item.GetCurrent = std::move(get);
    item.SetReceived = std::move(set);
    item.Precision = precision;
    return item;
}

// The order of the items is the message's.
void CarNetworkSync::RegisterControls() {
    const auto getter = [this](auto member) {
        return [this, member] { return CarControls::Of(*carController).*member; };
    };
    const auto setter = [this](auto member) {
        return [this, member](auto value) { _controls.*member = value; };
    };

    for (const auto input : ANALOG_INPUTS) {
        auto& item = AddItem<FloatSyncItem>(getter(input), setter(input), FLOAT_PRECISION);
        item.Compress = true;
        if (input != &CarControls::steerInput)
            continue;
        // Steering is -1..1 and travels as 0..1: full lock goes as 0 or 1, straight ahead as 0.5.
        // PostRead holds the inverse, which turns 0.5 into 0 again.
        item.GetCurrent = [this] { return ToSteer_01(carController->inputs.steer); };
        item.PostRead = ToSteer_11;
        item.PostSet = [this](float steer) {
            steerDiff = std::abs(steer - carController->inputs.steer);
        };
    }
    AddItem<ByteSyncItem>(getter(&CarControls::gear), setter(&CarControls::gear), 0);

    // The three flags form a single item and take one mask bit between them.
    auto flags = std::make_unique<BoolPackSyncItem>();
    for (const auto flag :
         {&CarControls::direction, &CarControls::lowBeamHeadLightsOn, &CarControls::changingGear})
        flags->boolInfos.push_back({getter(flag), setter(flag)});
    syncItems.push_back(std::move(flags));
}

void CarNetworkSync::RegisterMotion() {
    const auto addVector = [this](auto get, auto set, float precision, bool compress) -> auto& {
        // With IsSqrMagnitude the threshold is held against a squared length, so it is squared
        // here: 0.05 becomes 0.0025.
        auto& item = AddItem<Vector3SyncItem>(get, set, precision * precision);
        item.IsSqrMagnitude = true;
        item.Compress = compress;
        return item;
    };

    // A received position is kept twice: networkPlayerPos stays as the target to pull towards,
    // _heardPosition lasts until TakeHeardPose empties it.
    auto& position = addVector([this] { return GetObject().Position(); },
                               [this](Vec3 v) { _heardPosition = networkPlayerPos = v; },
                               POSITION_PRECISION, false);
    position.PostSet = [this](Vec3 v) { distance = glm::distance(GetObject().Position(), v); };

    auto& rotation = AddItem<QuaternionSyncItem>(
        [this] { return GetObject().Rotation(); },
        [this](Quat q) { _heardRotation = networkPlayerRot = q; }, ANGLE_PRECISION);
    rotation.Compress = COMPRESS_ROTATION;
    rotation.PostSet = [this](Quat q) { angle = AngleBetween(GetObject().Rotation(), q); };

    // A kinematic body ignores both.
    if (synchronizeVelocity)
        addVector([this] { return rb->Velocity(); }, [this](Vec3 v) { rb->SetVelocity(v); },
                  VELOCITY_PRECISION, COMPRESS_VELOCITY);
    // Leaving out an item moves those after it: angular velocity has bit 10, but bit 9 when
    // velocity is off. Both ends must therefore have the same settings.
    if (synchronizeAngularVelocity)
        addVector([this] { return rb->AngularVelocity(); },
                  [this](Vec3 v) { rb->SetAngularVelocity(v); }, ANGULAR_VELOCITY_PRECISION,
                  COMPRESS_ANGULAR_VELOCITY);
}

void CarNetworkSync::OnSerializeView(NetStream& stream) {
    if (!carController)
        return;
    if (!stream.IsWriting()) {
        if (const auto bytes = stream.Next().As<Bytes>())
            Receive(ByteReader(*bytes));
    } else if (ByteWriter writer; Send(writer)) {
        stream.Put(std::move(writer.bytes));
    }
}

bool CarNetworkSync::Send(ByteWriter& writer) {
    // The counter starts at 0 and is raised before the test, so the first state it forces is that
    // of the 70th call.
    forceSendCounter = (forceSendCounter + 1) % FORCE_SEND_INTERVAL;
    const bool forceSendValues = forceSendCounter == 0 || std::exchange(_sendEverything, false);
    uint16_t mask = 0;
    for (size_t i = 0; i < syncItems.size(); ++i)
        mask |= uint16_t(syncItems[i]->ShouldSend(forceSendValues) << i);
    const auto everything = uint16_t((1u << syncItems.size()) - 1);
    // Nothing has changed since a partial state, so a full one follows. That makes _sentPart
    // false, and the next unchanged call sends nothing.
    if (mask == 0 && _sentPart)
        mask = everything;
    if (mask == 0)
        return false;
    _sentPart = mask != everything;

    writer.UInt16(mask);
    for (size_t i = 0; i < syncItems.size(); ++i)
        if (mask >> i & 1)
            syncItems[i]->Write(writer);
    return true;
}

void CarNetworkSync::Receive(ByteReader reader) {
    const uint16_t mask = reader.UInt16();
    // A first pass over a copy of the reader only checks the numbers. One implausible number drops
    // the whole message before any item has touched the car.
    ByteReader preview = reader;
    for (size_t i = 0; i < syncItems.size(); ++i)
        if (mask >> i & 1)
            syncItems[i]->Skip(preview);
    if (preview.SawImplausibleNumber())
        return;

    for (size_t i = 0; i < syncItems.size(); ++i)
        if (mask >> i & 1)
            syncItems[i]->Read(reader);
    if (teleportEnabled && !reader.RanOut())
        SnapIfFarOff();
}

std::optional<Pose> CarNetworkSync::TakeHeardPose() {
    if (!_heardPosition && !_heardRotation)
        return std::nullopt;
    // The exchange empties both, so a pose is handed out once. A half that has not been received
    // is filled in from the body as it stands.
    return Pose{std::exchange(_heardPosition, std::nullopt).value_or(rb->Position()),
                std::exchange(_heardRotation, std::nullopt).value_or(rb->Rotation())};
}

void CarNetworkSync::SnapIfFarOff() {
    // With the default factor, a copy moving at 10 m/s may be 15 m off before it jumps; below
    // about 5.3 m/s the floor of 8 m applies. The body's rotation is kept, as it is judged
    // separately.
    if (distance > std::max(glm::length(rb->Velocity()) * teleportDistanceFactor, SNAP_DISTANCE))
        rb->Teleport({networkPlayerPos, rb->Rotation()});
    if (AngleBetween(rb->Rotation(), networkPlayerRot) >
        std::max(glm::length(rb->AngularVelocity()) * teleportAngleFactor, SNAP_ANGLE))
        rb->Teleport({rb->Position(), networkPlayerRot});
}

void CarNetworkSync::OnPhysicsStep() {
    if (!Network::IsConnectedAndReady() || !carController)
        return;
    GiveControlToOwner(*_view, *carController);
    // Taking over the car of a player who is away, the room hears all of it at once, for the
    // owner to come back to.
    const bool mine = _view->IsMine();
    if (std::exchange(_wasMine, mine) != mine && mine)
        _sendEverything = true;
    if (mine || !Network::InRoom())
        return;
    // The floor of 1 keeps a rate of zero from causing a division by zero.
    const float tickSeconds = 1.0f / float(std::max(Network::Configuration().serializationRate, 1));
    PullTowardsPose(tickSeconds);
    ApplyControls(tickSeconds);
}

void CarNetworkSync::PullTowardsPose(float tickSeconds) {
    const bool kinematic = rb->IsKinematic();
    // With 10 states a second, steps of 0.02 s and a copy 1 m off, a kinematic body is moved 0.2 *
    // 0.9 = 0.18 m, which the blend makes 0.153 m. A dynamic one is moved 0.1 * 0.65 = 0.065 m.
    const float share = kinematic ? Time::Step() / tickSeconds : tickSeconds;
    const float metres = distance * (kinematic ? KINEMATIC_POSITION_PULL : DYNAMIC_POSITION_PULL);
    const float degrees = angle * (kinematic ? KINEMATIC_ROTATION_PULL : DYNAMIC_ROTATION_PULL);
    const float blend = kinematic ? KINEMATIC_BLEND : 1;

    const Pose pose = rb->WorldPose();
    const Vec3 position = MoveTowards(pose.position, networkPlayerPos, share * metres);
    const Quat rotation = RotateTowards(pose.rotation, networkPlayerRot, share * degrees);
    rb->SetPosition(Lerp(pose.position, position, blend));
    rb->SetRotation(BlendRotations(pose.rotation, rotation, blend));
}

void CarNetworkSync::ApplyControls(float tickSeconds) {
    const float stepsPerTick = tickSeconds / Time::Step();
    CarControls controls = _controls;
    // Only steering is eased, from the car's present input and at a pace set by how far off it was
    // on arrival. The other controls are taken over as received.
    controls.steerInput = MoveTowards(carController->inputs.steer, _controls.steerInput,
                                      steerDiff * tickSeconds * stepsPerTick);
    controls.ApplyTo(*carController);
}

void CarNetworkSync::Teleport() {
    _view->Call("TeleportCar_RPC", CallTarget::Others, GetObject().Position(),
                GetObject().Rotation());
}

void CarNetworkSync::TeleportCar_RPC(Vec3 position, Quat rotation) {
    // Any usable length is brought to 1. A zero quaternion divides to NaN, and one too long to
    // measure divides to zero; the checks below refuse both.
    rotation /= glm::length(rotation);
    if (IsPlausible(position) && IsFinite(rotation) && glm::length(rotation) > 0.5f)
        rb->Teleport({position, rotation});
}
