// Move, scale or fade a part of the interface. They run in real time, so also during a pause.
#pragma once

#include "App/Interface/Easing.h"
#include "Engine/Ui/Graphic.h"

namespace UITween {

struct Timing {
    float delay = 0;
    float duration = 0.75f;
    Easing::EasingMode easingMode = Easing::EasingMode::QuinticOut;
    bool onEnable = true;           // run when enabled
    bool resetOnEnable = true;      // jump to the start value when enabled
    bool resetStateOnEnable = true; // when enabled, the next run goes forward
    bool disableOnEnd = false;      // deactivate the object when a run ends
};

class Tween : public Component {
public:
    // Starts over, from the delay.
    void Animate() { Restart(_run, Run()); }
    void SetDelay(float seconds) { _timing.delay = seconds; }
    void SetDuration(float seconds) { _timing.duration = seconds; }

protected:
    // An alternating tween follows a forward run with a backward one.
    enum class Direction { Forward, Alternating };

    Tween(const Timing& timing, Direction direction) : _timing(timing), _direction(direction) {}

    // 0 is the start value and 1 the end value, both exactly.
    virtual void Show(float share) = 0;
    void OnEnabled() override;

private:
    Routine Run();

    Timing _timing;
    Direction _direction;
    bool _ended = false;
    RoutineId _run{};
};

class ScaleTween final : public Tween {
public:
    struct Setup {
        Vec3 startScale{0};
        Vec3 endScale{1};
        bool getScaleOnEnable = false; // the scale it has by then is the end value
        Timing timing;
    };

    explicit ScaleTween(const Setup& setup);

private:
    void OnEnabled() override;
    void Show(float share) override;

    bool _getScaleOnEnable;
    Vec3 _startScale;
    Vec3 _endScale;
};

class PositionTween final : public Tween {
public:
    PositionTween(Vec2 start, Vec2 end, const Timing& timing = {})
        : Tween(timing, Direction::Alternating), _startPosition(start), _endPosition(end) {}

private:
    void Show(float share) override;

    Vec2 _startPosition;
    Vec2 _endPosition;
};

// Fades the graphic beside it in from nothing to the alpha it was given, or out from that.
class AlphaTween final : public Tween {
public:
    explicit AlphaTween(bool appear = true, const Timing& timing = {})
        : Tween(timing, Direction::Forward), _appear(appear) {}

private:
    void OnCreate() override;
    void Show(float share) override;

    Ref<Ui::Graphic> _graphic;
    bool _appear;
    float _startAlpha = 0;
    float _endAlpha = 1;
};

} // namespace UITween
