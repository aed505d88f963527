// How the wheels stand and the suspension carries them: camber, offset, width and size of the
// wheels; travel, damper and spring. The set-up screen writes the same values on the car.
#pragma once

#include "Tuning/Tuners/Tuner.h"

class VehicleController;

class WheelbaseTuner final : public Tuner<WheelbaseHolder> {
public:
    explicit WheelbaseTuner(std::string visualName);

    static constexpr const char* TYPE = "WheelbaseTuner";
    std::string Type() const override { return TYPE; }
    std::string Name() const override { return "WBase"; }
    // Throws outside a car.
    VehicleController& Controller() const;

    // Holds `holder` to its ranges first.
    void Apply() override;
    void Apply(const WheelbaseHolder& newHolder) { Take(newHolder); }

private:
    void OnCreate() override;
    WheelbaseHolder Defaults() const override;
};
