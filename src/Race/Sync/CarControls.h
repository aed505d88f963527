// What a driver is doing with a car, as both car messages carry it.
#pragma once

#include <array>
#include <cstdint>

class NetView;
class VehicleController;

struct CarControls {
    float gasInput = 0;
    float brakeInput = 0;
    float steerInput = 0;
    float handbrakeInput = 0;
    float clutchInput = 0;
    uint8_t gear = 0;
    bool direction = true; // forward
    bool changingGear = false;
    bool lowBeamHeadLightsOn = false;

    static CarControls Of(const VehicleController& car);
    // Holds each value to its range: they are another player's.
    void ApplyTo(VehicleController& car) const;
};

// In the order in which they travel.
inline constexpr std::array ANALOG_INPUTS{&CarControls::gasInput, &CarControls::brakeInput,
                                          &CarControls::steerInput, &CarControls::handbrakeInput,
                                          &CarControls::clutchInput};

// Only its owner's controls drive a car that cannot change hands. A car that is not networked, as
// in the garage or the intro, is left as its scene has set it.
void GiveControlToOwner(const NetView& view, VehicleController& car);
