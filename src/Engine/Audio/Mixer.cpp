#include "Engine/Audio/Mixer.h"

#include "Core/Log.h"
#include "Engine/Audio/SoundDevice.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Time.h"

#include <thread>

namespace {

// A voice that begins or ends in the middle of its wave would click, so a loop rises from silence
// and every voice that is stopped falls to it. The device ramps each change of gain, but not the
// gain that a voice starts with, and it mixes ahead: a loop's rise begins once it has been heard
// at silence.
constexpr double FADE_SECONDS = 0.025;
// At least this much is mixed after a voice has been hushed, before it is let go.
constexpr double HUSH_SECONDS = 0.01;

struct Playing {
    Mixer::Cue cue;
    std::optional<SoundDevice::Voice> voice; // none until the samples are ready and the time is up
    std::optional<double> startedAt;         // real time, once the device has begun the voice
};

// A stopped voice, on its way to silence.
struct Hushed {
    SoundDevice::Voice voice;
    Playback playback; // as it was when stopped
    Vec3 position;
    double since; // real time
    // Once it is silent: the real time and the loopback's mixed seconds.
    std::optional<std::pair<double, double>> silentSince;
};

struct State {
    AudioOutput output = AudioOutput::None;
    float masterVolume = 1;
    std::array<float, 2> busDecibels{};
    std::vector<Playing> playing;
    std::vector<Hushed> hushed;
    double mixedSeconds = 0;             // by the loopback
    std::unique_ptr<SoundDevice> device; // belongs to `opening` until that is done
    Job opening;
};

State state;

// What the voice should sound like now.
Playback Heard(const Playing& playing) {
    const Mixer::Cue& cue = playing.cue;
    Playback playback = cue.playback;
    playback.volume *= cue.gain * std::pow(10.0f, Audio::BusDecibels(playback.bus) / 20);
    playback.loop &= !cue.isOneShot;
    // A one-shot has an attack of its own, which a fade would blunt.
    if (playback.loop)
        playback.volume *=
            playing.startedAt
                ? float(std::min((Time::RealNow() - *playing.startedAt) / FADE_SECONDS, 1.0))
                : 0;
    return playback;
}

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
    // It was heard at silence since the frame before.
    if (!playing.startedAt && state.device->HasBegun(*playing.voice))
        playing.startedAt = Time::RealNow() - Time::RealDelta();
    state.device->Adjust(*playing.voice, Heard(playing), cue.position);
    return state.device->KeepPlaying(*playing.voice);
}

void EndWhere(const std::function<bool(Playing&)>& isOver) {
    std::erase_if(state.playing, [&](Playing& playing) {
        if (!isOver(playing))
            return false;
        if (playing.voice)
            state.hushed.push_back(
                {*playing.voice, Heard(playing), playing.cue.position, Time::RealNow(), {}});
        return true;
    });
}

// Lowers the stopped voices to silence, and lets go of those that have been mixed silent.
void FadeHushed() {
    const double now = Time::RealNow();
    std::erase_if(state.hushed, [&](Hushed& hushed) {
        Playback playback = hushed.playback;
        const double left = std::max(1 - (now - hushed.since) / FADE_SECONDS, 0.0);
        playback.volume *= float(left);
        state.device->Adjust(hushed.voice, playback, hushed.position);
        if (left == 0 && !hushed.silentSince)
            hushed.silentSince = {now, state.mixedSeconds};
        const bool mixedSilent =
            hushed.silentSince && (state.output == AudioOutput::Loopback
                                       ? state.mixedSeconds - hushed.silentSince->second
                                       : now - hushed.silentSince->first) >= HUSH_SECONDS;
        if (!mixedSilent && state.device->KeepPlaying(hushed.voice))
            return false;
        state.device->Release(hushed.voice);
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

void Prepare(const SoundPtr& sound) {
    if (state.output != AudioOutput::None && sound)
        sound->Prepare();
}

void PlayOneShot(SoundPtr sound, float volume, float pitch) {
    Mixer::Start({.sound = std::move(sound), .playback = {.volume = volume, .pitch = pitch}});
}

std::vector<float> Listen(double seconds) {
    std::vector<float> stereo(2 * size_t(seconds * Sound::SAMPLE_RATE));
    if (state.output == AudioOutput::Loopback && state.device) {
        state.device->Mix(stereo);
        state.mixedSeconds += seconds;
    }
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
    FadeHushed();
    EndWhere([](Playing& playing) { return !Advance(playing); });
}

void Driver::Close() {
    state.opening.Complete();
    if (state.device) {
        EndWhere([](Playing&) { return true; });
        for (Hushed& hushed : state.hushed) {
            hushed.playback.volume = 0;
            state.device->Adjust(hushed.voice, hushed.playback, hushed.position);
        }
        // The device mixes on its own: give it time to take the last fall to silence.
        if (state.output == AudioOutput::Device && !state.hushed.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        for (const Hushed& hushed : state.hushed)
            state.device->Release(hushed.voice);
    }
    state = {};
}

} // namespace Audio
