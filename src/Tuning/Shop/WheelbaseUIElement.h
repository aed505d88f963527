// The shop's panel for the wheel geometry. It shows how the car's wheels stand, and stores the
// sliders whenever one moves. The suspension values of the record are kept as they are: the car
// does not follow them, and the set-up screen changes the suspension that the car has.
#pragma once

#include "Tuning/Customizer/AxleSliders.h"
#include "Tuning/Shop/ShopPanel.h"
#include "Tuning/Tuners/WheelbaseTuner.h"

namespace TuningShop {

class WheelbaseUIElement final : public ShopPanel<WheelbaseTuner> {
public:
    struct Setup {
        AxleSliders camber, offset, width;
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
