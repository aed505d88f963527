/*
 * Builds the quads for blob shadows, smoke and sparks anew for each view and adds them to the draw
 * list in world space. The three materials and their textures are painted once, in the
 * constructor. All blobs share one mesh, while each emitter gets its own so that it can be sorted
 * by distance. The meshes come from a pool that starts over with each AddTo or AddEveryKind, so a
 * list must be drawn before either is called again.
 */
#include "Engine/Render/Passes/Sprites.h"

#include "Engine/Render/BlobShadow.h"
#include "Engine/Render/ParticleEmitter.h"

namespace {

const Mat4 IN_WORLD_SPACE(1);

constexpr float BLOB_OPACITY = 0.72f;
// The patch is this much larger than what casts it, for its soft edge.
constexpr float BLOB_MARGIN = 0.45f;
// Drawn this much nearer than it is, a blob does not sink into a road that curves up.
constexpr float BLOB_PULL = 0.22f;
// Seconds of its path that a spark shows.
constexpr float SPARK_EXPOSURE = 0.018f;

// White, with the opacity that `alphaAt` gives for each point of -1..1.
template <class Shape>
TexturePtr PaintSprite(Shape alphaAt) {
    // Dividing by SIZE - 1 puts the outermost texels exactly on -1 and 1.
    constexpr int SIZE = 64;
    Image image(SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x)
            image.Set(x, y,
                      Colors::WHITE.WithAlpha(alphaAt(Vec2(x, y) / (SIZE - 1.0f) * 2.0f - 1.0f)));
    return MakeTexture(std::move(image), Texture::PICTURE);
}

// A rectangle with soft, rounded sides: full within 0.4 across and 0.68 along, and gone at 1 both
// ways. Past the corners the argument falls below 0, so SmoothStep has to clamp.
float BlobShape(Vec2 point) {
    return SmoothStep(
        1 - glm::length(glm::max(glm::abs(point) - Vec2(0.4f, 0.68f), 0.0f) / Vec2(0.6f, 0.32f)));
}

// Two layers of noise at different scales break up a disc that is full out to 0.2 from its center
// and fades to nothing at 1.
float PuffShape(Vec2 point) {
    const float lumps = PerlinNoise(point * 2.3f + 5.0f) + 0.5f * PerlinNoise(point * 5.1f + 9.0f);
    return Clamp01(SmoothStep((1 - glm::length(point)) * 1.25f) * (0.1f + lumps));
}

float GlowShape(Vec2 point) {
    // Full out to a third of the way, as (1 - 1/3) * 1.5 = 1.
    return SmoothStep((1 - glm::length(point)) * 1.5f);
}

// `across` and `along` reach from the center to the sides, so they are half the quad's size. The
// order of the corners decides which side is the front, which matters for the blobs, as they are
// culled from behind.
void AddSprite(MeshData& mesh, Vec3 center, Vec3 across, Vec3 along, Vec4 color) {
    const auto first = uint32_t(mesh.vertices.size());
    for (const Vec2 corner : {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, 1), Vec2(1, -1)})
        mesh.AddVertex({.position = center + across * corner.x + along * corner.y,
                        .uv = corner * 0.5f + 0.5f,
                        .color = color});
    mesh.AddQuad(first, first + 1, first + 2, first + 3);
}

void AddPuff(MeshData& mesh, const ParticleEmitter::Particle& puff, float radius,
             const View& view) {
    const Atmosphere& air = view.atmosphere;
    // Smoke thins out before it reaches the lens, where it would hide the road and cost the most.
    const float clearance =
        glm::dot(puff.position - view.eye.position, view.eye.Forward()) / radius;
    // Fades in over the first 8% of its life and then out evenly: at age 0.5 and far from the
    // lens, half of its alpha is left.
    const float opacity = puff.color.a * InverseLerp(0, 0.08f, puff.age) * (1 - puff.age) *
                          InverseLerp(2.5f, 5, clearance);
    if (opacity < 0.01f)
        return;
    const Vec4 light = air.skyLight.Linear() + air.sky.sunColor.Linear() * air.sunStrength * 0.55f;
    // The starting angle also sets the spin: a puff that starts at PI does not turn, and those on
    // either side of it turn opposite ways.
    const float turn = puff.turn + puff.age * (puff.turn - PI) * 0.3f;
    const Vec2 arm = Vec2(std::cos(turn), std::sin(turn)) * radius;
    // Resting on the road and not cut by it.
    const Vec3 center = MoveTowards(puff.position, view.eye.position, radius * 0.5f) +
                        view.eye.Up() * radius * 0.45f;
    AddSprite(mesh, center, view.eye.rotation * Vec3(arm.x, arm.y, 0),
              view.eye.rotation * Vec3(-arm.y, arm.x, 0),
              {Vec3(puff.color.Linear() * light), opacity});
}

void AddSpark(MeshData& mesh, const ParticleEmitter::Particle& spark, Vec3 ownVelocity,
              float radius, const View& view) {
    // The eye's up vector keeps the streak from shrinking to nothing when the spark hardly moves.
    // At a speed of 10, the path adds 0.18 to the half length.
    const Vec3 along = ownVelocity * SPARK_EXPOSURE + view.eye.Up() * radius;
    // At right angles to both the streak and the line of sight, so that the quad shows its broad
    // side to the eye.
    const Vec3 across = Normalized(glm::cross(along, spark.position - view.eye.position)) * radius;
    // Starts four times as bright and cools to its plain color, while the opacity falls slowly at
    // first: at age 0.5 they stand at 2.5 and 0.75.
    AddSprite(mesh, spark.position, across, along,
              {Vec3(spark.color.Linear()) * Lerp(4.0f, 1.0f, spark.age),
               spark.color.a * (1 - spark.age * spark.age)});
}

Material SpriteMaterial(TexturePtr texture, Blend blend) {
    return {.shading = Shading::Unlit,
            .texture = std::move(texture),
            .blend = blend,
            .cull = Cull::None};
}

} // namespace

Sprites::Sprites()
    : _blob(SpriteMaterial(PaintSprite(BlobShape), Blend::Alpha)),
      _smoke(SpriteMaterial(PaintSprite(PuffShape), Blend::Alpha)),
      _spark(SpriteMaterial(PaintSprite(GlowShape), Blend::Additive)) {
    _blob.cull = Cull::Back;
}

void Sprites::AddTo(DrawList& list, const View& view) {
    _meshesInUse = 0;
    AddBlobs(list, view);
    AddParticles(list, view);
}

void Sprites::AddEveryKind(DrawList& list) {
    _meshesInUse = 0;
    MeshData quad;
    AddSprite(quad, Vec3(0), Axis::RIGHT, Axis::UP, Vec4(1));
    // One quad does for all three kinds, since only their materials differ.
    const Mesh* mesh = Keep(std::move(quad));
    list.Add({.stage = DrawList::Stage::Markings, .material = &_blob, .mesh = mesh}, IN_WORLD_SPACE,
             0);
    for (const Material* material : {&_smoke, &_spark})
        list.Add({.stage = DrawList::Stage::Transparent, .material = material, .mesh = mesh},
                 IN_WORLD_SPACE, 0);
}

void Sprites::AddBlobs(DrawList& list, const View& view) {
    MeshData mesh;
    for (const BlobShadow* blob : BlobShadow::All()) {
        const Object& object = blob->GetObject();
        const Vec2 half = blob->size * 0.5f + BLOB_MARGIN;
        if (blob->strength > 0 && view.layers.Has(object.GetLayer()))
            AddSprite(mesh, object.Position(), object.Right() * half.x, object.Forward() * half.y,
                      {0, 0, 0, BLOB_OPACITY * Clamp01(blob->strength)});
    }
    // Each corner slides along its line to the eye, so it keeps its place on the screen and only
    // its depth changes.
    for (Vertex& vertex : mesh.vertices)
        vertex.position = MoveTowards(vertex.position, view.eye.position, BLOB_PULL);
    list.Add(
        {.stage = DrawList::Stage::Markings, .material = &_blob, .mesh = Keep(std::move(mesh))},
        IN_WORLD_SPACE, 0);
}

void Sprites::AddParticles(DrawList& list, const View& view) {
    for (const ParticleEmitter* emitter : ParticleEmitter::All()) {
        if (emitter->Particles().empty() || !view.layers.Has(emitter->GetObject().GetLayer()))
            continue;
        const ParticleEmitter::Setup& setup = emitter->setup;
        const bool smoke = setup.look == ParticleEmitter::Look::Smoke;
        MeshData mesh;
        for (const ParticleEmitter::Particle& particle : emitter->Particles()) {
            // The root makes particles grow fastest when young: from size 1 to 3, a quarter of the
            // life already gives size 2, a radius of 1.
            const float radius = Lerp(setup.startSize, setup.endSize, std::sqrt(particle.age)) / 2;
            if (smoke)
                AddPuff(mesh, particle, radius, view);
            else
                AddSpark(mesh, particle, particle.velocity - emitter->inheritedVelocity, radius,
                         view);
        }
        const Mesh* kept = Keep(std::move(mesh));
        // The whole emitter is sorted by the center of its mesh. If every puff was dropped the
        // mesh is empty, and a center that is not finite gives no distance to sort by.
        if (const float distance = glm::distance(kept->LocalBounds().Center(), view.eye.position);
            std::isfinite(distance))
            list.Add({.stage = DrawList::Stage::Transparent,
                      .material = smoke ? &_smoke : &_spark,
                      .mesh = kept},
                     IN_WORLD_SPACE, distance);
    }
}

// Fills the next mesh of the pool, adding one only when all are taken. The list keeps the returned
// pointers while more meshes are added, so the pool must not move its elements as it grows.
const Mesh* Sprites::Keep(MeshData data) {
    if (_meshesInUse == _meshes.size())
        _meshes.emplace_back(MeshData());
    Mesh& mesh = _meshes[_meshesInUse++];
    mesh.SetData(std::move(data));
    return &mesh;
}
