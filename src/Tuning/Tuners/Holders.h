// What each tuner remembers. The short field names are the keys of its JSON, which is stored and
// sent to other players.
#pragma once

#include "Core/Color.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

// A colour as whole channels, 0..255.
struct ColorHolder {
    int r = 255, g = 255, b = 255;

    static float ToFloat(int channel) { return float(channel) / 255; }
    static int ToInt(float channel) { return Color::ToByte(channel); }
    static ColorHolder From(Color color) {
        return {ToInt(color.r), ToInt(color.g), ToInt(color.b)};
    }

    Color GetColor() const;
    bool operator==(const ColorHolder&) const = default;
};

struct PaintHolder : ColorHolder {
    int r2 = 255, g2 = 255, b2 = 255;
    int t = 0; // the paint type

    PaintHolder() = default;
    PaintHolder(Color color, int type) : PaintHolder(color, color, type) {}
    PaintHolder(Color color, Color color2, int type);

    Color GetColor2() const { return ColorHolder{r2, g2, b2}.GetColor(); }
    bool operator==(const PaintHolder&) const = default;
};

struct WheelPaintHolder : ColorHolder {
    float s = 0.9f;  // smoothness
    float m = 0.22f; // metallic
    float d = 0.5f;  // the second colour's share of the first
    int t = 0;       // the paint type, for the shop alone

    bool operator==(const WheelPaintHolder&) const = default;
};

struct SmokePaintHolder : ColorHolder {
    bool operator==(const SmokePaintHolder&) const = default;
};

struct GlassHolder {
    float v = 0; // the tint's opacity

    bool operator==(const GlassHolder&) const = default;
};

struct VariantHolder {
    int i = 0;

    bool operator==(const VariantHolder&) const = default;
};
using PartHolder = VariantHolder;
using WheelHolder = VariantHolder;

struct Sticker {
    int index = 0;
    Vec3 pos;
    Vec3 rot; // Euler angles
    int paintType = 0;
    float n = 0, nf = 0;

    bool operator==(const Sticker&) const = default;
};

struct StickersHolder {
    static constexpr size_t MAX_STICKERS = 32;

    // Never null. Two holders are equal only when they share the very same list.
    std::shared_ptr<const std::vector<Sticker>> v = std::make_shared<std::vector<Sticker>>();

    bool operator==(const StickersHolder&) const = default;
};

// Front and rear. Suspension and radius are kept and sent, but not shown.
struct WheelbaseHolder {
    float fCamb = 0, rCamb = 0; // degrees
    float fDist = 0, rDist = 0;
    float fDam = 0, rDam = 0;
    float fSpr = 0, rSpr = 0;
    float fOfs = 0, rOfs = 0; // metres outward
    float fScX = 1, rScX = 1; // width scale
    float fRad = 1, rRad = 1; // radius scale

    bool operator==(const WheelbaseHolder&) const = default;
};

using AnyHolder = std::variant<PaintHolder, WheelPaintHolder, SmokePaintHolder, GlassHolder,
                               VariantHolder, StickersHolder, WheelbaseHolder>;

std::string WriteHolder(AnyHolder holder);
// Of the same kind as `defaults`, which stand in for missing fields. Throws when the text is not
// JSON, a field has the wrong type or is not finite, or there are too many stickers.
AnyHolder ReadHolder(std::string_view json, AnyHolder defaults);
