// What gives a rectangle its content: the base of everything that is measured or painted, and the
// two elements that only affect what lies below them.
#pragma once

#include "Engine/Ui/Rect.h"

namespace Ui {

class DrawList;

// How a rectangle appears, given everything above it.
struct Appearance {
    Mat3 toScreen{1};
    Vec2 size;
    Box clip; // in pixels
    float alpha = 1;
    float highlight = 0; // towards white above 0, towards black below; not inherited
    bool interactable = true;
    bool catchesPointer = true;

    float PixelsPerUnit() const { return glm::length(Vec2(toScreen[0])); }
    Box ScreenBox() const { return Box{{}, size}.Transformed(toScreen); }
};

class Element : public Component {
public:
    Element() { InvalidateLayout(); }
    ~Element() override { InvalidateLayout(); }

    Rect& GetRect() const { return GetObject().Require<Rect>(); }

    // The room that the content would like. Widths are settled before heights are asked for.
    virtual float Measure(int /*axis*/, const Rect&) { return 0; }
    // Changes how this rectangle and those below it appear.
    virtual void Affect(Appearance&) const {}
    // Under the children, and over them.
    virtual void Paint(DrawList&, const Appearance&) {}
    virtual void PaintOver(DrawList&, const Appearance&) {}
    virtual bool BlocksPointer() const { return false; }
};

// Fades or locks everything from here down. What is wholly faded cannot be pressed.
class Group final : public Element {
public:
    float alpha = 1;
    bool interactable = true;
    bool catchesPointer = true;

    void Affect(Appearance& appearance) const override {
        appearance.alpha *= alpha;
        appearance.interactable &= interactable;
        appearance.catchesPointer &= catchesPointer;
    }
};

// Nothing from here down is drawn or hit outside this rectangle.
class Mask final : public Element {
public:
    void Affect(Appearance& appearance) const override {
        appearance.clip = appearance.clip.Within(appearance.ScreenBox());
    }
};

} // namespace Ui
