#include "Content/City/CityPlan.h"

namespace CityPlan {
namespace {

// As on a map, with +z at the top. The letters are in the order of Use.
constexpr std::string_view LETTERS = "HTPQCS";
constexpr std::string_view MAP[BLOCKS] = {
    "HHTTHH", //
    "HTTTPH", //
    "HTQTTH", //
    "HPHHCH", //
    "HHHHHH", //
    "SSSSHH",
};

} // namespace

Use UseOf(IVec2 block) {
    return Use(LETTERS.find(MAP[BLOCKS - 1 - block.y][block.x]));
}

std::vector<Pose> StartingPlaces() {
    std::vector<Pose> places;
    for (int i = 0; i < 12; ++i)
        places.push_back({{Road(3) + LANE + float(i % 2) * 4, 0, Road(3) - 18 - float(i / 2) * 8}});
    return places;
}

std::vector<Vec3> Junctions() {
    std::vector<Vec3> junctions;
    for (int row = 1; row <= BLOCKS; ++row)
        for (int column = 0; column <= BLOCKS; ++column)
            junctions.emplace_back(Road(float(column)), 0, Road(float(row)));
    return junctions;
}

} // namespace CityPlan
