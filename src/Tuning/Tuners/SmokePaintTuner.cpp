/*
 * Tints the tyre smoke with a softened paint colour and, in demo mode, keeps a sample object under
 * the detail. The mode is a flag on the tuner, handed to the details on each apply, so a new
 * colour leaves a running demo alone.
 */
#include "Tuning/Tuners/SmokePaintTuner.h"

#include "Engine/Assets/Assets.h"

namespace {

// Smoke is never quite black, white or pure.
Color SmokeColor(Color paint) {
    const Vec3 hsv = paint.ToHsv();
    // Lerp lifts a value of 0 to 0.1 and lowers 1 to 0.9.
    return Color::FromHsv({hsv.x, hsv.y * 0.9f, Lerp(0.1f, 0.9f, hsv.z)}).WithAlpha(0.35f);
}

} // namespace

SmokePaintDetail::SmokePaintDetail(ParticleEmitter& particleSystem, std::string prefab,
                                   std::string paintName)
    : TunerDetail(std::move(paintName)), particleSystem(particleSystem),
      _prefab(std::move(prefab)) {}

void SmokePaintDetail::EnableDemo() {
    // Without the check on `_demo`, each apply would add another sample.
    if (!_prefab.empty() && !_demo)
        _demo = Assets::Instantiate(_prefab, &GetObject());
}

void SmokePaintDetail::DisableDemo() {
    if (const Ref<Object> demo = std::exchange(_demo, nullptr))
        demo->Destroy();
}

void SmokePaintTuner::SetDemo(bool isDemo) {
    _isDemo = isDemo;
    Apply();
}

void SmokePaintTuner::ApplyToDetail(SmokePaintDetail& detail) {
    detail.particleSystem->setup.color = SmokeColor(GetColor());
    if (_isDemo)
        detail.EnableDemo();
    else
        detail.DisableDemo();
}
