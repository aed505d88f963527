// A car's tuning record. The first byte says how the rest arrives: as the gzip stream that another
// player's car sends with "LoadTuners" (0), as the JSON text still to be packed for it (1), or as
// the record that the player's own car finds stored in the preferences (2). A record that reads
// writes back as the same record, and a stored one, once read and saved, is read and saved again
// unchanged.
#include "Game.h"

#include "App/Vehicles.h"
#include "Core/Zipper.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Multiplayer/NetView.h"
#include "Engine/Scene/Object.h"
#include "Platform/Prefs.h"
#include "Tuning/TuningController.h"
#include "Tuning/TuningHolder.h"

#include <cstdlib>

namespace {

// The record that the player's own car saves after reading the stored one.
std::string ReadAndSave(const std::string& key) {
    const Vehicles& cars = Vehicles::Instance();
    Object* car = Assets::Instantiate(cars.vehicles.front());
    if (!car)
        std::abort();
    Fuzz::Frames(2);
    car->Require<TuningController>().Save();
    Fuzz::Clear(*car);
    return Prefs::GetString(key);
}

void Store(std::string_view record) {
    const std::string key = TuningController::PREFS_KEY + Vehicles::Instance().saveNames.front();
    Prefs::SetString(key, std::string(record));
    const std::string saved = ReadAndSave(key);
    if (ReadAndSave(key) != saved)
        std::abort();
    Prefs::Remove(key);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (const auto record = TuningHolder::FromJson(rest))
        if (TuningHolder::FromJson(record->ToJson()) != record)
            std::abort();

    Fuzz::StartGame();
    if (data[0] % 3 == 2) {
        Store(rest);
        return 0;
    }
    Fuzz::EnterRoom();
    Object* car = Fuzz::SpawnOthersCar(Vehicles::Instance().vehicles.front());
    if (!car)
        std::abort();
    const Bytes sent = data[0] % 3 == 0 ? Bytes(rest.begin(), rest.end()) : Zipper::Zip(rest);
    Fuzz::Deliver(
        Net::EncodeNotice(Net::Tell::Call{{.sender = 2, .fromMaster = true, .fromController = true},
                                          car->Require<NetView>().Id(),
                                          "LoadTuners",
                                          {sent}}));
    Fuzz::Frames(2);
    Fuzz::LeaveRoom();
    return 0;
}
