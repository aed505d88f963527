/*
 * Gathers tinted pieces by finish, mirrored ones apart from single ones, and joins them into one
 * mesh per finish on request.
 */
#include "Content/Cars/Panels.h"

#include "Content/Cars/Stencil.h"
#include "Content/Shapes/Shapes.h"

void Panels::Add(const Style& style, MeshData piece, const Mat4& transform) {
    _halves[size_t(style.finish)].Append(Shapes::Tinted(std::move(piece), style.color), transform);
}

void Panels::AddOnce(const Style& style, MeshData piece, const Mat4& transform) {
    _singles[size_t(style.finish)].Append(Shapes::Tinted(std::move(piece), style.color), transform);
}

MeshPtr Panels::Whole(Finish finish) const {
    const MeshData half = Welded(_halves[size_t(finish)]);
    MeshData whole = _singles[size_t(finish)];
    whole.Append(half);
    whole.Append(half, Shapes::At({}, {}, {-1, 1, 1}));
    // The second welding joins the halves along x = 0, where their vertices coincide, if normals
    // and colours agree as well.
    return whole.indices.empty() ? nullptr : MakeMesh(Welded(whole));
}
