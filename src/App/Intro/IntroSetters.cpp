/*
 * Writes the intro's current values over the engine's time, sound and shadow settings each frame,
 * so other writes to them do not last; the time scale and step are saved on creation and put back
 * on destruction.
 */
#include "App/Intro/IntroSetters.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/GraphicsSettings.h"
#include "Engine/Scene/Time.h"

namespace StartScene {

void TimeSetter::OnCreate() {
    _fixedTime = Time::Scale();
    _fixedTimeStep = Time::Step();
}

void TimeSetter::OnFrame() {
    Time::SetScale(_timeScale);
    // Scales the saved step and not the current one, or it would shrink further every frame. A
    // step of 0.02 at scale 0.5 gives 0.01.
    Time::SetStep(std::max(_fixedTimeStep * _timeScale, MIN_TIME_STEP));
}

void TimeSetter::OnDestroy() {
    Time::SetScale(_fixedTime);
    Time::SetStep(_fixedTimeStep);
}

void LowPassSetter::OnFrame() {
    for (AudioSource* source : _filter->GetAllInChildren<AudioSource>())
        source->lowPassCutoff = _value;
}

void ShadowDistanceSetter::OnFirstFrame() {
    _camera = Camera::Main() ? &Camera::Main()->GetObject() : nullptr;
    GraphicsSettings::Current().SetQualityLevel(GraphicsSettings::INTRO_QUALITY);
}

void ShadowDistanceSetter::OnFrame() {
    constexpr float BEYOND_TARGET = 5;
    GraphicsSettings::Current().shadowDistance =
        glm::distance(_camera->Position(), _target->Position()) + BEYOND_TARGET;
}

} // namespace StartScene
