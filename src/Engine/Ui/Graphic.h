// The base of the elements that draw something in a colour: images, labels and icons.
#pragma once

#include "Engine/Ui/DrawList.h"

#include <functional>

namespace Ui {

class Graphic : public Element {
public:
    Color color;
    // Whether presses stop here, and so reach the nearest PointerHandler from this object up.
    bool blocksPointer = false;
    // May rework the triangles, in local units, each time they are made.
    std::function<void(std::vector<Vertex>&)> effect;

    bool BlocksPointer() const override { return blocksPointer; }
};

} // namespace Ui
