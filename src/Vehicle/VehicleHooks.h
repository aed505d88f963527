// Where a car calls up into the game. A component on the car's top object inherits what it wants to
// hear; a car without one is simply not told.
#pragma once

class Object;
class VehicleController;

// Runs the car's VehicleInitializer. Whoever creates a car calls this right afterwards.
void InitializeVehicle(VehicleController& controller);

class VehicleInitializer {
public:
    virtual void Initialize() = 0;

protected:
    ~VehicleInitializer() = default;
};

class TransportListener {
public:
    // The last step of VehicleScene::Transport.
    virtual void OnTransported() = 0;

protected:
    ~TransportListener() = default;
};

// Hides parts of a car with distance.
class DetailGroups {
public:
    enum Group { NEAR, MID_RANGE, ALWAYS, COUNT };

    virtual void AddToLod(int index, Object& object) = 0;
    // Adds the object to the groups of its parent, when that has any.
    static void AddObject(int index, Object& object);

protected:
    ~DetailGroups() = default;
};
