// The few facets that a body can reach within one step. They are looked up once, and then serve
// the dozens of rays that its wheels cast.
#pragma once

#include "Engine/Physics/Internal/Fixture.h"

class Surroundings {
public:
    void Gather(const Body& body, const Bounds& box, float seconds);
    void Clear();
    std::optional<RayHit> Raycast(const Ray& ray, float maxDistance) const;
    // Appends what mesh.FindFacets would find, from the facets at hand. False, with nothing
    // appended, when the box reaches beyond them.
    bool FindFacets(const Fixture& mesh, const Bounds& box, std::vector<Facet>& found) const;

private:
    struct Neighbour {
        const Fixture* fixture;
        size_t firstFacet, facetCount;
        std::optional<Geometry::Query> query; // that found them
    };

    std::vector<Neighbour> _neighbours;
    std::vector<Facet> _facets;
    std::vector<Bounds> _facetBoxes; // beside them, a little larger, for quick misses
};
