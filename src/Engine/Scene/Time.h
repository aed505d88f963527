// The clocks of the frame loop. They advance only when a frame does, so a test can run a race many
// times faster than real time.
#pragma once

#include <cstdint>

namespace Time {

// Game time in seconds, which follows the time scale. Within a physics step: that step's time.
double Now();
// Game seconds since the last frame. Within a physics step: the step's length.
float Delta();
// Delta(), averaged over the last few frames.
float SmoothDelta();

// Seconds at the start of this frame, whatever the time scale.
double RealNow();
float RealDelta();

int64_t Frame();

float Scale();
void SetScale(float scale);

// The length of a physics step in game seconds: 0.02 unless changed.
float Step();
void SetStep(float seconds);
// How far this frame lies between the last physics step and the next, 0..1.
float StepFraction();

// The frame loop's side.
namespace Driver {
void Reset();
void BeginFrame(double realSeconds);
// True while another physics step is due, and then enters it.
bool NextStep();
} // namespace Driver

} // namespace Time
