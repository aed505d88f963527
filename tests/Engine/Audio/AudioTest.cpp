/*
 * Plays generated tones through AudioSource and measures what comes out. AudioTest loops the
 * output back, so that its tests can compare loudness and look for steps in the recorded wave;
 * SilentAudioTest uses the default setup and checks timing alone. Levels are mostly compared with
 * an earlier measurement from the same test, which keeps the checks free of the mixer's absolute
 * gain.
 */
#include "Engine/Audio/AudioSource.h"
#include "Support/EngineTest.h"
#include "Support/Listening.h"

namespace {

// A whole number of waves has to fit the length for the tone to loop without a step: 400 Hz for 1
// s is 400 waves.
SoundPtr Tone(float hertz, double seconds = 1) {
    return std::make_shared<Sound>(seconds, Sound::MONO, [hertz](std::span<float> samples) {
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = 0.5f * std::sin(2 * PI * hertz * float(i) / Sound::SAMPLE_RATE);
    });
}

class AudioTest : public EngineTest {
protected:
    AudioTest() : EngineTest({.audio = AudioOutput::Loopback}) {}

    // Left and right, once changes have faded in; the device mixes as the frames run.
    Vec2 Loudness() {
        Record(5);
        // The first tenth is thrown away and the second one measured, so that sound from before
        // the change does not count.
        Audio::Listen(0.1);
        const std::vector<float> stereo = Audio::Listen(0.1);
        Vec2 power;
        // The samples are interleaved, left on even indices and right on odd ones, so each side
        // has half of them.
        for (size_t i = 0; i < stereo.size(); ++i)
            power[int(i % 2)] += stereo[i] * stereo[i];
        return glm::sqrt(power / float(stereo.size() / 2));
    }

    std::vector<float> Record(int frames) {
        return RecordLeft(frames, FRAME_SECONDS, [this] { RunFrames(); });
    }

    AudioSource& Playing(SoundPtr sound, const Playback& playback = {.loop = true}) {
        AudioSource& source = Object::Create("Speaker").Add<AudioSource>(sound, playback);
        source.Play();
        return source;
    }
};

TEST_F(AudioTest, VolumeIsTheProductOfSourceBusAndMaster) {
    AudioSource& source = Playing(Tone(400));
    const float full = Loudness().x;
    ASSERT_GT(full, 0.1f);
    Audio::SetBusDecibels(AudioBus::Music, -20);
    // The source is not on the music bus yet, so turning that bus down must leave it alone.
    EXPECT_NEAR(Loudness().x / full, 1, 0.01);
    source.bus = AudioBus::Music;
    source.volume = 0.5f;
    Audio::SetMasterVolume(0.5f);
    // -20 dB is a tenth of the amplitude, so 0.5 * 0.1 * 0.5 = 0.025.
    EXPECT_NEAR(Loudness().x / full, 0.025, 0.001);
}

TEST_F(AudioTest, ASpatialSoundComesFromItsSideAndFadesWithDistance) {
    Object& speaker = Playing(Tone(400), {.loop = true, .spatial = true}).GetObject();
    speaker.SetPosition({5, 0, 1});
    const Vec2 near = Loudness();
    EXPECT_GT(near.y, 3 * near.x);
    // The direction stays the same and the distance grows tenfold, so the change comes from
    // distance alone.
    speaker.SetPosition({50, 0, 10});
    EXPECT_LT(Loudness().y, near.y / 4);
}

TEST_F(AudioTest, TheLowPassMufflesHighNotes) {
    AudioSource& source = Playing(Tone(6000));
    const float open = Loudness().x;
    source.lowPassCutoff = 500;
    EXPECT_LT(Loudness().x, open / 5);
}

TEST_F(AudioTest, ALoopPausesWithItsObjectAndAOneShotOutlivesIt) {
    AudioSource& source = Playing(Tone(400));
    source.GetObject().SetActive(false);
    EXPECT_LT(Loudness().x, 1e-3);
    source.GetObject().SetActive(true);
    EXPECT_GT(Loudness().x, 0.1);

    source.PlayOneShot(Tone(800, 0.5));
    // The one-shot gets a frame to start before its object goes.
    RunFrames();
    source.GetObject().Destroy();
    EXPECT_GT(Loudness().x, 0.1);
    // Lets the rest of the half-second tone run out.
    Audio::Listen(0.5);
    EXPECT_LT(Loudness().x, 1e-3);
}

TEST_F(AudioTest, ADelayedSoundWaits) {
    // Playing has already started the tone; the second Play puts it off by half a second, and the
    // silence measured next shows that the first start no longer sounds.
    Playing(Tone(400), {}).Play(0.5f);
    EXPECT_LT(Loudness().x, 1e-3);
    RunFor(0.5);
    EXPECT_GT(Loudness().x, 0.1);
}

// Also when frames run ahead of the device, which then first mixes a voice at the gain it has by
// then, without a ramp.
TEST_F(AudioTest, ALoopRisesFromSilenceAndFallsBackWithoutAClick) {
    // A wave at its crest on its first sample, which a cut start would leap to.
    const float hertz = 97;
    auto crest = std::make_shared<Sound>(1, Sound::MONO, [hertz](std::span<float> samples) {
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = 0.5f * std::cos(2 * PI * hertz * float(i) / Sound::SAMPLE_RATE);
    });
    // The steepest step of the wave itself: amplitude times the angle covered in one sample. A cut
    // start would step by 0.5 at once, far beyond the 1.2 times allowed below.
    const float ordinary = 0.5f * 2 * PI * hertz / Sound::SAMPLE_RATE;
    for (const int framesAhead : {0, 3}) {
        SCOPED_TRACE(framesAhead);
        AudioSource& source = Playing(crest);
        RunFrames(framesAhead);
        // Without this zero a leap on the very first sample would have nothing to be compared
        // with.
        std::vector<float> heard{0}; // the silence before
        std::ranges::copy(Record(10), std::back_inserter(heard));
        EXPECT_GT(*std::ranges::max_element(heard), 0.2f);
        source.Stop();
        std::ranges::copy(Record(10), std::back_inserter(heard));
        EXPECT_LT(LargestStep(heard), 1.2f * ordinary);
        EXPECT_EQ(heard.back(), 0);
    }
}

TEST_F(AudioTest, ASoundIsMadeBeforeItIsFirstPlayed) {
    // Atomic because the sound may be made on another thread while this one polls.
    std::atomic<bool> made = false;
    auto sound = std::make_shared<Sound>(1, Sound::MONO, [&](std::span<float>) { made = true; });
    Object::Create("Speaker").Add<AudioSource>(sound);
    EXPECT_TRUE(RunUntil([&] { return made.load(); }, 2));
}

using SilentAudioTest = EngineTest;

TEST_F(SilentAudioTest, ASoundRunsItsTimeWithoutBeingMade) {
    bool made = false;
    auto sound = std::make_shared<Sound>(1, Sound::MONO, [&](std::span<float>) { made = true; });
    AudioSource& source = Object::Create("Speaker").Add<AudioSource>(std::move(sound));
    source.Play();
    // The sound lasts 1 s: it is still playing at 0.9 s and over at 1.1 s, though its samples were
    // not made.
    RunFor(0.9);
    EXPECT_TRUE(source.IsPlaying());
    RunFor(0.2);
    EXPECT_FALSE(source.IsPlaying());
    // The source holds the sole reference, as the pointer was moved into it, so this destroys the
    // sound. After that the plain bool can be read without a race.
    source.sound.reset(); // waits for any work on it
    EXPECT_FALSE(made);
}

} // namespace
