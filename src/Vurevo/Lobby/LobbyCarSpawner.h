// Stands every player's car on a place of its own. The master hands out the places; each player
// then creates its own car there.
#pragma once

#include "Engine/Multiplayer/Network.h"
#include "Engine/Scene/Object.h"

class LobbyCarSpawner final : public Component {
public:
    static constexpr int ClientAsksEventCode = 1;
    static constexpr int ServerAnswersEventCode = 2;
    static constexpr int ClientsRecieveChanges = 3;
    static constexpr int NO_PLACE = -1;

    // `garage` is shown until this player's car stands.
    LobbyCarSpawner(std::vector<Ref<Object>> spawnPoints, Object& garage);

    // The table of places has changed.
    Event<> OnCarsChanged;
    // This player has been given a place.
    Event<> OnPlaced;

    // Asks for a place, or with one creates the car on it anew.
    void AskSpawn();
    void DestroyCar();

    int PlaceIndex() const { return _placeIndex; }
    Object& GetPoint(int index) const { return *_spawnPoints.at(size_t(index)); }
    // In the order of the places.
    std::vector<Ref<Object>> GetOccupiedPlaces() const;

private:
    static constexpr int NOBODY = -1;

    void OnCreate() override;
    void OnFirstFrame() override { AskSpawn(); }
    void OnDestroy() override { DestroyCar(); }

    void OnEvent(const Network::RoomEvent& event);
    void Answer(int asker);
    void TakePlace(int place);
    void TakeTable(const Net::Value& table);
    void OnPlayerLeft(const Net::Player& player);
    void AskAgain();
    void PublishTable();
    int PlaceOf(int actor) const;
    void SpawnCar();

    std::vector<Ref<Object>> _spawnPoints;
    Ref<Object> _garage;
    std::vector<int> _owners; // an actor number for each place
    Ref<Object> _car;
    int _placeIndex = NO_PLACE;
    bool _waitingForAnswer = false;
};
