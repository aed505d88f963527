/*
 * Runs timed changes of scale, position or alpha. Tween keeps the clock and the direction and
 * hands each subclass a share from 0 to 1, which its Show turns into a value. Enabling can reset
 * the value and the direction before it starts a run.
 */
#include "App/Interface/Tweens.h"

#include "Engine/Scene/Time.h"

namespace UITween {

void Tween::OnEnabled() {
    if (_timing.resetOnEnable)
        Show(0);
    if (_timing.resetStateOnEnable)
        _ended = false;
    if (_timing.onEnable)
        Animate();
}

Routine Tween::Run() {
    co_await Wait::RealSeconds(_timing.delay);
    const double start = Time::RealNow();
    while (Time::RealNow() - start < _timing.duration) {
        const float progress = float(Time::RealNow() - start) / _timing.duration;
        // A backward run retraces the same curve: a quarter of the way in, it eases 0.75.
        Show(Clamp01(Easing::EaseValue(_ended ? 1 - progress : progress, _timing.easingMode)));
        co_await Wait::NextFrame();
    }
    // The loop stops short of the exact end, and with a duration of zero it never runs, so the
    // final value is set here.
    Show(_ended ? 0 : 1);
    // A forward tween always stays false here, so each of its runs goes forward.
    _ended = _direction == Direction::Alternating && !_ended;
    if (_timing.disableOnEnd)
        GetObject().SetActive(false);
}

ScaleTween::ScaleTween(const Setup& setup)
    : Tween(setup.timing, Direction::Alternating), _getScaleOnEnable(setup.getScaleOnEnable),
      _startScale(setup.startScale), _endScale(setup.endScale) {}

void ScaleTween::OnEnabled() {
    // Read before the base class runs, because its Show(0) may overwrite the scale with the start
    // value.
    if (_getScaleOnEnable)
        _endScale = GetObject().LocalScale();
    Tween::OnEnabled();
}

void ScaleTween::Show(float share) {
    GetObject().SetLocalScale(glm::mix(_startScale, _endScale, share));
}

void PositionTween::Show(float share) {
    GetObject().Require<Ui::Rect>().SetPosition(glm::mix(_startPosition, _endPosition, share));
}

void AlphaTween::OnCreate() {
    _graphic = GetObject().Require<Ui::Graphic>();
    // The graphic's own alpha is noted at creation, before Show changes it.
    _startAlpha = _appear ? 0 : _graphic->color.a;
    _endAlpha = _appear ? _graphic->color.a : 0;
}

void AlphaTween::Show(float share) {
    _graphic->color.a = glm::mix(_startAlpha, _endAlpha, share);
}

} // namespace UITween
