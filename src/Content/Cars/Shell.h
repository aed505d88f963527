// The smooth skin of a car's right half. Body and cabin each start as an evenly meshed box with
// rounded edges, whose cross-sections are then bent to the design's lines.
#pragma once

#include "Content/Cars/CarDesign.h"

struct Shell {
    Shell(const CarDesign& design, Fineness fineness);

    // The painted surface behind an outline. Without `from`, only the part near the viewer.
    MeshData Patch(View view, const Outline& outline, std::optional<float> from = {},
                   float margin = 0) const;
    // Where a line of sight meets the paint, and the normal there. Throws when it misses.
    Vertex Probe(View view, Vec2 point) const;

    Bounds bodyBounds;
    MeshData paint; // with holes for the wheels, wells and windows
    MeshData underside, wells, lining, archLips;
    MeshData glass, windowFrames;
};

// The height of the body's top, away from its ends and edges.
float DeckHeight(const BodyDesign& body, float x, float z);
