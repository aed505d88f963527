// The timestamped message of a FerrowCar: each piece of the input is one message about another
// player's car. Whatever they say, the car stays somewhere in the world.
#include "Game.h"

#include "Engine/Multiplayer/NetView.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Scene/Object.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::StartGame();
    Fuzz::EnterRoom();
    Object* car = Fuzz::SpawnOthersCar(Fuzz::FERROW_CAR);
    if (!car)
        std::abort();
    const int viewId = car->Require<NetView>().Id();
    for (const std::span<const uint8_t> piece : Fuzz::Pieces({data, size}))
        Fuzz::DeliverState(viewId, {{true, Bytes(piece.begin(), piece.end())}});
    Fuzz::Frames(3);
    if (!IsFinite(car->Position()) || !IsFinite(car->Require<Rigidbody>().Velocity()))
        std::abort();
    Fuzz::LeaveRoom();
    return 0;
}
