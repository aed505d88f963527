/*
 * Turns a pointer's place into shares of the rectangle, lets the concrete selector choose its
 * value from them, and only then tells the listeners, who read the new value back.
 */
#include "Tuning/ColorSelector/Selectors.h"

namespace ColorSelector {

void Selector::OnPointer(const Ui::Pointer& pointer) {
    const auto& rect = GetObject().Require<Ui::Rect>();
    const Vec2 local = rect.ToLocal(pointer.position), size = rect.Size();
    Choose({InverseLerp(0, size.x, local.x), InverseLerp(0, size.y, local.y)});
    OnChanged.Raise();
}

void BoxSelector::Set(float s, float v) {
    _s = s;
    _v = v;
    SetCrosshair({Clamp01(s), Clamp01(v)});
}

// Straight up, atan2 gives PI and the hue is 0; to the right it gives PI / 2 and the hue is 0.25.
float CircleSelector::HueToward(Vec2 direction) {
    return 1 - (std::atan2(direction.x, -direction.y) / PI + 1) / 2;
}

void CircleSelector::Set(float h) {
    _h = h;
    _box->color = Color::FromHsv({h, 1, 1});
    const float angle = Clamp01(h) * 2 * PI;
    SetCrosshair(0.5f + Vec2(std::sin(angle), std::cos(angle)) * _crosshairDistance / 2.0f);
}

} // namespace ColorSelector
