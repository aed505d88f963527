// Each of these takes a value from the intro's animation, or from its scene, and passes it on to
// the engine every frame.
#pragma once

#include "Engine/Ui/Element.h"

namespace StartScene {

// Slow motion stays smooth, because the physics step shrinks with it. Both are restored at the end.
class TimeSetter : public Component {
public:
    static constexpr float MIN_TIME_STEP = 0.001f;

    void Set(float timeScale) { _timeScale = timeScale; }

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    float _timeScale = 1;
    float _fixedTime = 1;
    float _fixedTimeStep = 0;
};

// Muffles every AudioSource at or below `filter`.
class LowPassSetter : public Component {
public:
    explicit LowPassSetter(Object& filter) : _filter(filter) {}

    void Set(float hertz) { _value = hertz; }

private:
    void OnFrame() override;

    Ref<Object> _filter;
    float _value = 10;
};

class CanvasGroupSetter : public Component {
public:
    explicit CanvasGroupSetter(Ui::Group& canvasGroup) : _canvasGroup(canvasGroup) {}

    void Set(float alpha) { _alpha = alpha; }

private:
    void OnFrame() override { _canvasGroup->alpha = _alpha; }

    float _alpha = 1;
    Ref<Ui::Group> _canvasGroup;
};

// Spends the whole shadow map on what lies between the camera and the target.
class ShadowDistanceSetter : public Component {
public:
    explicit ShadowDistanceSetter(Object& target) : _target(target) {}

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    Ref<Object> _target;
    Ref<Object> _camera;
};

} // namespace StartScene
