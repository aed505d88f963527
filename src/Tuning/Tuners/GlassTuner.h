// The tint of the windows.
#pragma once

#include "Engine/Render/MeshRenderer.h"
#include "Tuning/Tuners/DetailTuner.h"

// Declared ahead because the detail and the tuner each name the other as a template argument.
class GlassTuner;

// A pane whose car has no GlassTuner of its name logs an error instead of staying silent.
class GlassDetail final : public TunerDetail<GlassDetail, GlassTuner, WithoutTuner::Error> {
public:
    explicit GlassDetail(MeshRenderer& renderer, bool isInside = false,
                         std::string glassName = "Main");

    Ref<MeshRenderer> renderer;
    bool isInside;
};

class GlassTuner final : public DetailTuner<GlassHolder, GlassDetail> {
public:
    static constexpr float INSIDE_MULTIPLIER = 0.65f;

    explicit GlassTuner(std::string visualName, std::string glassName = "Main")
        : DetailTuner(std::move(visualName), std::move(glassName)) {}

    static constexpr const char* TYPE = "GlassTuner";
    std::string Type() const override { return TYPE; }
    // The glass "Main" gives "MainGlass".
    std::string Name() const override { return DetailName() + "Glass"; }
    // 0 is clear, 1 black.
    float Value() const { return holder.v; }

    using DetailTuner::Apply;
    void Apply(float value) { Take({value}); }

private:
    void ApplyToDetail(GlassDetail& detail) override;

    // Each is null until the first pane of its kind is applied, and is then shared by that kind,
    // so one colour write tints them together.
    MaterialPtr _glassMaterial, _glassInsideMaterial;
};
