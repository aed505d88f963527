// The cloud save, as the server hands it back: the first byte says whether the rest is the gzip
// stream that is stored (0) or the JSON text still to be packed (1). A save that reads is taken
// into the preferences, and packs again to the same save.
#include "Game.h"

#include "App/Account/PlayerData.h"
#include "Core/Zipper.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    Fuzz::StartGame();
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const Bytes stored = data[0] % 2 == 0 ? Bytes(rest.begin(), rest.end()) : Zipper::Zip(rest);
    const std::optional<PlayerData> save = PlayerData::Unpack(stored);
    if (!save)
        return 0;
    if (PlayerData::Unpack(save->Pack()) != save)
        std::abort();
    PlayerSaves::SetDataToPrefs(*save);
    PlayerSaves::GetDataFromPrefs();
    return 0;
}
