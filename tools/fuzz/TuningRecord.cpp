// A car's tuning record, as another player's car sends it with "LoadTuners": the first byte says
// whether the rest is the gzip stream that travels (0) or the JSON text still to be packed (1).
// A record that reads writes back as the same record.
#include "Game.h"

#include "App/Vehicles.h"
#include "Core/Zipper.h"
#include "Engine/Multiplayer/NetView.h"
#include "Engine/Scene/Object.h"
#include "Tuning/TuningHolder.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (const auto record = TuningHolder::FromJson(rest))
        if (TuningHolder::FromJson(record->ToJson()) != record)
            std::abort();

    Fuzz::StartGame();
    Fuzz::EnterRoom();
    Object* car = Fuzz::SpawnOthersCar(Vehicles::Instance().vehicles.front());
    if (!car)
        std::abort();
    const Bytes sent = data[0] % 2 == 0 ? Bytes(rest.begin(), rest.end()) : Zipper::Zip(rest);
    Fuzz::Deliver(
        Net::EncodeNotice(Net::Tell::Call{{.sender = 2, .fromMaster = true, .fromController = true},
                                          car->Require<NetView>().Id(),
                                          "LoadTuners",
                                          {sent}}));
    Fuzz::Frames(2);
    Fuzz::LeaveRoom();
    return 0;
}
