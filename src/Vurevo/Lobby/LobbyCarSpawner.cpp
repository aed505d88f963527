#include "Vurevo/Lobby/LobbyCarSpawner.h"

#include "App/Vehicles.h"
#include "Engine/Multiplayer/NetView.h"
#include "Vehicle/VehicleController.h"
#include "Vehicle/VehicleHooks.h"

namespace {
constexpr Vec3 DROP{0, 1, 0};
}

LobbyCarSpawner::LobbyCarSpawner(std::vector<Ref<Object>> spawnPoints, Object& garage)
    : _spawnPoints(std::move(spawnPoints)), _garage(garage), _owners(_spawnPoints.size(), NOBODY) {}

void LobbyCarSpawner::OnCreate() {
    Network::OnRoomEvent.Subscribe(*this, &LobbyCarSpawner::OnEvent);
    Network::OnPlayerLeft.Subscribe(*this, &LobbyCarSpawner::OnPlayerLeft);
    // The old master may have left with the question, or in the middle of a start.
    Network::OnMasterChanged.Subscribe(*this, [this](const Net::Player&) {
        if (!_car)
            AskAgain();
    });
    // The others have freed the place of a player who dropped.
    Network::OnJoinedRoom.Subscribe(*this, [this] {
        _placeIndex = NO_PLACE;
        AskAgain();
    });
}

void LobbyCarSpawner::AskSpawn() {
    if (_waitingForAnswer || !Network::InRoom())
        return;
    if (_placeIndex != NO_PLACE)
        return SpawnCar();
    _waitingForAnswer = true;
    Network::RaiseEvent(ClientAsksEventCode, _placeIndex, Net::Receivers::Master);
}

void LobbyCarSpawner::AskAgain() {
    _waitingForAnswer = false;
    AskSpawn();
}

void LobbyCarSpawner::DestroyCar() {
    if (_car)
        Network::Destroy(*std::exchange(_car, {}));
}

std::vector<Ref<Object>> LobbyCarSpawner::GetOccupiedPlaces() const {
    std::vector<Ref<Object>> occupied;
    for (size_t place = 0; place < _owners.size(); ++place)
        if (_owners[place] != NOBODY)
            occupied.push_back(_spawnPoints[place]);
    return occupied;
}

void LobbyCarSpawner::OnEvent(const Network::RoomEvent& event) {
    const std::optional<int> place = event.content.As<int>();
    const bool isPlace = place && *place >= NO_PLACE && *place < int(_owners.size());
    if (event.code == ClientAsksEventCode && isPlace)
        Answer(event.sender);
    else if (event.code == ServerAnswersEventCode && isPlace && event.fromMaster)
        TakePlace(*place);
    else if (event.code == ClientsRecieveChanges && event.fromMaster && !Network::IsMaster())
        TakeTable(event.content); // the master's own is the true one
}

// A player keeps the place it has; the place that a question names counts for nothing, since it
// could be anybody's.
void LobbyCarSpawner::Answer(int asker) {
    if (!Network::IsMaster())
        return Log::Error(
            "This code must be called only on master client, you're doing something wrong.");
    const Net::Player* player = Network::FindPlayer(asker);
    if (!player || player->inactive)
        return;
    int place = PlaceOf(asker);
    if (place == NO_PLACE && (place = PlaceOf(NOBODY)) != NO_PLACE)
        _owners[size_t(place)] = asker;
    if (place == NO_PLACE)
        Log::Error("Place index is still '-1', something gone wrong.");
    Network::RaiseEventFor({asker}, ServerAnswersEventCode, place);
    PublishTable();
}

void LobbyCarSpawner::TakePlace(int place) {
    _waitingForAnswer = false;
    _placeIndex = place;
    if (place == NO_PLACE)
        return;
    _owners[size_t(place)] = Network::LocalPlayer().actorNumber;
    SpawnCar();
    OnCarsChanged.Raise();
    OnPlaced.Raise();
}

// On the wire: whether each place is taken, and by whom.
void LobbyCarSpawner::PublishTable() {
    Net::Array occupied;
    for (const int owner : _owners)
        occupied.emplace_back(owner != NOBODY);
    const Net::Array owners(_owners.begin(), _owners.end());
    Network::RaiseEvent(ClientsRecieveChanges, Net::Array{occupied, owners});
    OnCarsChanged.Raise();
}

void LobbyCarSpawner::TakeTable(const Net::Value& table) {
    for (const size_t column : {0, 1})
        if (const auto* list = table[column].If<Net::Array>();
            !list || list->size() != _owners.size())
            return;
    for (size_t place = 0; place < _owners.size(); ++place)
        _owners[place] =
            table[0][place] == true ? table[1][place].As<int>().value_or(NOBODY) : NOBODY;
    OnCarsChanged.Raise();
}

void LobbyCarSpawner::OnPlayerLeft(const Net::Player& player) {
    // A dropped player's car would stay in the way of whoever gets the place next.
    for (const NetView* view : Object::FindAll<NetView>())
        if (view->IsMine() && view->Owner() && view->Owner()->inactive)
            Network::Destroy(view->GetObject());

    // Only the master's table goes out: the others' may be out of date.
    if (const int place = PlaceOf(player.actorNumber); place != NO_PLACE) {
        _owners[size_t(place)] = NOBODY;
        if (Network::IsMaster())
            PublishTable();
        else
            OnCarsChanged.Raise();
    }
}

int LobbyCarSpawner::PlaceOf(int actor) const {
    const auto found = std::find(_owners.begin(), _owners.end(), actor);
    return found == _owners.end() ? NO_PLACE : int(found - _owners.begin());
}

void LobbyCarSpawner::SpawnCar() {
    Network::DestroyOwnObjects(); // the last car, or one that a rejoin has brought back
    const Vehicles& catalogue = Vehicles::Instance();
    const Pose& place = GetPoint(_placeIndex).WorldPose();
    _car = Network::Instantiate(catalogue.vehicles[size_t(catalogue.ChosenIndex())],
                                place.position + DROP, place.rotation);
    if (!_car)
        return;
    auto& controller = _car->Require<VehicleController>();
    InitializeVehicle(controller);
    Rigidbody& body = controller.Body();
    body.SetConstraints(body.Constraints() | Freeze::PositionX | Freeze::PositionZ);
    // The car's sync gives its owner the controls back, so the override is what holds it.
    controller.canControl = false;
    controller.inputOverride = DriveInputs{.handbrake = 1};
    controller.drivetrain.engineRunning = false;
    _garage->SetActive(false);
}
