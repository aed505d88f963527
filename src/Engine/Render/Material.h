// How a surface looks. A plain value: copy it to vary it, and change its fields at any time.
//
//     MakeMaterial({.color = Color::Hex(0x30343C), .smoothness = 0.2f, .texture = grain})
#pragma once

#include "Engine/Render/Texture.h"

#include <string>
#include <string_view>

// Named switches of the shaders.
class Keywords {
public:
    // On a material: covered in snow.
    static constexpr std::string_view SNOW = "_SNOW";
    // On a material: a see-through ghost.
    static constexpr std::string_view RESPAWNED = "_RESPAWNED";
    // Global: car paint shows its scratches.
    static constexpr std::string_view SCRATCHES = "_SRATCHES";

    // The ones that hold for every material.
    static Keywords& Global();

    bool Has(std::string_view keyword) const;
    void Set(std::string_view keyword, bool enabled);

private:
    std::vector<std::string> _enabled;
};

enum class Shading {
    Lit,   // colour x texture x vertex colour, under the sun, the sky and the lamps
    Unlit, // the same product as it stands, plus emission: signs, glows, skid marks
    Paint, // two colours under a clear coat; a vertex's red is its scratch depth, 0 for none
    Glass, // always blended: the colour's alpha is the tint, and reflections stay at any tint
};

enum class Blend { Opaque, Alpha, Additive };
enum class Cull { Back, Front, None };

struct Material {
    std::string name;
    Shading shading = Shading::Lit;

    Color color;
    // Paint: the colour of faces that turn away from the eye. `color`, when there is none.
    std::optional<Color> color2;
    // Paint: how much darker those faces are, 0..1.
    float darken = 0;

    float metallic = 0;
    // Lit surfaces of 0.5 and more, and metals, also mirror the sky, which costs more to draw.
    float smoothness = 0.25f;
    // Paint: 0 is matte, 1 a mirror-like varnish.
    float coatSmoothness = 1;

    // Light given off: emission x emissionStrength x emissionMap. Strengths above 1 bloom.
    Color emission = Colors::BLACK;
    float emissionStrength = 1;

    // Both hold sRGB colours.
    TexturePtr texture;
    TexturePtr emissionMap;
    Vec2 uvScale{1};
    Vec2 uvOffset;
    Vec2 uvScroll; // per second

    Blend blend = Blend::Opaque;
    Cull cull = Cull::Back;
    // Off: drawn last and through everything, as an editor's handles are.
    bool depthTest = true;
    // For markings that lie in the plane of another surface, and must win over it.
    bool overlay = false;
    bool fog = true;

    Keywords keywords;

    bool IsTransparent() const;
};

using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr MakeMaterial(Material material) {
    return std::make_shared<Material>(std::move(material));
}
