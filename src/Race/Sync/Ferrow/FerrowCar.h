// A second way of carrying a car between devices. Its controller sends timestamped states, and the
// others replay them a moment behind: smoother than CarNetworkSync on a poor network, but later,
// and at twice the traffic.
#pragma once

#include "Engine/Multiplayer/NetView.h"
#include "Race/Sync/Ferrow/StateReplay.h"
#include "Race/Sync/Ferrow/StateSender.h"
#include "Vehicle/VehicleHooks.h"

class Rigidbody;

namespace Ferrow {

// Beside a NetView and a VehicleController.
class FerrowCar final : public Component, public NetObserved, public TransportListener {
public:
    explicit FerrowCar(FerrowSettings settings = {});

    // The controller's side: tells the others that the car has been put where it is.
    void teleport() { teleportOwnedObjectFromOwner(); }
    void teleportOwnedObjectFromOwner();
    // The master's device, or the controller's: has the controller put the car there.
    void teleportAnyObject(Vec3 position, Quat rotation, Vec3 scale);
    // The controller's side: every device forgets the states it has.
    void clearBuffer();
    void forceStateSendNextOnSerializeView() { _sender.forceStateSend = true; }
    // The next update jumps to its target.
    void stopEasing() { _replay.stopEasing(); }

    // In the world, or with `useLocalTransformOnly` in the parent.
    Vec3 getPosition() const;
    Quat getRotation() const;
    void setPosition(Vec3 position, bool teleporting);
    void setRotation(Quat rotation, bool teleporting);

    void OnSerializeView(NetStream& stream) override;
    // Where the states received since the last call put the car; empty when none has come. A
    // player who comes back to the room finds its own car there, where the others saw it stand.
    std::optional<Pose> TakeHeardPose();

private:
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    // A respawn or a teleport checkpoint: the others jump with it instead of gliding there.
    void OnTransported() override { teleport(); }

    void Update(float deltaTime);
    void ResetLocalTime();
    StateCar copyFromFerrow() const;
    bool HasDynamicBody() const;
    bool DrivesByVelocity() const;
    bool MovesByPhysics(bool teleporting) const;

    void Receive(ByteSpan bytes);
    void checkIfOwnerHasChanged(const StateCar& state);
    void OnOwnerChanged();
    void applyInterpolationOrExtrapolation(float deltaTime);
    void ApplyControls(const StateCar& target);
    void ApplyPosition(const StateCar& target, bool jump);
    void ApplyRotation(const StateCar& target, bool jump);
    void ApplyScale(const StateCar& target, bool jump);

    void OnPlayerEntered(const Net::Player& player);
    void RpcTeleport(Vec3 position, Vec3 eulerDegrees, Vec3 scale, float ownerTime);
    void RpcNonServerOwnedTeleportFromServer(Vec3 position, Vec3 eulerDegrees, Vec3 scale);
    void RpcClearBuffer();

    FerrowSettings _settings;
    Ref<NetView> _view;
    Ref<VehicleController> carController;
    Ref<Rigidbody> rb;

    float localTime = 0;
    int localTimeResetIndicator = 0;
    int ownerChangeIndicator = 1;
    int previousReceivedOwnerInt = 0;
    Vec3 latestReceivedVelocity;
    Vec3 latestReceivedAngularVelocity;
    std::optional<Vec3> _heardPosition;
    std::optional<Quat> _heardRotation;
    StateSender _sender;
    StateReplay _replay;
};

} // namespace Ferrow
