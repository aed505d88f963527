// Collects the city's shapes into a few meshes for each district, with their colliders and lamps,
// and bakes the lamps' light into one map that is laid over everything from above.
#pragma once

#include "App/Graphics/LightmapBaker.h"

#include <array>
#include <random>

class CityBuilder {
public:
    enum Layer { GROUND, MARKINGS, PROPS, FACADES, GLOW, LAYER_COUNT };

    explicit CityBuilder(Object& root);

    Object& Root() const { return _root; }

    // The same sequence on every device.
    float Random(float min, float max) { return Lerp(min, max, float(_random() % 1024) / 1024); }
    template <class T, size_t N>
    const T& OneOf(const T (&choices)[N]) {
        return choices[_random() % N];
    }

    // Keeps the mesh's own colours.
    void Add(Layer layer, const MeshData& mesh, const Mat4& transform);
    void AddBox(Layer layer, Vec3 center, Vec3 size, Color color);
    // A level rectangle of road paint.
    void Mark(const Pose& pose, Vec2 size, Color color);
    void AddCollider(Vec3 center, Vec3 size);
    void AddLamp(Vec3 position, Color color, float strength, float range);
    // Walls of lit windows and a flat roof, standing on `foot`.
    void AddStoreys(Vec3 foot, Vec3 size, Color wall);
    // Stops cars and lamplight.
    void AddObstacle(Vec3 foot, Vec3 size);

    // What has been added since the last call is culled together.
    void EndDistrict();
    void Finish();

private:
    Object& _root;
    std::array<MeshData, LAYER_COUNT> _meshes;
    std::array<MaterialPtr, LAYER_COUNT> _materials;
    std::vector<MeshRenderer*> _lightmapped;
    LightmapJob _lighting;
    std::minstd_rand _random{11};
};
