// A car's suspension set-up, kept on this device, and what carries it to the car.
#pragma once

#include "Engine/Scene/Service.h"

class VehicleController;

// Front and rear. The field names are the keys of the stored JSON.
struct CustomizerValues {
    float fCamber = 0, rCamber = 0;     // degrees
    float fDistance = 0, rDistance = 0; // metres
    float fDamp = 0, rDamp = 0;         // N s/m
    float fForce = 0, rForce = 0;       // N/m

    // As the car stands now.
    static CustomizerValues Of(const VehicleController& car);

    bool operator==(const CustomizerValues&) const = default;
};

struct Loadout {
    CustomizerValues customizerValues;
};

// Implemented by a component at or below the applier.
class LoadoutCustomizer {
public:
    // The applier has been enabled, and has its loadout.
    virtual void Initialize() = 0;
    virtual void Upgrade(const CustomizerValues& values) = 0;

protected:
    ~LoadoutCustomizer() = default;
};

// On the car's top object. On another player's car it does nothing.
class LoadoutApplier final : public Component {
public:
    LoadoutApplier(VehicleController& car, const std::string& saveName)
        : _car(car), _preference("Loadout_" + saveName) {}

    VehicleController& Car() const { return _car; }
    bool IsOwn() const;
    void Save() const;

    // With nothing stored, or something damaged, it is what the car was built with.
    Loadout loadout;

private:
    void OnCreate() override;
    void OnEnabled() override;
    void Load();

    VehicleController& _car;
    std::string _preference;
};

// Lets a scene's screens change the player's car.
class CustomizationManager final : public SceneService<CustomizationManager> {
public:
    // Null without a car, or with one that has no applier.
    LoadoutApplier* CurrentVehicle() const;
    void Customizer(const CustomizerValues& values) const;
};
