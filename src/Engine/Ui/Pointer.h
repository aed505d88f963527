// How fingers and the mouse reach the interface. Each pointer is followed on its own.
#pragma once

#include "Engine/Scene/Object.h"

namespace Ui {

// In pixels, y up.
struct Pointer {
    int id = 0;
    Vec2 position;
    Vec2 delta; // since the last event
    Vec2 pressPosition;
};

// For a component beside a Rect, which then catches pointers even with nothing drawn on it. An
// event goes to the handlers of the nearest object that has any, from the one that was hit upwards.
class PointerHandler {
public:
    virtual void OnPointerDown(const Pointer&) {}
    // After every down, wherever the pointer is by then; also when a scroll view takes it over.
    virtual void OnPointerUp(const Pointer&) {}
    // Down and up on this object, with no drag between.
    virtual void OnPointerClick(const Pointer&) {}
    virtual void OnPointerEnter(const Pointer&) {}
    virtual void OnPointerExit(const Pointer&) {}

    // Asked once a pressed pointer has moved a little. When nobody here wants the drag, the objects
    // above are asked.
    virtual bool WantsDrag(const Pointer&) const { return false; }
    // The first one carries the whole way since the press.
    virtual void OnDrag(const Pointer&) {}
    virtual void OnDragEnd(const Pointer&) {}
    // False passes it on upwards.
    virtual bool OnWheel(float /*notches*/) { return false; }

protected:
    ~PointerHandler() = default;
};

// While off, the interface ignores pointers and keys; what was held is let go.
void SetInputEnabled(bool enabled);
bool IsInputEnabled();

// The front-most object that catches a pointer at this pixel; null where the world shows.
Object* HitAt(Vec2 point);
// The object whose handlers a press at this pixel would reach, if any.
Object* HandlerAt(Vec2 point);

// The frame loop's side.
void DispatchInput();
void ResetInput();

} // namespace Ui
