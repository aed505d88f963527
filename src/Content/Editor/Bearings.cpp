/*
 * Gives the editor's user a sense of place: a fading ground grid in the scene, and a small cross
 * of coloured axes that hangs on the camera and so moves with it. Both are unlit meshes built from
 * code.
 */
#include "Content/Editor/EditorScreen.h"
#include "Content/Elements/Roads.h"
#include "Content/Shapes/Shapes.h"
#include "Content/Track/TrackProfile.h"
#include "Engine/Render/MeshRenderer.h"
#include "Map/Editor/EditorRig.h"

using namespace MapConstructor::Controllers;

namespace {

constexpr float CELL = Roads::GRID.x; // where new elements go
// A whole, even number of cells: the texture repeats once per cell, and lines pass through the
// origin.
constexpr float GRID_SIDE = 64 * CELL;

// One cell with lines along its edges. The shift by 2 splits each line over the seam, at pixels
// 254, 255, 0 and 1, so that tiling joins them into one 4 wide.
TexturePtr PaintCell() {
    constexpr int SIZE = 256;
    Image image(SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x)
            image.Set(x, y,
                      Color::Hex(0x1B3A78, (x + 2) % SIZE < 4 || (y + 2) % SIZE < 4 ? 0.7f : 0.1f));
    return MakeTexture(std::move(image));
}

void AddGrid(Object& grid) {
    MeshData sheet = Shapes::Surface(
        8, 8, [](float u, float v) { return Vec3(u - 0.5f, 0, v - 0.5f) * GRID_SIDE; });
    // Opaque out to a sixth of the side, half faded at a third and gone at a half, so the sheet's
    // square border never shows.
    for (Vertex& vertex : sheet.vertices)
        vertex.color.a = Clamp01(1.5f - 3 * glm::length(vertex.position) / GRID_SIDE);
    // Under the slabs that lie at height 0.
    grid.SetPosition({0, -Profiles::SLAB_THICKNESS, 0});
    grid.Add<EndlessGrid>(CELL);
    grid.Add<MeshRenderer>(MakeMesh(std::move(sheet)),
                           MakeMaterial({.shading = Shading::Unlit,
                                         .texture = PaintCell(),
                                         .uvScale = Vec2(GRID_SIDE / CELL),
                                         .blend = Blend::Alpha,
                                         .cull = Cull::None}));
}

// Red along x, green along y, blue along z.
void AddGizmo(Object& gizmo) {
    // Built once along +y. Turning it by -90 about z gives +x, and by 90 about x gives +z.
    MeshData arrow;
    arrow.Append(Shapes::Cylinder(0.0028f, 0.03f, 8), Shapes::At({0, 0.015f, 0}));
    arrow.Append(Shapes::Cone(0.008f, 0.016f, 12), Shapes::At({0, 0.036f, 0}));
    MeshData axes;
    axes.Append(Shapes::Tinted(arrow, Theme::DANGER), Shapes::At({}, {0, 0, -90}));
    axes.Append(Shapes::Tinted(arrow, Theme::GOOD));
    axes.Append(Shapes::Tinted(arrow, Color::Hex(0x1648E8)), Shapes::At({}, {90, 0, 0}));
    axes.Append(Shapes::Sphere(0.005f, 12));
    gizmo
        .Add<MeshRenderer>(MakeMesh(std::move(axes)),
                           MakeMaterial({.shading = Shading::Unlit, .fog = false}))
        .castsShadow = false;
    gizmo.Add<AxisPlanes>();
}

} // namespace

void AddBearings(Object& parent, Object& camera) {
    AddGrid(parent.AddChild("Grid"));
    AddGizmo(camera.AddChild("Gizmo"));
}
