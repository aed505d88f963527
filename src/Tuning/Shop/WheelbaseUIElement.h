// The shop's panel for the wheel geometry and the suspension. It shows how the car's wheels stand,
// and stores all the sliders whenever one moves.
#pragma once

#include "Tuning/Customizer/AxleSliders.h"
#include "Tuning/Shop/ShopPanel.h"
#include "Tuning/Tuners/WheelbaseTuner.h"

namespace TuningShop {

class WheelbaseUIElement final : public ShopPanel<WheelbaseTuner> {
public:
    struct Setup {
        AxleSliders camber, suspensionDistances, suspensionDampers, suspensionSprings, offset,
            width, radius;
    };

    explicit WheelbaseUIElement(Setup sliders);

    void OnChanged();
    void ResetValues();

private:
    void Open(WheelbaseTuner& tuner) override { SetValuesFromCar(tuner.Controller()); }
    int PriceOf(const WheelbaseTuner&) const override;
    void SetValuesFromCar(const VehicleController& car);

    Setup _sliders;
};

} // namespace TuningShop
