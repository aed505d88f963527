/*
 * Finds the texts that show on the canvases and the point where a named widget can be pressed.
 * FindTarget collects the matching objects, climbs from each to the widget that takes its presses,
 * and keeps the best-rated one. The rating uses the same hit test as real pointers and holds only
 * for the moment, so a caller that scrolls has to ask again.
 */
#include "Engine/Ui/Queries.h"

#include "Core/Text.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/ScrollView.h"

namespace Ui {
namespace {

const Label* ShownLabel(const Rect& rect) {
    const Label* label = rect.GetObject().Get<Label>();
    return label && label->IsLive() && label->color.a > 0 && !label->GetText().empty() ? label
                                                                                       : nullptr;
}

// The object that takes the presses on this one.
Object* WidgetOf(Object& part) {
    // A scroll view ends the climb, so that a plain text in a list does not stand for the whole
    // list. The view counts only when it is the part itself.
    for (Object* object = &part; object && !object->Get<ScrollView>(); object = object->Parent())
        if (object->Get<PointerHandler>())
            return object;
    return part.Get<ScrollView>() ? &part : nullptr;
}

Target Assess(Object& widget) {
    using enum Target::State;
    const Rect& rect = widget.Require<Rect>();
    const Vec2 middle = rect.ScreenBox().Center();
    if (const auto* control = widget.Get<Control>();
        !IsInputEnabled() || (control && !control->IsInteractable()))
        return {Disabled, middle};
    if (HandlerAt(middle) == &widget)
        return {Ready, middle};

    // Views are tried from the innermost outwards. One that cannot be hit at its middle is passed
    // over, since the wheel would not reach it there. If a wheel step were 40, a distance of 120
    // would give -3 notches.
    for (const Object* above = widget.Parent(); above; above = above->Parent()) {
        const auto* view = above->Get<ScrollView>();
        if (!view || view->GetRect().ScreenBox().Contains(middle))
            continue;
        const Vec2 point = view->GetRect().ScreenBox().Center();
        if (const Object* hit = HitAt(point); hit && hit->IsWithin(*above))
            return {OutOfView, point, -view->DistanceTo(rect) / ScrollView::WHEEL_STEP};
    }
    const Object* hit = HitAt(middle);
    // A hit within the widget means that nothing covers it, yet a press would not reach it.
    return {hit && hit->IsWithin(widget) ? Disabled : Covered, middle};
}

} // namespace

std::vector<std::string> VisibleLabels() {
    std::vector<std::string> texts;
    Canvas::VisitAll([&texts](Rect& rect, const Appearance& appearance) {
        const Label* label = ShownLabel(rect);
        if (label && appearance.ScreenBox().Overlaps(appearance.clip))
            texts.push_back(label->PlainText());
        return true;
    });
    return texts;
}

Target FindTarget(std::string_view labelOrName) {
    const std::string lowerCase = Text::ToLower(labelOrName);
    std::vector<Object*> widgets;
    Canvas::VisitAll([&](Rect& rect, const Appearance&) {
        const Label* label = ShownLabel(rect);
        if (rect.GetObject().Name() == labelOrName ||
            (label && Text::ToLower(label->PlainText()) == lowerCase))
            if (Object* widget = WidgetOf(rect.GetObject()))
                widgets.push_back(widget);
        return true;
    });

    Target best;
    // Each rating visits the canvases again, so it waits until the first visit is over. On a tie
    // the later widget wins, which is the one drawn in front.
    for (Object* widget : widgets)
        if (const Target target = Assess(*widget); target.state >= best.state)
            best = target;
    return best;
}

} // namespace Ui
