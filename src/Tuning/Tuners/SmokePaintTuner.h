// The colour of the tyre smoke, and a sample of it for the shop.
#pragma once

#include "Engine/Render/ParticleEmitter.h"
#include "Tuning/Tuners/DetailTuner.h"

class SmokePaintTuner;

class SmokePaintDetail final : public TunerDetail<SmokePaintDetail, SmokePaintTuner> {
public:
    // `prefab` is the asset key of the demo smoke, whose own detail has none.
    explicit SmokePaintDetail(ParticleEmitter& particleSystem, std::string prefab = "",
                              std::string paintName = "M");

    void EnableDemo();
    void DisableDemo();

    Ref<ParticleEmitter> particleSystem;

private:
    std::string _prefab;
    Ref<Object> _demo;
};

class SmokePaintTuner final : public DetailTuner<SmokePaintHolder, SmokePaintDetail> {
public:
    explicit SmokePaintTuner(std::string visualName, std::string paintName = "M")
        : DetailTuner(std::move(visualName), std::move(paintName)) {}

    static constexpr const char* TYPE = "SmokePaintTuner";
    std::string Type() const override { return TYPE; }
    std::string Name() const override { return DetailName() + "Smk"; }
    Color GetColor() const { return holder.GetColor(); }

    using DetailTuner::Apply;
    void Apply(Color color) { Take({ColorHolder::From(color)}); }
    // While it is on, the wheels smoke as the car stands.
    void SetDemo(bool isDemo);

private:
    void ApplyToDetail(SmokePaintDetail& detail) override;

    bool _isDemo = false;
};
