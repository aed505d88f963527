// The finishes that body and rims can be painted in.
#pragma once

#include <string>
#include <vector>

struct PaintType {
    // What the paint turns to where it faces away from the eye.
    enum class ColorDistortion { None, Chameleon, Shift };

    std::string visualName; // a key of the string table
    float Smoothness = 0;
    float ClearcoatSmoothness = 0;
    float Metallic = 0;
    float Darken = 0;
    ColorDistortion Distortion = ColorDistortion::None;
    int Price = 0;
};

struct PaintTypeManager {
    static constexpr const char* ASSET_KEY = "PaintTypeManager";

    static const PaintTypeManager& Instance();

    // An index outside the list means its first type or its last.
    int ClampIndex(int index) const;
    const PaintType& At(int index) const { return Types[size_t(ClampIndex(index))]; }

    std::vector<PaintType> Types; // at least one
};
