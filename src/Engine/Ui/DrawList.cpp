/*
 * Gathers a frame's triangles into batches that share a brush, texture and clip, and keeps
 * overlapping ones in painting order. Shape turns a rounded box into vertices in local units, with
 * its distance field already measured in pixels. DrawList::Add moves vertices to the screen, fades
 * them and puts them in the batch that BatchFor picks from the areas covered so far. Calls must
 * come in painting order, back to front.
 */
#include "Engine/Ui/DrawList.h"

namespace Ui {

void DrawList::Add(const Appearance& appearance, std::span<const Vertex> triangles, Brush brush,
                   const Texture* texture) {
    // Starts inside out, so that the first vertex sets both corners.
    Box bounds{Vec2(UNBOUNDED), Vec2(-UNBOUNDED)};
    for (const Vertex& vertex : triangles)
        bounds = {glm::min(bounds.min, vertex.position), glm::max(bounds.max, vertex.position)};
    if (bounds.IsEmpty())
        return;
    // Only what the clip leaves visible counts as covered, so hidden parts do not hold back later
    // merges.
    bounds = bounds.Transformed(appearance.toScreen).Within(appearance.clip);
    if (bounds.IsEmpty())
        return;

    Batch& batch = BatchFor(brush, texture, appearance.clip, bounds);
    batch.covered.push_back(bounds);
    for (Vertex vertex : triangles) {
        vertex.position = Transform(appearance.toScreen, vertex.position);
        vertex.color.a *= appearance.alpha;
        batch.triangles.push_back(vertex);
    }
}

void DrawList::AddBox(const Appearance& appearance, const Box& box, Color color, float radius) {
    const Shape shape{box, color, appearance.PixelsPerUnit(), radius};
    std::vector<Vertex> triangles;
    shape.AppendPart(triangles, shape.Extent());
    Add(appearance, triangles, Brush::Shape);
}

bool DrawList::Uses(Brush brush) const {
    return std::any_of(_batches.begin(), _batches.end(),
                       [brush](const Batch& batch) { return batch.brush == brush; });
}

// Triangles may join an earlier batch as long as they pass under nothing that they overlap.
DrawList::Batch& DrawList::BatchFor(Brush brush, const Texture* texture, const Box& clip,
                                    const Box& bounds) {
    // After a batch of shapes and one of glyphs, a new shape clear of the glyphs joins the first;
    // one that overlaps them starts a third. A match is taken before its own areas are checked,
    // since triangles within a batch keep their order.
    for (auto batch = _batches.rbegin(); batch != _batches.rend(); ++batch) {
        if (batch->brush == brush && batch->texture == texture && batch->clip == clip)
            return *batch;
        if (std::any_of(batch->covered.begin(), batch->covered.end(),
                        [&bounds](const Box& box) { return box.Overlaps(bounds); }))
            break;
    }
    // The reference holds only until another batch is added.
    return _batches.emplace_back(Batch{brush, texture, clip});
}

Box Shape::Extent() const {
    return box.Grown(std::max(softness / 2, 0.5f / pixelsPerUnit));
}

Vertex Shape::VertexAt(Vec2 point) const {
    // The radius is held to half the shorter side: ROUND on a 40 by 20 box gives 10 units, a pill.
    const Vec2 half = box.Size() * 0.5f;
    return {.position = point,
            .color = color,
            .offset = (point - box.Center()) * pixelsPerUnit,
            .halfSize = half * pixelsPerUnit,
            .radius = std::min({radius, half.x, half.y}) * pixelsPerUnit,
            .stroke = stroke * pixelsPerUnit,
            .softness = std::max(softness * pixelsPerUnit, 1.0f)};
}

void Shape::AppendPart(std::vector<Vertex>& triangles, const Box& part) const {
    if (!part.IsEmpty())
        for (const Vec2 corner : QUAD_CORNERS)
            triangles.push_back(VertexAt({corner.x == 0 ? part.min.x : part.max.x,
                                          corner.y == 0 ? part.min.y : part.max.y}));
}

void Shape::AppendAround(std::vector<Vertex>& triangles, const Box& hole) const {
    const Box all = Extent();
    const Box gap = hole.Within(all);
    if (gap.IsEmpty()) {
        AppendPart(triangles, all);
        return;
    }
    // The strips do not overlap, so a see-through colour is not laid down twice.
    AppendPart(triangles, {all.min, {all.max.x, gap.min.y}});
    AppendPart(triangles, {{all.min.x, gap.max.y}, all.max});
    AppendPart(triangles, {{all.min.x, gap.min.y}, {gap.min.x, gap.max.y}});
    AppendPart(triangles, {{gap.max.x, gap.min.y}, {all.max.x, gap.max.y}});
}

// A share of 0.3 makes three triangles, which end at 0.125, 0.25 and 0.3 turns.
void Shape::AppendSector(std::vector<Vertex>& triangles, float share) const {
    const Vec2 half = Extent().Size() * 0.5f;
    const auto onRim = [&](float turns) {
        const Vec2 direction(std::sin(turns * 2 * PI), std::cos(turns * 2 * PI));
        // Dividing by the longer component moves the point from a circle to a square: an eighth of
        // a turn gives (1, 1), a corner.
        const float reach = std::max(std::abs(direction.x), std::abs(direction.y));
        return VertexAt(box.Center() + direction / reach * half);
    };
    // In eighths, so that every corner of the box is a vertex.
    for (float from = 0; from < share; from += 0.125f)
        triangles.insert(triangles.end(), {VertexAt(box.Center()), onRim(from),
                                           onRim(std::min(from + 0.125f, share))});
}

} // namespace Ui
