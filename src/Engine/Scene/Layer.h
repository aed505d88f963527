// Every object is on one layer. Cameras, ray casts and bodies choose what they see by masks of
// them.
#pragma once

#include <cstdint>

enum class Layer : uint8_t {
    Default,
    Interface,
    CarBody,         // a car's hull: what meets the track, the pads and the gates
    CarFullCollider, // the box around a whole car: what meets other cars
    Gizmo,           // editing aids, which nothing drives on
    MapPreview,      // a map that is being photographed; no other camera sees it
    HullOnly,        // met by cars' hulls but not felt by their wheels, as a ramp's spring is
};

class LayerMask {
public:
    constexpr LayerMask() = default;
    constexpr LayerMask(Layer layer) : _bits(1u << unsigned(layer)) {}

    static constexpr LayerMask All() { return ~LayerMask(); }

    constexpr bool Has(Layer layer) const { return (_bits & LayerMask(layer)._bits) != 0; }
    constexpr bool IsEmpty() const { return _bits == 0; }
    constexpr uint32_t Bits() const { return _bits; }

    constexpr LayerMask With(LayerMask other) const { return LayerMask(_bits | other._bits); }
    constexpr LayerMask Without(LayerMask other) const { return LayerMask(_bits & ~other._bits); }
    constexpr LayerMask operator~() const { return LayerMask(~_bits); }
    constexpr bool operator==(const LayerMask&) const = default;

private:
    constexpr explicit LayerMask(uint32_t bits) : _bits(bits) {}

    uint32_t _bits = 0;
};

constexpr LayerMask operator|(LayerMask a, LayerMask b) {
    return a.With(b);
}
constexpr LayerMask operator|(Layer a, Layer b) {
    return LayerMask(a).With(b);
}
