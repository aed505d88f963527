/*
 * Swaps the editor's interface for the driving one at once, then starts or ends an offline room in
 * which the car is spawned. The start is a routine that spans several frames, so SetState stops a
 * pending one before it does anything else with the room.
 */
#include "Map/Editor/ConstructorTestManager.h"

#include "App/Vehicles.h"
#include "Engine/Multiplayer/Network.h"
#include "Vehicle/Effects/SkidMarks.h"
#include "Vehicle/VehicleController.h"
#include "Vehicle/VehicleHooks.h"

namespace ConstructorTester {

void ConstructorTestManager::SetState(bool value) {
    if (std::exchange(MapConstructor::ConstructorOnly::isTesting, value) == value)
        return;
    if (value && !_cam)
        _cam = Object::Create("Car Camera", _setup.carCameraPrefab);
    _cam->SetActive(value);
    for (const Ref<Object>& object : _setup.constructorUI)
        object->SetActive(!value);
    _setup.testUI->SetActive(value);
    (value ? OnEnable : OnDisable).Raise();

    // Without this, switching off during the start would still let the routine go on and spawn a
    // car in the editor.
    Stop(_starting);
    if (value)
        _starting = Start(StartTesting());
    else
        StopTesting();
}

void ConstructorTestManager::OnDestroy() {
    // The flag is static and outlives the scene, so it is cleared here; the room is left only if a
    // drive was on.
    if (std::exchange(MapConstructor::ConstructorOnly::isTesting, false))
        Network::LeaveRoom();
}

Routine ConstructorTestManager::StartTesting() {
    // The car of the last drive is there until the end of this frame.
    co_await Wait::NextFrame();
    // The order matters: the connection is dropped before going offline, and the room is created
    // offline, so the test drive stays local.
    Network::Disconnect();
    Network::SetOffline(true);
    Network::CreateRoom(Network::Nickname());
    co_await Wait::Until(Network::InRoom);

    const Vehicles& cars = Vehicles::Instance();
    const Object& target = *_setup.spawnTarget;
    // The car starts one unit above the target and keeps only its yaw, so a tilted target does not
    // tip it over.
    if (Object* car =
            Network::Instantiate(cars.vehicles[size_t(cars.ChosenIndex())],
                                 target.Position() + Axis::UP, YawOnly(target.Rotation())))
        InitializeVehicle(car->Require<VehicleController>());
}

// The car goes with the room.
void ConstructorTestManager::StopTesting() {
    SkidMarks::Clean();
    Network::LeaveRoom();
    Network::Disconnect();
    Network::SetOffline(true);
}

} // namespace ConstructorTester
