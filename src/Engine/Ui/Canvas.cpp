/*
 * Keeps the enabled canvases ordered and walks their rectangles depth first. Each rectangle starts
 * from a copy of its parent's appearance, adjusts it through its live elements, and passes it to
 * the visitors and on to its children. Painting is one such walk, with Paint on the way down and
 * PaintOver on the way back.
 */
#include "Engine/Ui/Canvas.h"

#include "Platform/Screen.h"

namespace Ui {
namespace {

std::vector<Canvas*> backToFront;

void Visit(Rect& rect, Appearance appearance, const Canvas::Visitor& enter,
           const Canvas::Visitor& leave) {
    appearance.toScreen *= rect.ToParentMatrix();
    appearance.size = rect.Size();
    // A highlight starts afresh for each rectangle, while alpha carries over to the children.
    appearance.highlight = 0;
    for (const Element* element : rect.Elements())
        if (element->IsLive())
            element->Affect(appearance);

    // A zero determinant means the rectangle is squashed to no area.
    const bool shows = appearance.alpha > 0 && glm::determinant(appearance.toScreen) != 0;
    if (!shows || !enter(rect, appearance))
        return;
    for (Rect* child : rect.Children())
        Visit(*child, appearance, enter, leave);
    if (leave)
        leave(rect, appearance);
}

} // namespace

Canvas& MakeCanvas(Object& object, int order) {
    object.SetLayer(Layer::Interface);
    object.Add<Rect>().Stretch();
    return object.Add<Canvas>(order);
}

float Canvas::PixelsPerUnit() {
    const Vec2 scales = Vec2(Screen::Size()) / REFERENCE_SIZE;
    // At 2560 by 1080 the scales are 2 and 1.5; the smaller gives about 1707 by 720 units, so
    // neither side falls below the reference.
    return std::min(scales.x, scales.y);
}

void Canvas::VisitAll(const Visitor& enter, const Visitor& leave) {
    const float scale = PixelsPerUnit();
    const Appearance screen{.toScreen = Mat3(scale, 0, 0, 0, scale, 0, 0, 0, 1),
                            .clip = {{}, Screen::Size()}};
    for (const Canvas* canvas : backToFront)
        if (!canvas->GetObject().IsDoomed())
            Visit(canvas->GetObject().Require<Rect>(), screen, enter, leave);
}

void Canvas::PaintAll(DrawList& list) {
    const auto painter = [&list](void (Element::*paint)(DrawList&, const Appearance&)) {
        return [&list, paint](Rect& rect, const Appearance& appearance) {
            // Room for shadows, and for text that spills.
            const float reach = 64 * appearance.PixelsPerUnit();
            if (appearance.ScreenBox().Grown(reach).Overlaps(appearance.clip))
                for (Element* element : rect.Elements())
                    if (element->IsLive())
                        (element->*paint)(list, appearance);
            // True even when outside the clip, as children may lie beyond their parent.
            return true;
        };
    };
    VisitAll(painter(&Element::Paint), painter(&Element::PaintOver));
}

void Canvas::OnEnabled() {
    const auto inFront =
        std::find_if(backToFront.begin(), backToFront.end(),
                     [this](const Canvas* other) { return other->_order > _order; });
    backToFront.insert(inFront, this);
    InvalidateLayout();
}

void Canvas::OnDisabled() {
    std::erase(backToFront, this);
}

} // namespace Ui
