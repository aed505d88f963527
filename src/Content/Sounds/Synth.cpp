/*
 * Makes sound one sample at a time. Voices draw on oscillators, noise and filters, which carry
 * state from one sample to the next, so each needs its own and must be called in order. Tape::Add
 * sums voices into the buffer, and Tape::Master then levels the result once.
 */
#include "Content/Sounds/Synth.h"

#include <numeric>

namespace Synth {
namespace {

constexpr float FADE_OUT_SECONDS = 0.008f;

// Centres the wave on zero, and scales it.
void Normalize(std::span<float> samples, float peak) {
    const auto mean =
        float(std::accumulate(samples.begin(), samples.end(), 0.0) / double(samples.size()));
    // Starts above zero so that a silent tape does not divide by zero.
    float loudest = 1e-6f;
    for (const float sample : samples)
        loudest = std::max(loudest, std::abs(sample - mean));
    for (float& sample : samples)
        sample = (sample - mean) * peak / loudest;
}

} // namespace

float Hertz(float note) {
    return 440 * std::exp2((note - 69) / 12);
}

float Pluck(float time, float decay, float attack) {
    return Clamp01(time / attack) * std::exp(-time / decay);
}

float Oscillator::Advance(float hertz) {
    _phase += hertz * SAMPLE_SECONDS;
    // Keeps only the fraction, so precision does not fade in long notes.
    return _phase -= float(int(_phase));
}

float Oscillator::Saw(float hertz) {
    const float phase = Advance(hertz);
    // Rounding off the jump over one sample on each side keeps high notes from aliasing.
    const float step = hertz * SAMPLE_SECONDS;
    // Right on the jump, at phase 0, this is 1 and lifts the output from -1 to 0. The pitch must
    // be above zero.
    const float after = std::max(1 - phase / step, 0.0f);
    const float before = std::max(1 - (1 - phase) / step, 0.0f);
    return 2 * phase - 1 + after * after - before * before;
}

float Noise::Next() {
    // A state of zero would stay zero; the constructor turns seed 0 into 1.
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return float(int32_t(_state)) * 0x1p-31f;
}

float Filter::LowPass(float input, float hertz, float resonance) {
    const float angle = PI * hertz * SAMPLE_SECONDS;
    const float gain = angle * (1 + angle * angle / 3); // its tangent, near enough
    // Solves for the present output directly, without a sample's delay in the feedback.
    _bandOutput = (_band + gain * (input - _low)) / (1 + gain * (gain + 1 / resonance));
    const float output = _low + gain * _bandOutput;
    _band = 2 * _bandOutput - _band;
    _low = 2 * output - _low;
    return output;
}

float Filter::BandPass(float input, float hertz, float resonance) {
    LowPass(input, hertz, resonance);
    // Gives the centre frequency a gain of 1 at any resonance.
    return _bandOutput / resonance;
}

void Tape::Add(double start, float length, const Voice& voice, float pan) {
    const float gains[] = {std::min(1 - pan, 1.0f), std::min(1 + pan, 1.0f)};
    // Whole frames are counted before the channels are multiplied in, so a note starts on a left
    // sample.
    size_t at = size_t(start * Sound::SAMPLE_RATE) * _channels % _samples.size();
    for (int i = 0; i < int(length * Sound::SAMPLE_RATE); ++i) {
        const float time = float(i) * SAMPLE_SECONDS;
        const float sample = voice(time) * Clamp01((length - time) / FADE_OUT_SECONDS);
        for (int channel = 0; channel < _channels; ++channel)
            _samples[at++] += sample * gains[channel];
        if (at == _samples.size())
            at = 0;
    }
}

void Tape::Master(float peak, float drive) {
    // Levelling first makes the bend independent of how many voices were added. With a drive of
    // 1.3, the peaks come out at 0.86 while a sample of 0.13 hardly changes, so quiet parts gain
    // on loud ones. The second pass centres the wave again and sets the final peak.
    Normalize(_samples, drive);
    for (float& sample : _samples)
        sample = std::tanh(sample);
    Normalize(_samples, peak);
}

} // namespace Synth
