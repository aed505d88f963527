// The two things to drag in a colour picker: a ring of hues, and a square of saturation and value.
#pragma once

#include "Core/Event.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Pointer.h"

namespace ColorSelector {

class Selector : public Component, public Ui::PointerHandler {
public:
    // By the pointer only.
    Event<> OnChanged;

protected:
    // The crosshair is a child of the selector's rectangle.
    explicit Selector(Ui::Rect& crosshair) : _crosshair(crosshair) {}

    // Places are shares of the rectangle, 0..1.
    virtual void Choose(Vec2 crosshairPos) = 0;
    void SetCrosshair(Vec2 place) { _crosshair->SetAnchors(place, place); }

private:
    void OnPointerDown(const Ui::Pointer& pointer) override { OnPointer(pointer); }
    bool WantsDrag(const Ui::Pointer&) const override { return true; }
    void OnDrag(const Ui::Pointer& pointer) override { OnPointer(pointer); }
    void OnPointer(const Ui::Pointer& pointer);

    Ref<Ui::Rect> _crosshair;
};

class BoxSelector final : public Selector {
public:
    explicit BoxSelector(Ui::Rect& crosshair) : Selector(crosshair) {}

    void Set(float s, float v);
    float Saturation() const { return _s; }
    float Value() const { return _v; }

private:
    void Choose(Vec2 crosshairPos) override { Set(crosshairPos.x, crosshairPos.y); }

    float _s = 0, _v = 0;
};

// Red is at the top, and the hue grows clockwise.
class CircleSelector final : public Selector {
public:
    // `box` is coloured with the pure hue. The crosshair keeps `crosshairDistance`, as a share of
    // the radius, from the middle.
    CircleSelector(Ui::Rect& crosshair, Ui::Image& box, float crosshairDistance)
        : Selector(crosshair), _box(box), _crosshairDistance(crosshairDistance) {}

    static float HueToward(Vec2 direction);

    void Set(float h);
    float Hue() const { return _h; }

private:
    void Choose(Vec2 crosshairPos) override { Set(HueToward(crosshairPos - 0.5f)); }

    Ref<Ui::Image> _box;
    float _crosshairDistance;
    float _h = 0;
};

} // namespace ColorSelector
