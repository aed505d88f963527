#include "Engine/Scene/Time.h"

#include "Core/Math.h"

namespace Time {
namespace {

// After a hitch the game slows down rather than owing ever more physics steps.
constexpr double MAX_FRAME_SECONDS = 0.2;
// Keeps rounding from putting a step off by a frame when frames and steps are the same length.
constexpr double STEP_SLACK = 1e-7;

struct Clocks {
    double now = 0;
    double realNow = 0;
    double unstepped = 0; // game time that physics has yet to simulate
    float delta = 0;
    float realDelta = 0;
    float smoothDelta = 1.0f / 60;
    float scale = 1;
    float step = 0.02f;
    int64_t frame = 0;
    bool inStep = false;
} clocks;

} // namespace

double Now() {
    return clocks.inStep ? clocks.now - clocks.unstepped : clocks.now;
}
float Delta() {
    return clocks.inStep ? clocks.step : clocks.delta;
}
float SmoothDelta() {
    return clocks.smoothDelta;
}
double RealNow() {
    return clocks.realNow;
}
float RealDelta() {
    return clocks.realDelta;
}
int64_t Frame() {
    return clocks.frame;
}
float Scale() {
    return clocks.scale;
}
void SetScale(float scale) {
    clocks.scale = std::max(scale, 0.0f);
}
float Step() {
    return clocks.step;
}
void SetStep(float seconds) {
    clocks.step = std::max(seconds, 1e-4f);
}
float StepFraction() {
    return Clamp01(float(clocks.unstepped / clocks.step));
}
void Driver::Reset() {
    clocks = {};
}

void Driver::BeginFrame(double realSeconds) {
    const double delta = std::min(realSeconds, MAX_FRAME_SECONDS) * clocks.scale;
    ++clocks.frame;
    clocks.realNow += realSeconds;
    clocks.realDelta = float(realSeconds);
    clocks.now += delta;
    clocks.unstepped += delta;
    clocks.delta = float(delta);
    clocks.smoothDelta = Lerp(clocks.smoothDelta, clocks.delta, 0.2f);
}

bool Driver::NextStep() {
    clocks.inStep = clocks.unstepped + STEP_SLACK >= clocks.step;
    if (clocks.inStep)
        clocks.unstepped -= clocks.step;
    return clocks.inStep;
}

} // namespace Time
