/*
 * Gather copies the facets near a body into one flat list and notes which slice of it belongs to
 * which fixture. Raycast and FindFacets then answer from those slices alone, so they know nothing
 * beyond what the last Gather found, and nothing after Clear.
 */
#include "Engine/Physics/Internal/Surroundings.h"

#include "Engine/Physics/Internal/Simulation.h"

void Surroundings::Gather(const Body& body, const Bounds& box, float seconds) {
    Clear();
    const LayerMask layers = LayerMask(Layer::Default).Without(body.ExcludedLayers());
    Simulation::Get().ForFixturesNear(box, {layers}, [&](Fixture& fixture) {
        const Body* other = fixture.GetBody();
        if (other == &body)
            return;
        // Another body can close in during the step, so the box grows by the way it covers: 20 m/s
        // over 0.02 s adds 0.4 m.
        const float approach =
            other ? glm::length(other->owner.VelocityAt(box.Center())) * seconds : 0;
        // An index, not a pointer, because _facets may reallocate as later fixtures append to it.
        const size_t first = _facets.size();
        const Bounds reach = Inflated(box, approach);
        fixture.FindFacets(reach, _facets);
        _neighbours.push_back({&fixture, first, _facets.size() - first, fixture.QueryFor(reach)});
    });
    _facetBoxes.clear();
    for (const Facet& facet : _facets)
        _facetBoxes.push_back(facet.Box());
}

void Surroundings::Clear() {
    _neighbours.clear();
    _facets.clear();
    _facetBoxes.clear();
}

std::optional<RayHit> Surroundings::Raycast(const Ray& ray, float maxDistance) const {
    std::optional<RayHit> nearest;
    for (const Neighbour& neighbour : _neighbours) {
        const auto facets = std::span(_facets).subspan(neighbour.firstFacet, neighbour.facetCount);
        const auto boxes =
            std::span(_facetBoxes).subspan(neighbour.firstFacet, neighbour.facetCount);
        // The nearest distance so far is the limit for the next fixture, so a later hit can
        // replace it without a comparison.
        if (const auto hit = neighbour.fixture->Raycast(
                ray, nearest ? nearest->distance : maxDistance, facets, boxes))
            nearest = hit;
    }
    return nearest;
}

bool Surroundings::FindFacets(const Fixture& mesh, const Bounds& box,
                              std::vector<Facet>& found) const {
    const auto neighbour = std::ranges::find(_neighbours, &mesh, &Neighbour::fixture);
    if (neighbour == _neighbours.end() || !neighbour->query)
        return false;
    const std::optional<Geometry::Query> query = mesh.QueryFor(box);
    if (!query || !neighbour->query->Contains(*query))
        return false;
    // The slice was gathered for a larger box, so it is narrowed to this one.
    mesh.FilterFacets(std::span(_facets).subspan(neighbour->firstFacet, neighbour->facetCount),
                      *query, found);
    return true;
}
