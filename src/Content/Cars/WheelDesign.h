// A wheel as assets/cars/wheels.json describes it, and its meshes. All are made in one size, with
// the axle along x and the face toward +x; each car scales them to its own.
#pragma once

#include "Content/Cars/Panels.h"

#include <string>

struct WheelDesign {
    static constexpr float RADIUS = 0.34f;
    static constexpr float WIDTH = 0.25f;

    std::string name;
    float rimRadius;
    float dish;  // how far the spokes' outer ends lie below the lip
    float cover; // the radius of the solid middle
    float lip;   // the width of the ring around the spokes
    int spokes;
    float hubWidth, tipWidth;
    // Each spoke has one arm for each of these: the degrees by which its tip is turned.
    std::vector<float> arms;
    bool knobbly;
    std::optional<Color> stripe; // on the tyre's wall

    static std::vector<WheelDesign> LoadAll();

    // Tyre, barrel and brake disc, coloured in their vertices.
    MeshData Tyre(Fineness fineness) const;
    // What the rim paint covers.
    MeshData Rim(Fineness fineness) const;
};
