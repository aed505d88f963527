/*
 * Paints a rounded box in up to three layers: shadow, body and outline, each over the one before.
 * All of them start from one Shape, snapped to whole pixels and tinted by the highlight, and leave
 * out middles that would not show. The body also carries the texture, shading, partial fill and
 * blurred backdrop in its vertices before DrawList takes them.
 */
#include "Engine/Ui/Image.h"

namespace Ui {
namespace {

// The part of a rounded box that its corners do not cut into.
Box Core(const Shape& shape) {
    // A round corner cuts about 0.293 of its radius into the box along each side, so 0.3 and one
    // unit more clear it: a radius of 10 shrinks the box by 4.
    const Vec2 half = shape.box.Size() * 0.5f;
    return shape.box.Grown(-0.3f * std::min({shape.radius, half.x, half.y}) - 1);
}

// Edges on whole pixels are sharp, and boxes that meet leave no seam.
Box SnappedToPixels(const Appearance& appearance) {
    const Mat3& matrix = appearance.toScreen;
    const Box box{{}, appearance.size};
    // A turned, mirrored or flattened rectangle has no edges to line up this way.
    if (matrix[0].y != 0 || matrix[0].x <= 0 || matrix[1].y <= 0)
        return box;
    // Rounds on the screen and maps back: with scale 2 and offset 10.3, 5 lands on 20.3, is
    // rounded to 20 and returns as 4.85.
    const auto snap = [&matrix](Vec2 point) {
        return (glm::round(Transform(matrix, point)) - Vec2(matrix[2])) /
               Vec2(matrix[0].x, matrix[1].y);
    };
    return {snap(box.min), snap(box.max)};
}

Color Highlighted(Color color, float highlight) {
    // Mixed as a layer on top, so that it also shows on a see-through image.
    const float amount = std::abs(highlight);
    // An alpha of 0.5 under a highlight of 0.2 becomes 0.6, and the colour moves 0.2 / 0.6, a
    // third, towards white.
    const float alpha = Lerp(color.a, 1.0f, amount);
    const Color layer = highlight > 0 ? Colors::WHITE : Colors::BLACK;
    return alpha > 0 ? Lerp(color, layer, amount / alpha).WithAlpha(alpha) : color;
}

} // namespace

void Image::Paint(DrawList& list, const Appearance& appearance) {
    const Shape shape{SnappedToPixels(appearance), Highlighted(color, appearance.highlight),
                      appearance.PixelsPerUnit(), radius, stroke};
    // PaintBody divides by the box's size, so an empty box must stop here.
    if (shape.box.IsEmpty())
        return;
    if (shadow.blur > 0)
        PaintShadow(list, appearance, shape);
    // An effect runs even on a clear image, since it may change the vertices' colours.
    if (shape.color.a > 0 || blursBackdrop || effect)
        PaintBody(list, appearance, shape);
    if (outline.width > 0) {
        const Shape frame{shape.box, outline.color, shape.pixelsPerUnit, radius, outline.width};
        std::vector<Vertex> triangles;
        frame.AppendAround(triangles, Core(shape).Grown(-outline.width));
        list.Add(appearance, triangles, Brush::Shape);
    }
}

void Image::PaintShadow(DrawList& list, const Appearance& appearance, Shape shape) const {
    const bool hiddenUnderBody = blursBackdrop || color.a == 1;
    // Taken before the shape moves, because the hole must lie under the body and not under the
    // shifted shadow. A see-through or fading body needs the whole shadow.
    const Box hole = hiddenUnderBody && appearance.alpha == 1 ? Core(shape) : Box();
    shape.box = shape.box.Moved(shadow.offset);
    shape.color = shadow.color;
    shape.softness = shadow.blur;
    shape.radius += shadow.blur / 4;
    std::vector<Vertex> triangles;
    shape.AppendAround(triangles, hole);
    list.Add(appearance, triangles, Brush::Shape);
}

void Image::PaintBody(DrawList& list, const Appearance& appearance, const Shape& shape) const {
    std::vector<Vertex> triangles;
    if (fillAmount >= 1) {
        shape.AppendAround(triangles, stroke > 0 ? Core(shape).Grown(-stroke) : Box());
    } else if (fill == Fill::Radial) {
        shape.AppendSector(triangles, fillAmount);
    } else if (fillAmount > 0) {
        const int axis = fill == Fill::Horizontal ? X : Y;
        Box part = shape.Extent();
        // Cuts straight across at a share of the box itself, so 0.25 of a width of 200 ends at 50.
        // The other sides keep the room for their soft edges.
        part.max[axis] = shape.box.At(Vec2(fillAmount))[axis];
        shape.AppendPart(triangles, part);
    }

    for (Vertex& vertex : triangles) {
        const Vec2 share = (vertex.position - shape.box.min) / shape.box.Size();
        // Local y points up, while the texture's part is counted from its top.
        vertex.uv = uv.At({share.x, 1 - share.y});
        const float light = 1 - shade * (1 - share.y);
        vertex.color = vertex.color * Color{light, light, light, 1};
        if (blursBackdrop) {
            // Uses the alpha before the next line replaces it with 1. An alpha of 0.7 gives a
            // cover of 0.7 and 0.3 of the tint, and the vertex alpha is left for fading the whole.
            vertex.backdrop = Vec3(backdropTint.ToVec4()) * (1 - vertex.color.a);
            vertex.cover = std::exchange(vertex.color.a, 1.0f);
        }
    }
    if (effect)
        effect(triangles);
    const Brush brush = blursBackdrop ? Brush::Backdrop : texture ? Brush::Picture : Brush::Shape;
    list.Add(appearance, triangles, brush, brush == Brush::Picture ? texture.get() : nullptr);
}

} // namespace Ui
