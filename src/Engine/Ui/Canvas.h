// The root of a screen: stretches its object's Rect over the display, in units that make it at
// least 1280 wide and 720 high. A canvas below another is a screen of its own.
#pragma once

#include "Engine/Ui/Element.h"

#include <functional>

namespace Ui {

inline constexpr Vec2 REFERENCE_SIZE{1280, 720};

class Canvas final : public Component {
public:
    // Higher orders lie in front; among equals, the one shown last does.
    explicit Canvas(int order = 0) : _order(order) {}

    static float PixelsPerUnit();

    // Return false to leave out what lies below the rectangle.
    using Visitor = std::function<bool(Rect&, const Appearance&)>;
    // Every visible rectangle of every canvas, back to front. Visitors must not change the scene.
    static void VisitAll(const Visitor& enter, const Visitor& leave = {});

    // Adds a frame of the whole interface to the list.
    static void PaintAll(DrawList& list);

private:
    void OnEnabled() override;
    void OnDisabled() override;

    int _order;
};

// Gives the object a Rect and a Canvas.
Canvas& MakeCanvas(Object& object, int order = 0);

} // namespace Ui
