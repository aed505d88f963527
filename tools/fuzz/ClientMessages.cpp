// What the server and the other players send to a game in a room: notices of players, properties,
// room events and remote calls, and states of networked objects. The first byte picks the scene
// that the master has the room in, which this game follows; then each piece of the input arrives
// as one packet, followed by a frame.
#include "Game.h"

#include "App/Loading/AsyncSceneLoader.h"
#include "App/SceneNames.h"
#include "Engine/Assets/Scenes.h"

namespace {

constexpr std::array SCENES{SceneNames::LOBBY, SceneNames::RACE, SceneNames::CITY};
constexpr int MOST_LOADING_FRAMES = 1000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const std::string scene = SCENES[data[0] % SCENES.size()];
    Fuzz::StartWithServices();
    Fuzz::EnterRoom({{Net::LOADED_SCENE_KEY, scene}});
    for (int i = 0;
         i < MOST_LOADING_FRAMES &&
         (AsyncSceneLoader::IsLoading() || Scenes::IsLoading() || Scenes::ActiveName() != scene);
         ++i)
        Fuzz::Frames();
    for (const std::span<const uint8_t> piece : Fuzz::Pieces({data + 1, size - 1}))
        Fuzz::Deliver(Bytes(piece.begin(), piece.end()));
    Fuzz::LeaveRoom();
    return 0;
}
