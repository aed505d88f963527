// Ways to colour a graphic from its left edge to its right. Assign one to its `effect`.
#pragma once

#include "Engine/Ui/Graphic.h"

struct GradientAsColor {
    Color first, second;

    void operator()(std::vector<Ui::Vertex>& vertices) const;
};

// The red channel alone, from none to full.
struct UVXAsColor {
    void operator()(std::vector<Ui::Vertex>& vertices) const;
};
