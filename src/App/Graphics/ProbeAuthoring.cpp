/*
 * Splits a volume into boxes for placing probes, and fits an occlusion area to a reflection probe.
 * Subdivide calls itself on the eight octants of a box until the box overlaps no collider or its
 * shortest side is no longer than cellSize; such boxes end up in volumes.
 */
#include "App/Graphics/ProbeAuthoring.h"

#include "Engine/Physics/Physics.h"
#include "Engine/Render/ReflectionProbe.h"

void ProbesPlaceVolume::Generate() {
    volumes.clear();
    Subdivide(bounds);
}

void ProbesPlaceVolume::Subdivide(const Bounds& box) {
    const Vec3 size = box.Size();
    if (std::min({size.x, size.y, size.z}) <= cellSize || Physics::OverlapBox(box).empty()) {
        volumes.push_back(box);
        return;
    }
    for (int octant = 0; octant < 8; ++octant) {
        // The three bits of octant pick the half on x, y and z: 5 is binary 101, the upper half in
        // x and z and the lower in y.
        const Vec3 low = box.min + Vec3(octant & 1, octant >> 1 & 1, octant >> 2) * box.Extents();
        Subdivide({low, low + box.Extents()});
    }
}

void OcclusionAreaProbe::Bake() {
    const auto& probe = GetObject().Require<ReflectionProbe>();
    auto* area = GetObject().GetInChildren<OcclusionArea>();
    if (!area)
        area = &GetObject().AddChild("Occlusion Area").Add<OcclusionArea>();
    area->GetObject().SetPosition(GetObject().Position());
    area->size = probe.size;
    area->center = probe.center;
}
