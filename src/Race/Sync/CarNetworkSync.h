// Carries a car between the devices of a room. Its controller sends what has changed of the inputs
// and the pose. The others drive their copy with those inputs and pull it towards that pose.
#pragma once

#include "Engine/Multiplayer/NetView.h"
#include "Race/Sync/CarControls.h"
#include "Race/Sync/SyncItems.h"
#include "Vehicle/VehicleHooks.h"

class Rigidbody;

// On a car's top object, beside its NetView.
class CarNetworkSync final : public Component, public NetObserved, public TransportListener {
public:
    explicit CarNetworkSync(VehicleController& controller);

    // Set in the template: they decide the message's layout.
    bool synchronizeVelocity = true;
    bool synchronizeAngularVelocity = true;

    // A copy that is too far off jumps. The faster it moves or turns, the more is let pass.
    bool teleportEnabled = true;
    float teleportDistanceFactor = 1.5f;
    float teleportAngleFactor = 1.5f;

    // Puts the other devices' copies where this car is.
    void Teleport();

    // False, with nothing written, when nothing has changed. The room keeps a car's latest state
    // for whoever comes in later, so the last one before the car falls quiet carries everything.
    bool Send(ByteWriter& writer);
    void Receive(ByteReader reader);
    void OnSerializeView(NetStream& stream) override;
    // Where the states received since the last call put the car; empty when none has come. A
    // player who comes back to the room finds its own car there, where the others saw it stand.
    std::optional<Pose> TakeHeardPose();

    static float ToSteer_01(float steer) { return steer * 0.5f + 0.5f; }
    static float ToSteer_11(float share) { return 2 * share - 1; }

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnTransported() override { Teleport(); }

    template <class Item>
    Item& AddItem(decltype(Item::GetCurrent) get, decltype(Item::SetReceived) set, float precision);
    void RegisterControls();
    void RegisterMotion();

    void SnapIfFarOff();
    void PullTowardsPose(float tickSeconds);
    void ApplyControls(float tickSeconds);
    void TeleportCar_RPC(Vec3 position, Quat rotation);

    Ref<VehicleController> carController;
    Ref<Rigidbody> rb;
    Ref<NetView> _view;
    std::vector<std::unique_ptr<ISyncItem>> syncItems;
    int forceSendCounter = 0;
    bool _sentPart = false; // the last state sent left something out
    bool _wasMine = false;
    bool _sendEverything = false;

    // As last received, and how far the copy was off at that moment.
    CarControls _controls;
    Vec3 networkPlayerPos;
    Quat networkPlayerRot;
    float distance = 0;
    float angle = 0;
    float steerDiff = 0;
    std::optional<Vec3> _heardPosition;
    std::optional<Quat> _heardRotation;
};
