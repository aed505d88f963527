// The small synthesiser that every sound is made with. Times are in seconds.
#pragma once

#include "Core/Math.h"
#include "Engine/Audio/Sound.h"

namespace Synth {

inline constexpr float SAMPLE_SECONDS = 1.0f / Sound::SAMPLE_RATE;

// Of a note in semitones, where 69 is the A at 440 Hz.
float Hertz(float note);

// A quick rise and a fall by e every `decay` seconds.
float Pluck(float time, float decay, float attack = 0.003f);

inline float Sine(float cycles) {
    return std::sin(2 * PI * cycles);
}

class Oscillator {
public:
    explicit Oscillator(float phase = 0) : _phase(phase) {}

    // Each gives the next sample.
    float Sine(float hertz) { return Synth::Sine(Advance(hertz)); }
    float Saw(float hertz);

private:
    float Advance(float hertz);

    float _phase;
};

// White, and the same every run.
class Noise {
public:
    explicit Noise(uint32_t seed) : _state(seed * 2654435761u + 1) {}

    // -1..1
    float Next();

private:
    uint32_t _state;
};

// Two poles; the frequency may move while it runs.
class Filter {
public:
    float LowPass(float input, float hertz, float resonance = 0.7f);
    float BandPass(float input, float hertz, float resonance);
    float HighPass(float input, float hertz) { return input - LowPass(input, hertz, 0.5f); }

private:
    float _band = 0, _low = 0; // the integrators
    float _bandOutput = 0;
};

// The samples of a sound, joined end to start: what runs past the end is heard at the beginning,
// so a loop has no seam.
class Tape {
public:
    Tape(std::span<float> samples, Sound::Channels channels)
        : _samples(samples), _channels(channels) {}

    // Gives a note's sample at a time after its start; called once for each, in order.
    using Voice = std::function<float(float time)>;

    // The last few milliseconds are faded out. `pan` is -1 for left and 1 for right.
    void Add(double start, float length, const Voice& voice, float pan = 0);

    // Rounds off the peaks (more with more `drive`) and scales to `peak`.
    void Master(float peak, float drive = 1);

private:
    std::span<float> _samples;
    Sound::Channels _channels;
};

} // namespace Synth
