// A rounded box of colour or of a texture, with an outline and a soft shadow if wanted.
#pragma once

#include "Engine/Ui/Graphic.h"

namespace Ui {

// As a radius: a circle, or a pill.
inline constexpr float ROUND = UNBOUNDED;

class Image final : public Graphic {
public:
    enum class Fill { Horizontal, Vertical, Radial }; // from the left, the bottom, the top

    struct Outline {
        float width = 0;
        Color color;
    };

    struct Shadow {
        float blur = 0;
        Vec2 offset;
        Color color = Colors::BLACK;
    };

    explicit Image(Color tint = Colors::WHITE, float cornerRadius = 0) : radius(cornerRadius) {
        color = tint;
        blocksPointer = true;
    }

    float radius;
    float stroke = 0; // above 0, only a band of this width is drawn: a frame, or a ring
    float shade = 0;  // how much darker the bottom is than the top, 0..1
    Outline outline;
    Shadow shadow;

    std::shared_ptr<Texture> texture;
    Box uv{{0, 0}, {1, 1}}; // the part of the texture to show, from its top left

    Fill fill = Fill::Horizontal;
    float fillAmount = 1;

    // The world shows through blurred, as far as the colour's alpha lets it.
    bool blursBackdrop = false;
    Color backdropTint;

    void Paint(DrawList& list, const Appearance& appearance) override;

private:
    void PaintShadow(DrawList& list, const Appearance& appearance, Shape shape) const;
    void PaintBody(DrawList& list, const Appearance& appearance, const Shape& shape) const;
};

} // namespace Ui
