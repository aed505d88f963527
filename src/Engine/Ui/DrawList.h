// A frame of the interface as triangles in screen pixels, sorted into as few batches as the
// overlaps allow. The renderer draws it; nothing here needs a graphics card.
#pragma once

#include "Core/Color.h"
#include "Engine/Ui/Element.h"

#include <span>

class Texture;

namespace Ui {

// Edges come from a distance field: a rounded box worked out per pixel, or a glyph of the atlas.
// The distance field's lengths are in pixels.
struct Vertex {
    Vec2 position;
    Vec2 uv;
    Color color;
    Vec2 offset;        // from the middle of the box
    Vec2 halfSize;      // for a glyph: x is the distance that the atlas's range 0..1 spans
    float radius = 0;   // for a glyph: how far it is thickened
    float stroke = 0;   // 0 when filled
    float softness = 1; // the width of the edge
    // Over the blurred world, the pixel is color x cover + world x backdrop.
    float cover = 1;
    Vec3 backdrop;
};

// The two triangles of a box, as shares of its size.
inline constexpr Vec2 QUAD_CORNERS[] = {{0, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 1}, {1, 0}};

enum class Brush { Shape, Glyphs, Picture, Backdrop };

class DrawList {
public:
    struct Batch {
        Brush brush = Brush::Shape;
        const Texture* texture = nullptr;
        Box clip;
        std::vector<Vertex> triangles;
        std::vector<Box> covered;
    };

    // The triangles are in the rectangle's local units.
    void Add(const Appearance& appearance, std::span<const Vertex> triangles, Brush brush,
             const Texture* texture = nullptr);
    // A plain rounded box, in the rectangle's local units.
    void AddBox(const Appearance& appearance, const Box& box, Color color, float radius = 0);

    const std::vector<Batch>& Batches() const { return _batches; }
    bool Uses(Brush brush) const;

private:
    Batch& BatchFor(Brush brush, const Texture* texture, const Box& clip, const Box& bounds);

    std::vector<Batch> _batches;
};

// Makes the triangles of a rounded box, or of parts of it. Lengths are in local units.
struct Shape {
    Box box;
    Color color;
    float pixelsPerUnit = 1;
    float radius = 0;
    float stroke = 0;
    float softness = 0;

    // The box with room for its soft edge.
    Box Extent() const;
    Vertex VertexAt(Vec2 point) const;
    void AppendPart(std::vector<Vertex>& triangles, const Box& part) const;
    // All but a hole in the middle, whose pixels would be wasted.
    void AppendAround(std::vector<Vertex>& triangles, const Box& hole) const;
    // Clockwise from the top.
    void AppendSector(std::vector<Vertex>& triangles, float share) const;
};

} // namespace Ui
