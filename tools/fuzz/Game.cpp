/*
 * Runs the game's loop inside a fuzz target and plays the server to it. StartGame makes one loop
 * and one temporary data folder, which are kept until the process exits. EnterRoom gives the
 * network client a FedLink and walks it through the notices of a join. After that, Deliver queues
 * a packet on the link and runs a frame, in which the client can collect it; DeliverState and
 * SpawnOthersCar build their packets and go the same way. LeaveRoom drops the connection but keeps
 * the loop, so the next input can enter again.
 */
#include "Game.h"

#include "Content/Content.h"
#include "Content/Scenes/Services.h"
#include "Core/Log.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Assets/Scenes.h"
#include "Engine/GameLoop.h"
#include "Engine/Multiplayer/Client.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Time.h"
#include "Net/Packing.h"
#include "Net/StatePacket.h"
#include "Platform/Folders.h"
#include "Platform/Prefs.h"
#include "Platform/Settings.h"
#include "Race/Sync/Ferrow/FerrowCar.h"
#include "Vehicle/VehicleAssembly.h"

#include <cstdlib>

namespace Fuzz {
namespace {

// The server's end is the fuzz input: what the game sends goes nowhere.
class FedLink final : public Net::Link {
public:
    void Send(Bytes, Net::Delivery) override {}
    void Flush() override {}
    // Hands over the queue and leaves it empty, so each packet is received once.
    std::vector<Packet> Receive() override { return std::exchange(incoming, {}); }
    std::optional<Net::DisconnectCause> Closed() const override { return std::nullopt; }
    int PingMs() const override { return 40; }
    // The same clock that Deliver stamps packets with.
    double Now() const override { return Time::RealNow(); }

    std::vector<Packet> incoming;
};

constexpr const char* EMPTY_SCENE = "Empty";

std::unique_ptr<GameLoop> loop;
std::string dataFolder;

// Null when the client has no link or one of another kind.
FedLink* Link() {
    return dynamic_cast<FedLink*>(Network::TheClient().link.get());
}

void Remove() {
    // The loop goes first, while the folder that it was started with still exists.
    loop.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
}

} // namespace

void StartGame() {
    if (loop)
        return;
    if (!std::getenv("GAUNTLET_FUZZ_LOG"))
        Log::SetPrintedLevel(Log::Level::Error);
    // mkdtemp replaces the X's in place, so dataFolder then holds the real name.
    dataFolder = (std::filesystem::temp_directory_path() / "gauntlet-fuzz-XXXXXX").string();
    if (!mkdtemp(dataFolder.data()))
        std::abort();
    Folders::SetData(dataFolder);
    // Where no server can be, so that nothing but the fuzz input reaches the game.
    Settings::Current().server = {"127.0.0.1", 1};
    Settings::Current().probeHost.clear();
    Prefs::Open(Path(dataFolder) / "preferences.json");
    loop = std::make_unique<GameLoop>(GameLoop::Options{});
    RegisterContent();
    Assets::RegisterTemplate(
        FERROW_CAR,
        [](Object& car) {
            car.Add<NetView>();
            AssembleVehicle(car, {});
            car.Add<Ferrow::FerrowCar>();
        },
        Assets::Use::Networked);
    // Registered after this file's statics were built, so it runs before they are destroyed.
    std::atexit(Remove);
}

void StartWithServices() {
    // StartGame and EnterRoom set the loop too, so a target that needs the services must call this
    // before either; afterwards it returns without placing them.
    if (loop)
        return;
    StartGame();
    Scenes::Register(EMPTY_SCENE, [] {});
    PlaceServices();
    Frames();
}

// Needs StartWithServices, which registers the empty scene. A load that has not finished after 100
// frames aborts, so that a hang shows up as a crash.
void EmptyScene() {
    Scenes::Load(EMPTY_SCENE);
    constexpr int MOST_FRAMES = 100;
    for (int i = 0; Scenes::IsLoading() || Scenes::ActiveName() != EMPTY_SCENE; ++i)
        if (i == MOST_FRAMES)
            std::abort();
        else
            Frames();
}

void Frames(int count) {
    // Needs the loop, so StartGame must have run. Each tick is given the same 0.02, however long
    // the last one took.
    for (int i = 0; i < count; ++i)
        loop->Tick(0.02, false);
}

void Clear(Object& object) {
    object.Destroy();
    Frames();
}

void EnterRoom(Net::Properties roomProperties) {
    StartGame();
    Network::Client& client = Network::TheClient();
    // Must be in place before the first Deliver, which would otherwise drop the welcome and only
    // run a frame.
    client.link = std::make_unique<FedLink>();
    client.state = Network::State::Connecting;
    Deliver(Net::EncodeNotice(Net::Tell::Welcome{Time::RealNow(), 2}));
    // Whatever the menu asked for on connecting, this is the answer.
    client.state = Network::State::Joining;
    const auto player = [](int actor) {
        return Net::Player{actor, fmt::format("user{}", actor), fmt::format("Player {}", actor)};
    };
    Deliver(Net::EncodeNotice(Net::Tell::JoinedRoom{
        "fuzz", {}, std::move(roomProperties), {player(2), player(1)}, 1, 2}));
    // The menu may be loading again, and holding back what arrives until it stands.
    constexpr int MOST_FRAMES = 1000;
    for (int i = 0; !Network::InRoom(); ++i)
        if (i == MOST_FRAMES)
            std::abort();
        else
            Frames();
}

void Deliver(Bytes packet) {
    if (FedLink* link = Link())
        link->incoming.push_back({std::move(packet), Time::RealNow()});
    Frames();
}

// The components' values go into one flat run with an empty value between neighbours: {a} and {b,
// c} pack as a, empty, b, c. If AppendState refuses the state, nothing is delivered and no frame
// runs.
void DeliverState(int viewId, const std::vector<Net::Array>& values) {
    Bytes state;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            Net::Pack({}, state);
        for (const Net::Value& value : values[i])
            Net::Pack(value, state);
    }
    Bytes packet;
    if (Net::AppendState(packet, {viewId, state}))
        Deliver(std::move(packet));
}

Object* SpawnOthersCar(std::string_view key) {
    // Counted from actor 2's multiple: with 1000 views per actor it would be 2001. The id is the
    // same on each call, so a room has place for one such car.
    constexpr int VIEW_ID = 2 * Net::VIEWS_PER_ACTOR + 1;
    Deliver(Net::EncodeNotice(
        Net::Tell::Spawned{{VIEW_ID, std::string(key), {0, 1, 0}, {}, Ownership::Fixed}, 2}));
    // Deliver has already run a frame, so the car can be looked up by now.
    NetView* view = NetView::Find(VIEW_ID);
    return view ? &view->GetObject() : nullptr;
}

void LeaveRoom() {
    Network::Disconnect();
    Frames();
}

} // namespace Fuzz
