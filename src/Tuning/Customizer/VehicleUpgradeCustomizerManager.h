// Puts a loadout's camber and suspension on its car, for every player in the room.
#pragma once

#include "Vehicle/Loadout.h"

class VehicleUpgradeCustomizerManager final : public Component, public LoadoutCustomizer {
public:
    LoadoutApplier& ModApplier() const;

    void Initialize() override;
    // Applies and stores them. The room sees them the next time that the car is enabled.
    void Upgrade(const CustomizerValues& values) override;
    // Springs and dampers are held to their ranges. With a value that is not finite, nothing
    // changes.
    void UpgradeValues(const CustomizerValues& values);
    void UpgradeRPC(float fCamber, float rCamber, float fDistance, float rDistance, float fDamp,
                    float rDamp, float fForce, float rForce);

    static constexpr float MIN_SPRING = 10'000, MAX_SPRING = 100'000;
    static constexpr float MIN_DAMPER = 1'000, MAX_DAMPER = 10'000;

private:
    void OnCreate() override;
};
