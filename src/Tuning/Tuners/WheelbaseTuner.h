// How the wheels stand: camber, offset and width.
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
    WheelbaseHolder Defaults() const override;
};
