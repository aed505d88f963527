/*
 * Builds the night look as one fixed set of sky, light and fog values.
 */
#include "Engine/Render/Environment.h"

Atmosphere Atmosphere::Night() {
    // Designated initialisers must keep the members' declaration order, and a member left out
    // takes its default. sunDirection is only nearly of unit length, about 0.997.
    return {.sky = {.zenith = Color::Hex(0x060A1E),
                    .horizon = Color::Hex(0x2A2F58),
                    .cloud = Color::Hex(0x39406A),
                    .cloudShade = Color::Hex(0x141936),
                    .cloudCover = 0.3f,
                    .cloudSea = false,
                    .night = true,
                    .sunDirection = {0.45f, 0.55f, 0.7f},
                    .sunColor = Color::Hex(0xB4C6FF)},
            .sunStrength = 0.3f,
            .skyLight = Color::Hex(0x56638F),
            .groundLight = Color::Hex(0x453F4E),
            .fogDensity = 0.0022f};
}
