/*
 * Wraps one OpenAL device and its context, either the system's output or a loopback that renders
 * on request. A voice is an OpenAL source: Acquire creates it, Adjust sets how it sounds,
 * KeepPlaying starts it and reports its end, and Release deletes it. Buffers are made once per
 * sound and shared by its voices until the device closes.
 */
#include "Engine/Audio/SoundDevice.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

namespace {

// OpenAL's low-pass filter is set by its gain at this frequency.
constexpr float FILTER_REFERENCE_HZ = 5000;

// OpenAL's space is right-handed.
Vec3 ToDeviceSpace(Vec3 v) {
    // Flipping z turns the game's left-handed axes into OpenAL's.
    return {v.x, v.y, -v.z};
}

// That of a two-pole filter.
float GainAtReference(float cutoff) {
    // A cutoff of 5000 Hz gives 1 / sqrt(1 + 1), about 0.71; 1250 Hz gives 1 / sqrt(1 + 256),
    // about 0.06. The floor of 10 Hz keeps the division away from zero.
    return 1 / std::sqrt(1 + std::pow(FILTER_REFERENCE_HZ / std::max(cutoff, 10.0f), 4.0f));
}

} // namespace

std::unique_ptr<SoundDevice> SoundDevice::Open(AudioOutput output) {
    // clang-format off
    constexpr ALCint LOOPBACK_FORMAT[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                          ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                          ALC_FREQUENCY, Sound::SAMPLE_RATE, 0};
    // clang-format on
    const bool loopback = output == AudioOutput::Loopback;
    ALCdevice* device = loopback ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr);
    if (!device)
        return nullptr;
    ALCcontext* context = alcCreateContext(device, loopback ? LOOPBACK_FORMAT : nullptr);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    // Must come before the constructor, whose OpenAL calls act on the current context, as do those
    // of the other methods.
    alcMakeContextCurrent(context);
    return std::unique_ptr<SoundDevice>(new SoundDevice);
}

SoundDevice::SoundDevice() {
    alGenFilters(1, &_lowPass);
    alFilteri(_lowPass, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
}

SoundDevice::~SoundDevice() {
    // Voices must be released before this, since OpenAL does not delete a buffer that a source
    // still uses.
    for (const auto& [sound, buffer] : _buffers)
        alDeleteBuffers(1, &buffer);
    alDeleteFilters(1, &_lowPass);
    ALCcontext* context = alcGetCurrentContext();
    ALCdevice* device = alcGetContextsDevice(context);
    // A context has to stop being current before it is destroyed, and the device can close only
    // after its context is gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

void SoundDevice::SetListener(const Pose& pose, float volume) {
    const Vec3 position = ToDeviceSpace(pose.position);
    // OpenAL reads six floats in a row here, forward and then up.
    const Vec3 axes[] = {ToDeviceSpace(pose.Forward()), ToDeviceSpace(pose.Up())};
    alListenerfv(AL_POSITION, &position.x);
    alListenerfv(AL_ORIENTATION, &axes[0].x);
    alListenerf(AL_GAIN, volume);
}

unsigned SoundDevice::BufferOf(const SoundPtr& sound) {
    ALuint& buffer = _buffers[sound];
    // A new map entry starts at 0, which is never a buffer's name, so 0 means not made yet.
    // Samples waits for the worker if it must.
    if (!buffer) {
        const std::span<const float> samples = sound->Samples();
        const bool mono = sound->ChannelCount() == Sound::MONO;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, mono ? AL_FORMAT_MONO_FLOAT32 : AL_FORMAT_STEREO_FLOAT32,
                     samples.data(), ALsizei(samples.size_bytes()), Sound::SAMPLE_RATE);
    }
    return buffer;
}

std::optional<SoundDevice::Voice> SoundDevice::Acquire(const SoundPtr& sound) {
    Voice voice = 0;
    alGenSources(1, &voice);
    // Stays 0 when OpenAL has no source left to give.
    if (!voice)
        return std::nullopt;
    alSourcei(voice, AL_BUFFER, ALint(BufferOf(sound)));
    return voice;
}

void SoundDevice::Adjust(Voice voice, const Playback& playback, Vec3 position) {
    // A sound without a place sits at the origin relative to the listener, so it follows the
    // listener about.
    position = playback.spatial ? ToDeviceSpace(position) : Vec3(0);
    alSourcefv(voice, AL_POSITION, &position.x);
    alSourcei(voice, AL_SOURCE_RELATIVE, !playback.spatial);
    alSourcef(voice, AL_REFERENCE_DISTANCE, playback.nearDistance);
    alSourcef(voice, AL_GAIN, std::max(playback.volume, 0.0f));
    // OpenAL accepts only a pitch above zero.
    alSourcef(voice, AL_PITCH, std::max(playback.pitch, 0.01f));
    alSourcei(voice, AL_LOOPING, playback.loop);
    // A voice takes a copy of the filter, so one serves them all.
    if (playback.lowPassCutoff)
        alFilterf(_lowPass, AL_LOWPASS_GAINHF, GainAtReference(*playback.lowPassCutoff));
    // Attached after the gain is set, because later changes to the filter do not reach the voice.
    // The null filter takes off an earlier one.
    alSourcei(voice, AL_DIRECT_FILTER, playback.lowPassCutoff ? ALint(_lowPass) : AL_FILTER_NULL);
}

bool SoundDevice::KeepPlaying(Voice voice) {
    ALint state = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    // A new voice is started here, not in Acquire, so that the Mixer can Adjust it before it
    // sounds.
    if (state == AL_INITIAL)
        alSourcePlay(voice);
    return state != AL_STOPPED;
}

bool SoundDevice::HasBegun(Voice voice) {
    ALint state = AL_INITIAL, offset = 0;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    alGetSourcei(voice, AL_SAMPLE_OFFSET, &offset);
    // A short sound may have stopped between two calls, so that counts as begun; playing at offset
    // 0 means nothing has been mixed yet.
    return state == AL_STOPPED || (state == AL_PLAYING && offset > 0);
}

void SoundDevice::Release(Voice voice) {
    alDeleteSources(1, &voice);
}

void SoundDevice::Mix(std::span<float> stereo) {
    // The count is in frames, each a left and a right sample, hence half the floats.
    alcRenderSamplesSOFT(alcGetContextsDevice(alcGetCurrentContext()), stereo.data(),
                         ALCsizei(stereo.size() / 2));
}
