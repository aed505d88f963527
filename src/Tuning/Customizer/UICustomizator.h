// The sliders that set the camber and the suspension of the player's car.
#pragma once

#include "Tuning/Customizer/AxleSliders.h"
#include "Vehicle/Loadout.h"

class UICustomizator final : public Component {
public:
    struct Setup {
        AxleSliders camber, suspensionDistances, suspensionDampers, suspensionSprings;
    };

    explicit UICustomizator(Setup sliders) : _sliders(std::move(sliders)) {}

    // Sets the sliders from the car.
    void CheckUI();
    void UpgradeByUI();
    void Upgrade(const CustomizerValues& values);

private:
    void OnEnabled() override { CheckUI(); }

    Setup _sliders;
};
