// A pack of maps, the whole input, as the server's operator puts it into its packs folder: the game
// downloads it from a server on loopback, keeps it only as it was sent, and adds its maps to the
// library. Every map that it adds reads back as a valid map, and adding the pack again adds none.
#include "Game.h"
#include "LoopbackServer.h"

#include "App/Interface/Popup.h"
#include "Engine/Scene/Object.h"
#include "Map/File/FileSaver.h"
#include "Map/File/MapLoader.h"
#include "Map/Library/MapPack.h"
#include "Platform/Services/Packs.h"
#include "Platform/Settings.h"

#include <cstdlib>
#include <unistd.h>

using namespace MapConstructor;

namespace {

constexpr const char* PACK = "fuzzed";
constexpr int MOST_WAITS = 5000;

const Fuzz::LoopbackServer& TheServer() {
    static const Fuzz::LoopbackServer server;
    return server;
}

bool Download() {
    std::optional<Packs::Status> outcome;
    Packs::Download(PACK, [&outcome](const Packs::State& state) {
        if (state.status == Packs::Status::Completed || state.status == Packs::Status::Failed)
            outcome = state.status;
    });
    for (int i = 0; !outcome; ++i) {
        if (i == MOST_WAITS)
            std::abort();
        Fuzz::Frames();
        usleep(1000);
    }
    return outcome == Packs::Status::Completed;
}

void ClosePopups() {
    while (Popup::Instance && Popup::Instance->Current())
        Popup::Instance->Close();
}

void EmptyLibrary() {
    for (const Path& map : FileSaver::GetRecentFiles()) {
        std::error_code ignored;
        std::filesystem::remove(map, ignored);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::StartWithServices();
    const Fuzz::LoopbackServer& server = TheServer();
    Settings::Current().server = {"127.0.0.1", server.server.Port()};
    if (Files::Write(server.folder / "packs" / (std::string(PACK) + ".pack"), {data, size}))
        std::abort();
    Packs::Remove(PACK);
    EmptyLibrary();
    if (!Download())
        return 0;
    if (Packs::Read(PACK) != Bytes(data, data + size))
        std::abort();

    Object& card = Object::Create("Pack");
    auto& pack = card.Add<MapPack>(PACK);
    Fuzz::Frames();
    pack.AddToLibrary();
    ClosePopups();
    const std::vector<Path> added = FileSaver::GetRecentFiles();
    for (const Path& map : added)
        if (!MapLoader::ValidateMap(FileSaver::UnpackMapContent(Files::Read(map).value_or(Bytes())),
                                    {}))
            std::abort();
    pack.AddToLibrary();
    ClosePopups();
    if (FileSaver::GetRecentFiles() != added)
        std::abort();
    Fuzz::Clear(card);
    return 0;
}
