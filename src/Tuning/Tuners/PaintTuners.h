// The paint of the body and of the rims.
#pragma once

#include "Engine/Render/MeshRenderer.h"
#include "Tuning/Tuners/DetailTuner.h"

#include <map>

// Ties one renderer to the tuner that paints it. The tuner is a template parameter, so body and
// rim details are distinct types and neither can be passed to the other's tuner.
template <class ItsTuner>
class PaintedDetail final : public TunerDetail<PaintedDetail<ItsTuner>, ItsTuner> {
public:
    PaintedDetail(MeshRenderer& renderer, std::string paintName)
        : TunerDetail<PaintedDetail, ItsTuner>(std::move(paintName)), renderer(renderer) {}

    Ref<MeshRenderer> renderer;
    // The tuner's own version of the renderer's material, once it has been painted.
    MaterialPtr copy;
};

// Paints copies, so that other cars keep their colour: one for each material that it meets.
template <class Holder, class Self>
class MaterialTuner : public DetailTuner<Holder, PaintedDetail<Self>> {
public:
    std::string Name() const final { return this->DetailName() + "Paint"; }
    Color GetColor() const { return this->holder.GetColor(); }

protected:
    using DetailTuner<Holder, PaintedDetail<Self>>::DetailTuner;

    // Writes the holder's look into a copy that several renderers may share. It runs again on each
    // apply, so it must set values outright, not scale those it finds.
    virtual void Paint(Material& material) const = 0;

private:
    // The first visit swaps the renderer's material for the tuner's copy; later visits only
    // repaint that copy. Three panels that shared one material share one copy too, and painting it
    // three times gives the same result.
    void ApplyToDetail(PaintedDetail<Self>& detail) final {
        if (!detail.copy) {
            // A material not met before gets an empty entry here, and the reference lets the lines
            // below fill it in place.
            MaterialPtr& copy = _materials[detail.renderer->material];
            if (!copy) {
                copy = MakeMaterial(*detail.renderer->material);
                copy->name += " (Instance)";
            }
            // Must come after the lookup, whose key is the renderer's old material. With
            // `detail.copy` set the lookup is not repeated; otherwise the copy would pass for a
            // new material and be copied in turn.
            detail.renderer->material = detail.copy = copy;
        }
        Paint(*detail.copy);
    }

    std::map<MaterialPtr, MaterialPtr> _materials;
};

class PaintTuner final : public MaterialTuner<PaintHolder, PaintTuner> {
public:
    PaintTuner(std::string visualName, std::string paintName)
        : MaterialTuner(std::move(visualName), std::move(paintName)) {}

    static constexpr const char* TYPE = "PaintTuner";
    std::string Type() const override { return TYPE; }
    Color GetColor2() const { return holder.GetColor2(); }

    using MaterialTuner::Apply;
    // Sets both colours.
    void Apply(Color color, int type) { Take({color, type}); }
    // Take replaces the whole holder before it applies, so nothing of the former paint remains.
    void Apply(Color color, Color color2, int type) { Take({color, color2, type}); }

private:
    void Paint(Material& material) const override;
};

class WheelPaintTuner final : public MaterialTuner<WheelPaintHolder, WheelPaintTuner> {
public:
    WheelPaintTuner(std::string visualName, std::string paintName)
        : MaterialTuner(std::move(visualName), std::move(paintName)) {}

    static constexpr const char* TYPE = "WheelPaintTuner";
    std::string Type() const override { return TYPE; }

    using MaterialTuner::Apply;
    void Apply(Color color, float smoothness, float metallic, float darken, int type) {
        Take({ColorHolder::From(color), smoothness, metallic, darken, type});
    }

private:
    void Paint(Material& material) const override;
};

using PaintDetail = PaintedDetail<PaintTuner>;
using WheelPaintDetail = PaintedDetail<WheelPaintTuner>;
