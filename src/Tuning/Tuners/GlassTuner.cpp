/*
 * Tints panes through two materials, one for inside and one for outside, each made on first use
 * from the pane at hand.
 */
#include "Tuning/Tuners/GlassTuner.h"

GlassDetail::GlassDetail(MeshRenderer& renderer, bool isInside, std::string glassName)
    : TunerDetail(std::move(glassName)), renderer(renderer), isInside(isInside) {}

void GlassTuner::ApplyToDetail(GlassDetail& detail) {
    MaterialPtr& glass = detail.isInside ? _glassInsideMaterial : _glassMaterial;
    if (!glass)
        glass = MakeMaterial(*detail.renderer->material);
    // A value of 0.5 gives an alpha of 0.5 outside and 0.325 inside.
    glass->color =
        Colors::BLACK.WithAlpha(Clamp01(Value()) * (detail.isInside ? INSIDE_MULTIPLIER : 1));
    detail.renderer->material = glass;
}
