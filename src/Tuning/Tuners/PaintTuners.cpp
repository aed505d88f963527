/*
 * Turns a paint holder into material values. Body paint takes its finish from the list of paint
 * types, while rim paint carries smoothness, metallic and shade in the holder itself. Both write
 * to the copy that MaterialTuner hands them.
 */
#include "Tuning/Tuners/PaintTuners.h"

#include "Tuning/Tuners/PaintType.h"

namespace {

constexpr float HUE_SHIFT = 0.2f;

Color SecondColor(const PaintHolder& holder, PaintType::ColorDistortion distortion) {
    if (distortion == PaintType::ColorDistortion::Chameleon)
        return holder.GetColor2();
    if (distortion == PaintType::ColorDistortion::None)
        return holder.GetColor();
    Vec3 hsv = holder.GetColor().ToHsv();
    // Hue runs from 0 to 1, so the sum has to wrap: 0.9 + 0.2 becomes 0.1, not 1.1.
    hsv.x = std::fmod(hsv.x + HUE_SHIFT, 1.0f);
    return Color::FromHsv(hsv);
}

} // namespace

void PaintTuner::Paint(Material& material) const {
    // At() clamps the index, so a type beyond the list paints with the last finish.
    const PaintType& type = PaintTypeManager::Instance().At(holder.t);
    material.color = GetColor();
    material.color2 = SecondColor(holder, type.Distortion);
    material.darken = type.Darken;
    material.smoothness = type.Smoothness;
    material.coatSmoothness = type.ClearcoatSmoothness;
    material.metallic = type.Metallic;
}

void WheelPaintTuner::Paint(Material& material) const {
    const float shade = Clamp01(holder.d);
    material.color = GetColor();
    material.color2 = GetColor() * Color{shade, shade, shade, shade};
    material.smoothness = Clamp01(holder.s);
    // A rim has no coat of its own over the finish: matte stays matte.
    material.coatSmoothness = Clamp01(holder.s);
    material.metallic = Clamp01(holder.m);
}
