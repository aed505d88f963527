/*
 * Computes the light that lamps throw on each receiver and stores it as one square texture per
 * receiver. BakeLightmaps fits the mesh's texture coordinates to the square, and Unwrap finds the
 * position and normal behind each texel. LightTile then adds up the lamps tile by tile, dropping
 * lamps and obstacles that cannot matter before Brightness tests the single rays. Texels that no
 * triangle comes near are left as the new image has them.
 */
#include "App/Graphics/LightmapBaker.h"

#include <span>

namespace {

// Lamps and obstacles are sifted once for each square of this many texels.
constexpr int TILE = 16;
// A texel this far outside a triangle, in texels, still takes its light, so that filtering at the
// triangle's edge brings in no black.
constexpr float BLEED = 1.5f;
// Rays start this far off their surface.
constexpr float LIFT = 0.02f;

struct Texel {
    Vec3 position;
    Vec3 normal;
    float outside = BLEED; // of the nearest triangle
    bool IsUsed() const { return outside < BLEED; }
};

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// The scale and offset that take the mesh's texture coordinates to 0..1.
Vec4 FitToSquare(const MeshData& mesh) {
    Bounds range;
    for (const Vertex& vertex : mesh.vertices)
        range.Enclose(Vec3(vertex.uv, 0));
    // Coordinates from 2 to 4 get scale 0.5 and offset -1. The floor avoids a division by zero
    // when they have no extent along an axis.
    const Vec2 scale = 1.0f / glm::max(Vec2(range.Size()), 1e-6f);
    return {scale, -Vec2(range.min) * scale};
}

// The corners' `uv` are in texels.
void Rasterize(const std::array<Vertex, 3>& corners, int size, std::vector<Texel>& texels) {
    const auto& [a, b, c] = corners;
    // Twice the signed area. A mirrored triangle makes it negative, which cancels out in the
    // weights.
    const float area = Cross(b.uv - a.uv, c.uv - a.uv);
    if (area == 0)
        return;
    // The height of each corner above its opposite side, in texels; a weight times its height is
    // the distance from that side.
    const Vec3 heights = std::abs(area) / Vec3(glm::distance(b.uv, c.uv), glm::distance(c.uv, a.uv),
                                               glm::distance(a.uv, b.uv));
    const IVec2 low = glm::max(IVec2(glm::min(a.uv, glm::min(b.uv, c.uv)) - BLEED), 0);
    const IVec2 high = glm::min(IVec2(glm::max(a.uv, glm::max(b.uv, c.uv)) + BLEED), size - 1);
    for (int y = low.y; y <= high.y; ++y)
        for (int x = low.x; x <= high.x; ++x) {
            const Vec2 point = Vec2(x, y) + 0.5f;
            const Vec3 weights =
                Vec3(Cross(b.uv - point, c.uv - point), Cross(c.uv - point, a.uv - point),
                     Cross(a.uv - point, b.uv - point)) /
                area;
            // With corners (0,0), (4,0) and (0,4), texel (1,1) has weights 0.25, 0.375, 0.375 and
            // heights 2.83, 4, 4. It lies 0.71, 1.5 and 1.5 from the sides, so its outside is
            // -0.71.
            const Vec3 inside = weights * heights;
            const float outside = -std::min({inside.x, inside.y, inside.z});
            // Because outside starts at BLEED, this test both drops distant texels and settles
            // overlaps: a triangle that holds the texel beats a neighbour that only bleeds into
            // it.
            if (Texel& texel = texels[y * size + x]; outside < texel.outside)
                texel = {Mat3(a.position, b.position, c.position) * weights,
                         Normalized(Mat3(a.normal, b.normal, c.normal) * weights), outside};
        }
}

std::vector<Texel> Unwrap(const MeshRenderer& receiver, Vec4 fit, int size) {
    MeshData mesh;
    mesh.Append(receiver.GetMesh()->Data(), receiver.GetObject().WorldMatrix());
    for (Vertex& vertex : mesh.vertices)
        vertex.uv = (vertex.uv * Vec2(fit) + Vec2(fit.z, fit.w)) * float(size);
    std::vector<Texel> texels(size_t(size) * size);
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        Rasterize({mesh.vertices[mesh.indices[i]], mesh.vertices[mesh.indices[i + 1]],
                   mesh.vertices[mesh.indices[i + 2]]},
                  size, texels);
    return texels;
}

bool Blocks(const Bounds& box, Vec3 from, Vec3 to) {
    // Where the ray crosses each pair of faces, as shares of its length. Along x from 0 to 10, a
    // box from 2 to 4 gives 0.2 and 0.4 and can block; one from 12 to 14 begins at 1.2, past the
    // end, and cannot.
    const Vec3 toMin = (box.min - from) / (to - from), toMax = (box.max - from) / (to - from);
    const Vec3 enter = glm::min(toMin, toMax), leave = glm::max(toMin, toMax);
    return std::max({0.0f, enter.x, enter.y, enter.z}) <
           std::min({1.0f, leave.x, leave.y, leave.z});
}

// The same falloff as a lamp that is not baked.
float Brightness(const PointLight& lamp, const Texel& texel, std::span<const Bounds> obstacles) {
    const Vec3 place = lamp.GetObject().Position();
    const Vec3 toLamp = place - texel.position;
    // Falls to 0 at the lamp's range; at half the range it is 0.75, which squared gives 0.5625.
    const float reach = Clamp01(1 - SqrLength(toLamp) / (lamp.range * lamp.range));
    const float lit = reach * reach * glm::dot(texel.normal, Normalized(toLamp));
    const auto blocks = [&](const Bounds& box) {
        return Blocks(box, texel.position + texel.normal * LIFT, place);
    };
    // A surface turned away from the lamp has a negative lit, and skips the ray tests.
    return lit > 0 && std::none_of(obstacles.begin(), obstacles.end(), blocks) ? lit * lamp.strength
                                                                               : 0;
}

void LightTile(const LightmapJob& job, const std::vector<Texel>& texels, IVec2 corner, Image& map) {
    std::vector<IVec2> used;
    Bounds bounds;
    for (int y = corner.y; y < std::min(corner.y + TILE, job.size); ++y)
        for (int x = corner.x; x < std::min(corner.x + TILE, job.size); ++x)
            if (const Texel& texel = texels[y * job.size + x]; texel.IsUsed()) {
                used.emplace_back(x, y);
                bounds.Enclose(texel.position);
            }

    std::vector<Vec3> sums(used.size());
    for (const PointLight* lamp : job.lamps) {
        // At this distance or more, reach is 0 for every texel of the tile.
        if (bounds.SqrDistance(lamp->GetObject().Position()) >= lamp->range * lamp->range)
            continue;
        // Apart from their small lift, rays from these texels to the lamp stay within this box, so
        // obstacles outside it need no test.
        Bounds between = bounds;
        between.Enclose(lamp->GetObject().Position());
        std::vector<Bounds> obstacles;
        std::copy_if(job.obstacles.begin(), job.obstacles.end(), std::back_inserter(obstacles),
                     [&](const Bounds& box) { return box.Intersects(between); });
        const Vec3 color(lamp->color.Linear());
        for (size_t i = 0; i < used.size(); ++i)
            sums[i] +=
                color * Brightness(*lamp, texels[used[i].y * job.size + used[i].x], obstacles);
    }
    // A linear sum equal to BRIGHTEST is stored as 1.
    for (size_t i = 0; i < used.size(); ++i)
        map.Set(used[i].x, used[i].y, Color::FromLinear({sums[i] / Lightmap::BRIGHTEST, 1}));
}

} // namespace

PrefabLightmapData::Setup BakeLightmaps(const LightmapJob& job) {
    PrefabLightmapData::Setup baked;
    for (MeshRenderer* receiver : job.receivers) {
        const Vec4 fit = FitToSquare(receiver->GetMesh()->Data());
        const std::vector<Texel> texels = Unwrap(*receiver, fit, job.size);
        Image map(job.size, job.size);
        for (int y = 0; y < job.size; y += TILE)
            for (int x = 0; x < job.size; x += TILE)
                LightTile(job, texels, {x, y}, map);
        // The index is the number of maps before this one is added, so this line must come first.
        baked.m_RendererInfo.push_back({receiver, int(baked.m_Lightmaps.size()), fit});
        baked.m_Lightmaps.push_back(MakeTexture(std::move(map), Texture::PICTURE));
    }
    for (PointLight* lamp : job.lamps)
        baked.m_LightInfo.push_back({lamp});
    return baked;
}
