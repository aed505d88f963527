// Measures of what the loopback output mixed.
#pragma once

#include "Engine/Audio/Audio.h"

#include <functional>
#include <span>

// The left channel of `frames` frames, mixed as they run.
inline std::vector<float> RecordLeft(int frames, double frameSeconds,
                                     const std::function<void()>& runFrame) {
    std::vector<float> left;
    for (int i = 0; i < frames; ++i) {
        runFrame();
        const std::vector<float> stereo = Audio::Listen(frameSeconds);
        for (size_t j = 0; j < stereo.size(); j += 2)
            left.push_back(stereo[j]);
    }
    return left;
}

inline float LargestStep(std::span<const float> samples, size_t stride = 1) {
    float largest = 0;
    for (size_t i = stride; i < samples.size(); ++i)
        largest = std::max(largest, std::abs(samples[i] - samples[i - stride]));
    return largest;
}

// How far the largest sample-to-sample step stands above the steps around it (a few milliseconds
// each side, itself left out): a click at a seam, a start or a stop stands far above, where a wave
// or noise that rises quickly does not.
constexpr size_t CLICK_WINDOW = 128;

struct Click {
    float ratio = 0;
    double seconds = 0; // where
};

enum class Around {
    Silence, // a sound, heard from start to end
    Loop,    // joined end to start
    Unknown, // a stretch of a longer recording, whose ends are not judged
};

inline Click WorstClick(std::span<const float> samples, size_t stride, Around around) {
    const bool loop = around == Around::Loop;
    const size_t skip = around == Around::Unknown ? CLICK_WINDOW : 0;
    Click worst;
    const size_t frames = samples.size() / stride;
    for (size_t channel = 0; channel < stride; ++channel) {
        std::vector<float> heard(frames + 2 * CLICK_WINDOW);
        for (size_t i = 0; i < heard.size(); ++i) {
            const auto frame = ptrdiff_t(i) - ptrdiff_t(CLICK_WINDOW);
            const bool inside = frame >= 0 && frame < ptrdiff_t(frames);
            if (inside || loop)
                heard[i] =
                    samples[size_t((frame + ptrdiff_t(frames)) % ptrdiff_t(frames)) * stride +
                            channel];
        }
        std::vector<double> power(heard.size() + 1); // running sums of the squared steps
        for (size_t i = 1; i < heard.size(); ++i)
            power[i + 1] = power[i] + double(heard[i] - heard[i - 1]) * (heard[i] - heard[i - 1]);
        for (size_t i = CLICK_WINDOW + skip; i + CLICK_WINDOW + skip < heard.size(); ++i) {
            const double step = heard[i] - heard[i - 1];
            const double others =
                (power[i + CLICK_WINDOW + 1] - power[i - CLICK_WINDOW + 1] - step * step) /
                (2 * CLICK_WINDOW - 1);
            const auto ratio = float(std::abs(step) / std::sqrt(others + 1e-12));
            if (ratio > worst.ratio && std::abs(step) > 1e-3)
                worst = {ratio,
                         double(ptrdiff_t(i) - ptrdiff_t(CLICK_WINDOW)) / Sound::SAMPLE_RATE};
        }
    }
    return worst;
}
