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
