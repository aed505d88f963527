// A piece of audio. Its samples are made by a function, on a worker thread, and only when someone
// is there to hear them: loading a sound costs nothing.
#pragma once

#include "Engine/Jobs/Job.h"

#include <span>
#include <vector>

class Sound {
public:
    static constexpr int SAMPLE_RATE = 44100;

    // Only a mono sound can have a place in the world.
    enum Channels { MONO = 1, STEREO = 2 };
    // Fills silence with samples in -1..1; left and right take turns.
    using Recipe = std::function<void(std::span<float> samples)>;

    Sound(double seconds, Channels channels, Recipe recipe);
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    double Seconds() const { return double(_frames) / SAMPLE_RATE; }
    Channels ChannelCount() const { return _channels; }

    // Starts making the samples, and tells whether they are there yet.
    bool Prepare();
    // Waits for them.
    std::span<const float> Samples();

private:
    size_t _frames;
    Channels _channels;
    Recipe _recipe; // empty once it has been started
    std::vector<float> _samples;
    Job _making;
};

using SoundPtr = std::shared_ptr<Sound>;
