// Something that lies on a car's dented surface without being part of its mesh, such as the name
// on a number plate. It moves and turns with the surface under it, and stays in front of whatever
// lay just behind it, so that a dent neither swallows it nor leaves it standing in the air. It
// costs nothing until the car's shape changes.
#pragma once

#include "Race/Damage/VehicleDamage.h"

#include <array>
#include <span>

namespace CarDamage {

class DentFollower : public Component {
public:
    // The surface is the one behind the object, along its +z, over a rectangle of this size in
    // metres, centred on the object and lying in its x and y.
    // It finds the surface when it lies up to `searchBehind` metres behind the object, or up to
    // `searchInFront` in front of it, and keeps that gap.
    explicit DentFollower(Vec2 footprint, float searchInFront = 0.01f, float searchBehind = 0.05f)
        : _footprint(footprint), _searchInFront(searchInFront), _searchBehind(searchBehind) {}

private:
    // A point of a surface, held by the corners of the triangle that it lies on.
    struct Pin {
        Ref<const MeshRenderer> renderer;
        std::array<uint32_t, 3> corners;
        Vec3 weights;
        Vec3 rest;     // in the space of the object's parent
        float restGap; // how far behind the object it lay
    };
    // On a grid of three by three across the footprint, row by row from its bottom left: the
    // surfaces behind each point, nearest first.
    static constexpr size_t SAMPLES = 9;
    using Layers = std::vector<Pin>;

    void OnCreate() override;
    // Finds the surfaces under the object as it stands now, and takes that as its rest.
    void Take();
    void Follow();
    // One of the car's dented meshes that may reach the footprint, with those of its triangles
    // that may: a car's mesh is too large to search whole for every point.
    struct Reaching {
        const MeshRenderer* renderer;
        std::vector<size_t> triangles;
    };
    // The box, in the space of the object's parent, that the search for surfaces stays within.
    Bounds Reach() const;
    std::vector<Reaching> ReachingMeshes() const;
    Layers PinsAt(std::span<const Reaching> meshes, Vec3 spot, Vec3 inward) const;
    // The corners of the surfaces under the footprint, where a dent between the points above may
    // come through furthest.
    Layers CornersWithin(std::span<const Reaching> meshes) const;
    // None once the mesh has gone or changed its make-up.
    std::optional<Vec3> Where(const Pin& pin) const;

    Vec2 _footprint;
    float _searchInFront, _searchBehind;
    Ref<VehicleDamage> _damage;
    Pose _rest;
    std::array<Layers, SAMPLES> _pins;
    Layers _corners;
};

} // namespace CarDamage
