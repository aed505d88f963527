// What the server and the other players send to a game in a room: notices of players, properties,
// room events and remote calls, and states of networked objects. The first byte picks the scene
// that the master has the room in, which this game follows. A first piece that sets room
// properties gives those that the room has on joining; then each piece arrives as one packet,
// followed by a frame. Each input has a scene of its own.
#include "Game.h"

#include "App/Loading/AsyncSceneLoader.h"
#include "App/SceneNames.h"
#include "Engine/Assets/Scenes.h"

namespace {

// The city is left out: it takes seconds to build, and its cars are the race's.
constexpr std::array SCENES{SceneNames::LOBBY, SceneNames::RACE};
constexpr int MOST_LOADING_FRAMES = 1000;

Net::Properties PropertiesOnJoining(std::span<const uint8_t> piece, const std::string& scene) {
    const std::optional<Net::Notice> notice = Net::DecodeNotice(piece);
    const auto* set = notice ? std::get_if<Net::Tell::RoomPropertiesSet>(&*notice) : nullptr;
    Net::Properties properties = set ? set->update : Net::Properties();
    properties.Set(Net::LOADED_SCENE_KEY, scene);
    return properties;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const std::string scene = SCENES[data[0] % SCENES.size()];
    std::vector<std::span<const uint8_t>> pieces = Fuzz::Pieces({data + 1, size - 1});
    Fuzz::StartWithServices();
    Fuzz::EnterRoom(PropertiesOnJoining(pieces.empty() ? ByteSpan() : pieces.front(), scene));
    for (int i = 0;
         i < MOST_LOADING_FRAMES &&
         (AsyncSceneLoader::IsLoading() || Scenes::IsLoading() || Scenes::ActiveName() != scene);
         ++i)
        Fuzz::Frames();
    for (const std::span<const uint8_t> piece : pieces)
        Fuzz::Deliver(Bytes(piece.begin(), piece.end()));
    Fuzz::LeaveRoom();
    Fuzz::EmptyScene();
    return 0;
}
