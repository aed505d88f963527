/*
 * Blends two states into one for a moment between them, as StateReplay needs when the time it
 * shows falls between two messages.
 */
#include "Race/Sync/Ferrow/StateCar.h"

#include "Race/Sync/BlendRotations.h"

namespace Ferrow {

StateCar StateCar::Lerp(const StateCar& start, const StateCar& end, float t) {
    t = Clamp01(t);
    // Teleport, rest flags, received time and serial keep their defaults, so the result is no
    // substitute for a buffered state.
    StateCar state;
    static_cast<CarControls&>(state) = end;
    for (const auto input : ANALOG_INPUTS)
        state.*input = ::Lerp(start.*input, end.*input, t);
    for (const auto vector :
         {&StateCar::position, &StateCar::scale, &StateCar::velocity, &StateCar::angularVelocity})
        state.*vector = ::Lerp(start.*vector, end.*vector, t);
    state.rotation = BlendRotations(start.rotation, end.rotation, t);
    state.ownerTimestamp = ::Lerp(start.ownerTimestamp, end.ownerTimestamp, t);
    return state;
}

} // namespace Ferrow
