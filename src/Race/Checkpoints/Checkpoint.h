// A gate that the local player's car must drive through. By its kind it may then send the car on
// to the next gate, or swap it for another.
#pragma once

#include "Engine/Physics/Contacts.h"
#include "Engine/Scene/Object.h"
#include "Map/Elements/CheckpointElement.h"

namespace Checkpoints {

class Checkpoint : public Component, public TriggerListener {
public:
    struct Setup {
        CheckpointType type = CheckpointType::Simple;
        std::string carName;
        bool randomCar = false;
    };

    Checkpoint() = default;
    explicit Checkpoint(Setup setup) : _own(std::move(setup)) {}

    // Takes the next place in the race order. One that nobody adds does so on its first frame.
    void Add();

    int Index() const { return _index; }
    bool IsLast() const;

    CheckpointType Type() const { return _element ? _element->Type() : _own.type; }
    const std::string& CarName() const { return _element ? _element->CarName() : _own.carName; }
    bool RandomCar() const { return _element ? _element->RandomCar() != 0 : _own.randomCar; }

    // Takes the next checkpoint and moves the car there, as fast as it was going.
    void Teleport() const;
    // Swaps the player's car at `pose`, keeping its motion. Null, and the player keeps the present
    // car, when the catalogue has no such car.
    Object* Transformation(const Pose& pose) const;

    // Brings the look in line with the kind. In the editor, that includes the car that it gives.
    void Visualize();
    void DisableVisualization();

private:
    friend class CheckpointManager;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnTriggerEntered(Collider& other) override;

    static Object* SpawnCar(const std::string& key, const Pose& pose);

    Setup _own;
    Ref<MapConstructor::Elements::CheckpointElement> _element; // in a custom map, where it decides
    Ref<Object> _visualizedCar;
    int _index = 0;
    bool _added = false;
};

} // namespace Checkpoints
