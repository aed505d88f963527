// A picture in memory, and its PNG and JPEG forms.
#pragma once

#include "Core/Bytes.h"
#include "Core/Color.h"

#include <optional>

// Four bytes per pixel (red, green, blue, alpha), top row first.
struct Image {
    int width = 0;
    int height = 0;
    Bytes pixels;

    Image() = default;
    Image(int width, int height) : width(width), height(height), pixels(4ul * width * height) {}

    // Nothing when the data is damaged or the picture is absurdly large.
    static std::optional<Image> Decode(ByteSpan file);

    Color At(int x, int y) const;
    void Set(int x, int y, Color color);

    Bytes ToPng() const;
    Bytes ToJpeg(int quality) const;
};
