#include "Race/Car/CarHorn.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Multiplayer/NetView.h"
#include "Engine/Scene/Object.h"
#include "Vehicle/VehicleController.h"
#include "Vehicle/VehicleScene.h"

namespace {

constexpr const char* HORN_CALL = "HornRPC";

} // namespace

void CarHorn::OnCreate() {
    GetObject().Require<NetView>().Register(HORN_CALL, Senders::Controller, *this,
                                            &CarHorn::HornRPC);
}

void CarHorn::Horn() {
    GetObject().Require<NetView>().Call(HORN_CALL, CallTarget::All);
}

void CarHorn::HornRPC() {
    _source.Play();
}

void CarHornManager::Horn() {
    if (const VehicleController* car = VehicleScene::ActiveVehicle())
        if (auto* horn = car->GetObject().Get<CarHorn>())
            horn->Horn();
}
