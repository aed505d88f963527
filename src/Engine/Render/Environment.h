// A scene's sky, sun and fog. A scene without one has a clear day.
//
//     Object::Create("Environment").Add<Environment>(Atmosphere::Night());
#pragma once

#include "Engine/Render/Listed.h"
#include "Engine/Render/Texture.h"

struct Sky {
    Color zenith = Color::Hex(0x2F7FE0);
    Color horizon = Color::Hex(0xCFE8FF); // and the fog
    Color cloud = Color::Hex(0xFFFFFF);
    Color cloudShade = Color::Hex(0x9DBDE8);
    float cloudCover = 0.45f;
    bool cloudSea = true;
    // Stars, and the sun is a moon.
    bool night = false;
    // Toward the sun; any length.
    Vec3 sunDirection{-0.55f, 0.68f, -0.35f};
    Color sunColor = Color::Hex(0xFFF2DC);
};

// All but the fog is compiled into the shaders: choose one for a scene, and do not animate it.
struct Atmosphere {
    Sky sky;
    float sunStrength = 1.05f;
    // Light from straight above and from straight below.
    Color skyLight = Color::Hex(0xA4B8DA);
    Color groundLight = Color::Hex(0x8C909C);
    // At 1 / fogDensity metres, half of a surface's colour is left.
    float fogDensity = 0.0011f;

    static Atmosphere Night();
};

// Light baked for surfaces that stand still. It adds to the sun and the sky.
struct Lightmap {
    static constexpr float BRIGHTEST = 4; // the light that white stands for

    TexturePtr color;      // sRGB
    TexturePtr direction;  // where the light comes from, as a world normal
    TexturePtr shadowMask; // red: how much of the sun arrives
};

class Environment : public Listed<Environment> {
public:
    explicit Environment(const Atmosphere& atmosphere = {}) : atmosphere(atmosphere) {}

    // Of the live ones, the last to be enabled.
    static Environment* Active() { return All().empty() ? nullptr : All().back(); }

    Atmosphere atmosphere;
    std::vector<Lightmap> lightmaps;
    bool directionalLightmaps = false;
};
