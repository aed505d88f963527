#include "Engine/Audio/Mixer.h"

#include "Core/Log.h"
#include "Engine/Audio/SoundDevice.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Time.h"

namespace {

struct Playing {
    Mixer::Cue cue;
    std::optional<SoundDevice::Voice> voice; // none until the samples are ready and the time is up
};

struct State {
    AudioOutput output = AudioOutput::None;
    float masterVolume = 1;
    std::array<float, 2> busDecibels{};
    std::vector<Playing> playing;
    std::unique_ptr<SoundDevice> device; // belongs to `opening` until that is done
    Job opening;
};

State state;

// False when the sound is over.
bool Advance(Playing& playing) {
    Mixer::Cue& cue = playing.cue;
    if (cue.source) {
        cue.playback = *cue.source;
        cue.position = cue.source->GetObject().Position();
    }
    if (!playing.voice) {
        // A test must hear the same however fast the workers are.
        const bool ready = cue.sound->Prepare() || state.output == AudioOutput::Loopback;
        if (!ready || Time::RealNow() < cue.startsAt)
            return true;
        playing.voice = state.device->Acquire(cue.sound);
        if (!playing.voice)
            return false;
    }
    Playback playback = cue.playback;
    playback.volume *= cue.gain * std::pow(10.0f, Audio::BusDecibels(playback.bus) / 20);
    playback.loop &= !cue.isOneShot;
    state.device->Adjust(*playing.voice, playback, cue.position);
    return state.device->KeepPlaying(*playing.voice);
}

void EndWhere(const std::function<bool(Playing&)>& isOver) {
    std::erase_if(state.playing, [&](Playing& playing) {
        if (!isOver(playing))
            return false;
        if (playing.voice)
            state.device->Release(*playing.voice);
        return true;
    });
}

} // namespace

void Mixer::Start(Cue cue) {
    if (state.output != AudioOutput::None && cue.sound)
        state.playing.push_back({std::move(cue), std::nullopt});
}

void Mixer::Stop(const AudioSource& source) {
    EndWhere(
        [&](Playing& playing) { return playing.cue.source == &source && !playing.cue.isOneShot; });
}

namespace Audio {

float MasterVolume() {
    return state.masterVolume;
}

void SetMasterVolume(float volume) {
    state.masterVolume = Clamp01(volume);
}

float BusDecibels(AudioBus bus) {
    return state.busDecibels[size_t(bus)];
}

void SetBusDecibels(AudioBus bus, float decibels) {
    state.busDecibels[size_t(bus)] = decibels;
}

void PlayOneShot(SoundPtr sound, float volume, float pitch) {
    Mixer::Start({.sound = std::move(sound), .playback = {.volume = volume, .pitch = pitch}});
}

std::vector<float> Listen(double seconds) {
    std::vector<float> stereo(2 * size_t(seconds * Sound::SAMPLE_RATE));
    if (state.output == AudioOutput::Loopback && state.device)
        state.device->Mix(stereo);
    return stereo;
}

void Driver::Open(AudioOutput output) {
    state.output = output;
    // A sound server can take longer to answer than the first frame may.
    if (output != AudioOutput::None)
        state.opening = Job::Run([output] { state.device = SoundDevice::Open(output); });
    if (output == AudioOutput::Loopback)
        state.opening.Complete();
}

void Driver::Update(const Pose& listener) {
    if (state.output == AudioOutput::None || !state.opening.IsDone())
        return;
    if (!state.device) {
        Log::Info("There is no sound device; the game runs silent");
        state.output = AudioOutput::None;
        state.playing.clear();
        return;
    }
    state.device->SetListener(listener, state.masterVolume);
    EndWhere([](Playing& playing) { return !Advance(playing); });
}

void Driver::Close() {
    state.opening.Complete();
    EndWhere([](Playing&) { return true; });
    state = {};
}

} // namespace Audio
