/*
 * Makes a sound's samples in a job, started by the first Prepare or Samples.
 */
#include "Engine/Audio/Sound.h"

#include <cmath>
#include <utility>

Sound::Sound(double seconds, Channels channels, Recipe recipe)
    : _frames(size_t(std::lround(seconds * SAMPLE_RATE))), _channels(channels),
      _recipe(std::move(recipe)) {}

bool Sound::Prepare() {
    if (_recipe) {
        // Taking the recipe out leaves it empty, so later calls only ask whether the job is done.
        _making = Job::Run([this, recipe = std::exchange(_recipe, nullptr)] {
            _samples.resize(_frames * _channels);
            recipe(_samples);
        });
    }
    return _making.IsDone();
}

std::span<const float> Sound::Samples() {
    Prepare();
    _making.Complete();
    return _samples;
}
