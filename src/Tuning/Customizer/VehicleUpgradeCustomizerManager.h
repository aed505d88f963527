// Puts a loadout's camber and suspension on its car, for every player in the room.
#pragma once

#include "Vehicle/Loadout.h"

class VehicleUpgradeCustomizerManager final : public Component, public LoadoutCustomizer {
public:
    LoadoutApplier& ModApplier() const;

    void Initialize() override;
    // Applies and stores them, and the shop's record of the car takes them too, so that the two
    // never disagree. The room sees them the next time that the car is enabled.
    void Upgrade(const CustomizerValues& values) override;
    // Springs and dampers are held to their ranges. With a value that is not finite, nothing
    // changes.
    void UpgradeValues(const CustomizerValues& values);
    void UpgradeRPC(float fCamber, float rCamber, float fDistance, float rDistance, float fDamp,
                    float rDamp, float fForce, float rForce);

    static constexpr float MIN_SPRING = 10'000, MAX_SPRING = 100'000;
    static constexpr float MIN_DAMPER = 1'000, MAX_DAMPER = 10'000;
    static float Spring(float value) { return std::clamp(value, MIN_SPRING, MAX_SPRING); }
    static float Damper(float value) { return std::clamp(value, MIN_DAMPER, MAX_DAMPER); }

private:
    void OnCreate() override;
};

// The set-up and the shop's stance keep one camber and one suspension: the wheels'. Each screen
// stores what it sets in its own record, and these bring the other record up to the wheels.
void TakeIntoRecord(const VehicleController& car);
void TakeIntoLoadout(const VehicleController& car);
