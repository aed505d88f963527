// How a collider's surface behaves under whatever touches it.
#pragma once

struct PhysicsMaterial {
    // Between two colliders the lower one holds, so a slippery hull slides on anything.
    float friction = 0.6f;
    // The share of an impact's speed that comes back. The higher of the two holds.
    float bounce = 0;
    // Scales what a tyre can get from this surface.
    float grip = 1;

    bool operator==(const PhysicsMaterial&) const = default;
};

namespace PhysicsMaterials {
inline constexpr PhysicsMaterial SNOW{.friction = 0.1f, .grip = 0.4f};
inline constexpr PhysicsMaterial CAR_HULL{.friction = 0.12f};
} // namespace PhysicsMaterials
