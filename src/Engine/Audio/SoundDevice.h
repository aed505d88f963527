// The open OpenAL device, and the voices that play on it. There is one at a time.
#pragma once

#include "Engine/Audio/Audio.h"

#include <map>

class SoundDevice {
public:
    using Voice = unsigned;

    // Null when there is no such output. It can take a while, and may be called on any thread.
    static std::unique_ptr<SoundDevice> Open(AudioOutput output);
    ~SoundDevice();

    void SetListener(const Pose& pose, float volume);

    // Nothing when every voice is taken.
    std::optional<Voice> Acquire(const SoundPtr& sound);
    void Adjust(Voice voice, const Playback& playback, Vec3 position);
    // Starts a new voice; false once it has played to its end.
    bool KeepPlaying(Voice voice);
    // Once some of it has been mixed.
    bool HasBegun(Voice voice);
    void Release(Voice voice);

    // Loopback only.
    void Mix(std::span<float> stereo);

private:
    SoundDevice();
    unsigned BufferOf(const SoundPtr& sound);

    unsigned _lowPass = 0;
    std::map<SoundPtr, unsigned> _buffers;
};
