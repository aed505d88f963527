// The listener and the mixer. Without a sound device all of this works as usual, in silence.
#pragma once

#include "Core/Math.h"
#include "Engine/Audio/Sound.h"

#include <optional>

enum class AudioBus { Effects, Music };

enum class AudioOutput {
    None,
    Device,   // the system's, when there is one
    Loopback, // mixed only by Audio::Listen
};

// How a sound is heard.
struct Playback {
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    AudioBus bus = AudioBus::Effects;
    // Heard from a place in the world: in full within `nearDistance` metres, then ever fainter.
    bool spatial = false;
    float nearDistance = 8;
    // Muffles what lies above this many Hz.
    std::optional<float> lowPassCutoff;
};

namespace Audio {

// 0..1, over everything.
float MasterVolume();
void SetMasterVolume(float volume);

float BusDecibels(AudioBus bus);
void SetBusDecibels(AudioBus bus, float decibels);

// Starts making its samples on a worker, so that they are there when it is first played. Nothing
// is made while there is no output.
void Prepare(const SoundPtr& sound);

// Plays to its end, whatever becomes of the scene. A null sound is silence.
void PlayOneShot(SoundPtr sound, float volume = 1, float pitch = 1);

// With the loopback output: mixes the next stretch. Left and right take turns.
std::vector<float> Listen(double seconds);

// The frame loop's side.
namespace Driver {
void Open(AudioOutput output);
void Update(const Pose& listener);
void Close();
} // namespace Driver

} // namespace Audio
