/*
 * Turns input events into calls on the interface's handlers. A pointer event first updates its
 * contact and what that hovers over, then goes through press, drag or lift, whose targets come
 * from a hit test on the canvases and a climb to an object that takes the event. Keys go to the
 * focused text field or, without one, to shortcuts. Contacts and the Ctrl flag last from frame to
 * frame, so they have to be let go when input is switched off.
 */
#include "Engine/Ui/Pointer.h"

#include "Engine/Ui/Button.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/TextField.h"

namespace Ui {
namespace {

constexpr float DRAG_THRESHOLD = 10; // canvas units

// What one pointer is doing.
struct Contact {
    Pointer pointer;
    Ref<Object> hovered;
    Ref<Object> pressed;
    Ref<Object> dragged;
    bool down = false;
};

struct State {
    std::map<int, Contact> contacts;
    bool enabled = true;
    bool control = false;
} state;

std::vector<PointerHandler*> HandlersOf(const Object* object) {
    std::vector<PointerHandler*> handlers;
    if (object)
        for (const auto& component : object->Components())
            if (auto* handler = dynamic_cast<PointerHandler*>(component.get());
                handler && component->IsLive())
                handlers.push_back(handler);
    return handlers;
}

// A null reference has no handlers, so callers need not check. The pointer is a copy, so a change
// to the contact during one call does not alter what the next handler is told.
void Send(const Ref<Object>& object, void (PointerHandler::*event)(const Pointer&),
          Pointer pointer) {
    for (PointerHandler* handler : HandlersOf(object.Get()))
        Log::Guard("a pointer handler", [&] { (handler->*event)(pointer); });
}

// The nearest object from here upwards, within its canvas, with a handler that passes the test.
Object* Bubble(Object* object, const std::function<bool(PointerHandler&)>& takes) {
    // The object that holds the canvas is still asked before the climb ends.
    for (; object; object = object->Get<Canvas>() ? nullptr : object->Parent())
        for (PointerHandler* handler : HandlersOf(object))
            if (takes(*handler))
                return object;
    return nullptr;
}

struct Hit {
    Object* object = nullptr;
    bool interactable = false;
};

// The visit runs in drawing order, so a later match replaces an earlier one and the front-most
// object remains.
Hit FindHit(Vec2 point) {
    Hit hit;
    Canvas::VisitAll([&](Rect& rect, const Appearance& appearance) {
        if (!appearance.catchesPointer || !appearance.clip.Contains(point))
            return false;
        // Testing in the rectangle's own units keeps the hit exact for turned and scaled
        // rectangles.
        const Vec2 local = Transform(glm::inverse(appearance.toScreen), point);
        const auto blocks = [](const Element* element) {
            return element->IsLive() && element->BlocksPointer();
        };
        if (Box{{}, appearance.size}.Contains(local) &&
            (std::any_of(rect.Elements().begin(), rect.Elements().end(), blocks) ||
             !HandlersOf(&rect.GetObject()).empty()))
            hit = {&rect.GetObject(), appearance.interactable};
        return true;
    });
    return hit;
}

// When the front object is not interactable the answer is null; the press does not fall through to
// what lies behind.
Object* ResponsiveHitAt(Vec2 point) {
    const Hit hit = FindHit(point);
    return hit.interactable ? hit.object : nullptr;
}

void Hover(Contact& contact, Object* object) {
    if (contact.hovered == object)
        return;
    Send(std::exchange(contact.hovered, object), &PointerHandler::OnPointerExit, contact.pointer);
    Send(contact.hovered, &PointerHandler::OnPointerEnter, contact.pointer);
}

void Release(Contact& contact) {
    contact.down = false;
    // Each reference is cleared before its event goes out, so a second Release sends nothing more
    // for the same press.
    Send(std::exchange(contact.pressed, nullptr), &PointerHandler::OnPointerUp, contact.pointer);
    Send(std::exchange(contact.dragged, nullptr), &PointerHandler::OnDragEnd, contact.pointer);
}

void Press(Contact& contact) {
    // A down while the pointer is still held ends the old press first, which keeps downs and ups
    // paired.
    Release(contact);
    contact.down = true;
    contact.pointer.pressPosition = contact.pointer.position;
    contact.pressed = contact.hovered;
    // The old field stops editing before the new press is reported. Pressing the focused field
    // itself leaves it alone.
    if (TextField* field = TextField::Focused(); field && contact.pressed != &field->GetObject())
        field->EndEditing();
    Send(contact.pressed, &PointerHandler::OnPointerDown, contact.pointer);
}

void Drag(Contact& contact) {
    Pointer& pointer = contact.pointer;
    if (!contact.dragged) {
        // Until an object takes the drag, delta is the whole way from the press; at 2 pixels per
        // unit it must reach 20 pixels. When nobody wants the drag, the next move asks again, and
        // a click remains possible.
        pointer.delta = pointer.position - pointer.pressPosition;
        if (glm::length(pointer.delta) < DRAG_THRESHOLD * Canvas::PixelsPerUnit())
            return;
        contact.dragged = Bubble(contact.pressed.Get(), [&pointer](PointerHandler& handler) {
            return handler.WantsDrag(pointer);
        });
        // An object further up took over, so the pressed one gets its up now and will get no
        // click.
        if (contact.dragged && contact.dragged != contact.pressed)
            Send(std::exchange(contact.pressed, nullptr), &PointerHandler::OnPointerUp, pointer);
    }
    Send(contact.dragged, &PointerHandler::OnDrag, pointer);
}

void Lift(Contact& contact) {
    // This has to be decided before Release, which clears both references. The click then arrives
    // after the up.
    const bool clicks = !contact.dragged && contact.pressed == contact.hovered;
    const Ref<Object> clicked = clicks ? contact.pressed : nullptr;
    Release(contact);
    Send(clicked, &PointerHandler::OnPointerClick, contact.pointer);
}

void Handle(const PointerEvent& event) {
    using enum PointerEvent::Phase;
    Contact& contact = state.contacts[event.id];
    Pointer& pointer = contact.pointer;
    pointer.id = event.id;
    pointer.delta = event.position - std::exchange(pointer.position, event.position);
    // The dragged object stays hovered wherever the pointer goes. This must run before Press,
    // which takes the hovered object as the pressed one.
    Hover(contact, contact.dragged ? contact.dragged.Get() : HandlerAt(event.position));

    if (event.phase == Down)
        Press(contact);
    else if (contact.down && pointer.delta != Vec2())
        Drag(contact);
    if (event.phase != Up)
        return;
    Lift(contact);
    // A lifted finger no longer hovers over anything, while the mouse keeps its contact. The
    // contact reference is dead after the erase.
    if (event.id != PointerEvent::MOUSE) {
        Hover(contact, nullptr);
        state.contacts.erase(event.id);
    }
}

void Handle(const WheelEvent& event) {
    // Unlike a press, the wheel also starts from objects that are not interactable. The test
    // itself delivers the event, and the climb ends at the first handler that returns true.
    Bubble(FindHit(event.position).object,
           [&event](PointerHandler& handler) { return handler.OnWheel(event.notches); });
}

void PressShortcut(Key key) {
    // In drawing order, so that the last one that can be pressed is the front one.
    std::vector<std::function<bool()>> candidates;
    Canvas::VisitAll([&](Rect& rect, const Appearance&) {
        Object& object = rect.GetObject();
        const Vec2 middle = rect.ScreenBox().Center();
        if (auto* button = object.Get<Button>(); button && button->shortcut == key)
            candidates.emplace_back([button, middle, &object] {
                // Holding Ctrl does not rule out a button that works without it. A button whose
                // middle is covered by something else does not react.
                if (!button->IsInteractable() || (!state.control && button->shortcutNeedsCtrl) ||
                    HandlerAt(middle) != &object)
                    return false;
                button->Press();
                return true;
            });
        if (auto* shortcut = object.Get<KeyShortcut>();
            shortcut && shortcut->IsLive() && shortcut->key == key)
            candidates.emplace_back([shortcut, middle, &object] {
                const Object* hit = FindHit(middle).object;
                if (!hit || !hit->IsWithin(object))
                    return false;
                shortcut->OnPressed.Raise();
                return true;
            });
        return true;
    });
    // Candidates run after the visit is over, and the search ends at the first success, so one key
    // press triggers at most one shortcut.
    std::find_if(candidates.rbegin(), candidates.rend(), [](const auto& press) { return press(); });
}

void Handle(const KeyEvent& event) {
    if (event.key == Key::Ctrl)
        state.control = event.down;
    if (!event.down)
        return;
    if (TextField* field = TextField::Focused())
        field->OnKey(event.key, state.control);
    else if (!event.repeat)
        PressShortcut(event.key);
}

void Handle(const TextEvent& event) {
    if (TextField* field = TextField::Focused())
        field->Type(event.text);
}

} // namespace

void SetInputEnabled(bool enabled) {
    // Only the flag changes here; held pointers are let go at the end of DispatchInput, and not at
    // all if input is on again by then.
    state.enabled = enabled;
}

bool IsInputEnabled() {
    return state.enabled;
}

Object* HitAt(Vec2 point) {
    return FindHit(point).object;
}

Object* HandlerAt(Vec2 point) {
    return Bubble(ResponsiveHitAt(point), [](PointerHandler&) { return true; });
}

void DispatchInput() {
    for (const InputEvent& event : Input::Events())
        if (state.enabled)
            Log::Guard("the interface's input",
                       [&event] { std::visit([](const auto& one) { Handle(one); }, event); });
    if (state.enabled)
        return;
    state.control = false;
    // Taking the contacts out first leaves none for later frames to release again. Handlers get
    // their up, drag end and exit, but no click.
    for (auto& [id, contact] : std::exchange(state.contacts, {})) {
        Release(contact);
        Hover(contact, nullptr);
    }
}

void ResetInput() {
    // This also switches input back on, and drops held pointers without telling their handlers.
    state = {};
}

} // namespace Ui
