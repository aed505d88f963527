/*
 * Measures the game's sounds as numbers instead of by ear. The first tests read the samples of the
 * registered sounds directly and check level, clipping, clicks and spectrum. The RaceMixTest ones
 * drive a car on a slab, with the output looped back, and record what the camera hears. They move
 * the bus levels and the car's inputs between recordings, so the order of those calls decides what
 * a recording contains.
 */
#include "Content/Sounds/Sounds.h"

#include "App/Music/MusicManager.h"
#include "App/Vehicles.h"
#include "Content/Cars/Cars.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Multiplayer/NetView.h"
#include "Engine/Render/Camera.h"
#include "Race/Car/CarHorn.h"
#include "Support/EngineTest.h"
#include "Support/Listening.h"
#include "Support/Slabs.h"
#include "Vehicle/Effects/EngineSound.h"
#include "Vehicle/VehicleController.h"

namespace {

// A click is a step this many times the steps around it; a lively sound stays under half of it.
constexpr float CLICK = 10;

const char* const ENGINES[] = {"EngineHatchback", "EngineMuscle", "EngineCoupe", "EngineSupercar",
                               "EnginePickup",    "EngineBuggy",  "EngineVan"};

// The share of the power above `hertz`, through four poles.
double ShareAbove(std::span<const float> samples, float hertz) {
    // The filters carry state from one sample to the next, so each measurement starts with fresh
    // ones. All-zero samples would give 0 / 0, a NaN, which fails either comparison made with the
    // result.
    Synth::Filter first, second;
    double all = 0, above = 0;
    for (const float sample : samples) {
        const float high = second.HighPass(first.HighPass(sample, hertz), hertz);
        all += sample * sample;
        above += high * high;
    }
    return above / all;
}

double Decibels(double power) {
    // The tiny term keeps the logarithm finite: pure silence reads as -200 dB rather than minus
    // infinity.
    return 10 * std::log10(power + 1e-20);
}

// Of the mean power, through the small speaker of a phone, which passes little under 150 Hz.
double PhoneDecibels(std::span<const float> samples) {
    Synth::Filter first, second;
    double power = 0;
    for (const float sample : samples) {
        const float high = second.HighPass(first.HighPass(sample, 150), 150);
        power += high * high;
    }
    return Decibels(power / double(samples.size()));
}

using SoundsTest = EngineTest;

TEST_F(SoundsTest, EverySoundIsAudibleUnclippedAndClickless) {
    RegisterSounds();
    struct Case {
        std::string name;
        SoundPtr sound;
        bool loop;
    };
    // One-shots and loops are told apart because the place where a click can hide differs: a loop
    // runs from its last sample into its first, while a one-shot starts from silence and returns
    // to it.
    std::vector<Case> cases;
    for (const char* key : {"Impact", "Boost", "SlowDown", "Checkpoint", "Countdown", "Go",
                            "Finish", "Click", "Coins"})
        cases.push_back({key, Assets::Load<Sound>(key), false});
    for (const char* key : {"Squeal", "Horn", "Music"})
        cases.push_back({key, Assets::Load<Sound>(key), true});
    // An engine is a set of loops recorded at different speeds, on and off load, so each loop
    // becomes a case of its own, named by its speed.
    for (const char* key : ENGINES)
        for (const EngineSound::Loop& loop : Assets::Require<EngineSound>(key).loops)
            cases.push_back({std::string(key) + (loop.onLoad ? " on at " : " off at ") +
                                 std::to_string(loop.rpm),
                             loop.sound, true});
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const std::span<const float> samples = each.sound->Samples();
        // With several channels, neighbouring samples belong to different channels, so steps have
        // to be measured one stride apart.
        const size_t stride = each.sound->ChannelCount();
        double sum = 0, power = 0;
        for (const float sample : samples) {
            // An assertion rather than an expectation: it ends the test at the first loud sample
            // instead of reporting thousands.
            ASSERT_LT(std::abs(sample), 0.95f);
            sum += sample;
            power += sample * sample;
        }
        const auto count = double(samples.size());
        EXPECT_GT(std::sqrt(power / count), 0.05);
        // A mean far from zero is a constant offset, which wastes headroom and makes a step
        // wherever the sound starts or stops.
        EXPECT_LT(std::abs(sum / count), 0.05);
        const Click click = WorstClick(samples, stride, each.loop ? Around::Loop : Around::Silence);
        EXPECT_LT(click.ratio, CLICK) << "at " << click.seconds << " s";
    }
}

TEST_F(SoundsTest, EngineLoopsRingWithTheirFiringsAndHaveNoHiss) {
    RegisterSounds();
    for (const char* key : ENGINES) {
        SCOPED_TRACE(key);
        const EngineSound& engine = Assets::Require<EngineSound>(key);
        ASSERT_GE(engine.loops.size(), 6u);
        float lowest = std::numeric_limits<float>::infinity();
        for (const EngineSound::Loop& loop : engine.loops)
            lowest = std::min(lowest, loop.rpm);
        for (const EngineSound::Loop& loop : engine.loops) {
            SCOPED_TRACE(loop.rpm);
            const std::span<const float> samples = loop.sound->Samples();
            EXPECT_LT(ShareAbove(samples, 10000), 0.02);
            // Idle is more than a throb: a phone's speaker passes most of it.
            if (loop.rpm == lowest) {
                EXPECT_GT(ShareAbove(samples, 150), 0.4);
            }
            // It repeats with every turn of the crank, two to a cycle of a four-stroke.
            const auto cycle = size_t(std::lround(120 * Sound::SAMPLE_RATE / loop.rpm));
            double same = 0, all = 0;
            for (size_t i = 0; i < samples.size(); ++i) {
                // The shifted index wraps round the end, so the seam of the loop has to fit the
                // rhythm too. The quotient is 1 for a perfect repeat and near 0 for noise.
                same += samples[i] * samples[(i + cycle) % samples.size()];
                all += samples[i] * samples[i];
            }
            EXPECT_GT(same / all, 0.5);
        }
    }
}

// The mix as a player hears it from behind the car, with the race's music.
class RaceMixTest : public EngineTest {
protected:
    static constexpr float RACE_MUSIC = 0.7f; // the race scene's share of the music

    // Needs the sounds registered before the music is loaded, and the slab laid before a test puts
    // a car on it.
    RaceMixTest() : EngineTest({.audio = AudioOutput::Loopback}) {
        RegisterSounds();
        RegisterCars();
        Lay(FlatSlab(100, 800));
        Object::Create("Music").Add<MusicManager>(Assets::Load<Sound>("Music"),
                                                  Curve{{0, 22000}, {1, 500}});
        Object::Create("Race").Add<MusicToken>(RACE_MUSIC);
        camera.Add<Camera>();
    }

    // Turns the time into whole frames, and after each frame puts the camera two units above and
    // six behind the car. Without a car the camera stays where it was.
    std::vector<float> Record(double seconds) {
        return RecordLeft(int(std::lround(seconds / FRAME_SECONDS)), FRAME_SECONDS, [this] {
            RunFrames();
            if (car)
                camera.SetWorldPose(
                    {car->PointToWorld({0, 2, -6}), LookRotation(car->Forward(), Axis::UP)});
        });
    }

    // Created after the EngineTest base is set up and before the constructor body, which adds the
    // Camera to it.
    Object& camera = Object::Create("Eye");
    // Record follows this pointer on every frame, so a test that destroys the car sets it back to
    // null before recording again.
    Object* car = nullptr;
};

// Hears the music and the engine in turn, muting the other bus at -200 dB, and asks for 3 dB
// between them, about twice the power.
TEST_F(RaceMixTest, OnTheStartLineEveryEngineIsHeardOverTheMusic) {
    Record(5); // while the music rises
    for (const std::string& key : Vehicles::Instance().vehicles) {
        SCOPED_TRACE(key);
        // The round before left the music muted and the effects open, so both are set again.
        Audio::SetBusDecibels(AudioBus::Music, 0);
        Audio::SetBusDecibels(AudioBus::Effects, -200);
        const double music = PhoneDecibels(Record(2));
        car = Assets::Instantiate(key);
        Audio::SetBusDecibels(AudioBus::Music, -200);
        Audio::SetBusDecibels(AudioBus::Effects, 0);
        Record(1.5); // while it settles
        const double engine = PhoneDecibels(Record(2));
        EXPECT_GT(engine, music + 3);
        car->Destroy();
        car = nullptr;
        Record(0.2);
    }
}

TEST_F(RaceMixTest, ARaceNeitherClipsNorClicks) {
    std::vector<float> heard = Record(4);
    // Joins the recordings end to end, so that a click at the moment an input changes is still
    // between two neighbouring samples.
    const auto add = [&heard](const std::vector<float>& more) {
        std::ranges::copy(more, std::back_inserter(heard));
    };
    car = Assets::Instantiate("Sprig");
    auto& controller = car->Require<VehicleController>();
    add(Record(1.5));
    controller.inputOverride = DriveInputs{.throttle = 1};
    add(Record(2));
    car->Require<CarHorn>().Horn();
    add(Record(1));
    car->Require<CarHorn>().Release();
    add(Record(1.5));
    controller.inputOverride = DriveInputs{.brake = 1};
    add(Record(1.5));
    controller.inputOverride = DriveInputs{.throttle = 1, .steer = 1, .handbrake = 1};
    add(Record(1.5));
    car->Destroy();
    car = nullptr;
    add(Record(1));
    // Compares by magnitude, since a trough can clip as well as a crest.
    EXPECT_LT(*std::ranges::max_element(heard, {}, [](float s) { return std::abs(s); }), 0.99f);
    const Click click = WorstClick(heard, 1, Around::Silence);
    EXPECT_LT(click.ratio, CLICK) << "at " << click.seconds << " s";
}

// The root mean square of each tenth of a second.
std::vector<double> Levels(std::span<const float> samples) {
    std::vector<double> levels;
    const size_t tenth = Sound::SAMPLE_RATE / 10;
    // A remainder shorter than a tenth is dropped: 0.25 s gives two levels, and less than 0.1 s
    // gives none, on which max() and back() must not be called.
    for (size_t from = 0; from + tenth <= samples.size(); from += tenth) {
        double power = 0;
        for (size_t i = from; i < from + tenth; ++i)
            power += samples[i] * samples[i];
        levels.push_back(std::sqrt(power / double(tenth)));
    }
    return levels;
}

TEST_F(RaceMixTest, TheHornSoundsForAsLongAsItIsHeld) {
    Audio::SetBusDecibels(AudioBus::Music, -200);
    car = Assets::Instantiate("Mule");
    Record(1.5);
    // The loudest tenth of the idling engine is the baseline, so its own throb cannot pass for the
    // horn.
    const double idle = std::ranges::max(Levels(Record(1)));
    auto& horn = car->Require<CarHorn>();
    horn.Horn();
    std::vector<float> heard = Record(1.6);
    horn.Horn(); // held all along: a second press changes nothing
    std::ranges::copy(Record(0.4), std::back_inserter(heard));
    horn.Release();
    std::ranges::copy(Record(0.6), std::back_inserter(heard));
    const std::vector<double> levels = Levels(heard);
    // The horn is held for 1.6 + 0.4 s, which is levels 0 to 19. The last level lies at the end of
    // the 0.6 s after the release.
    for (size_t i = 0; i < 20; ++i)
        EXPECT_GT(levels[i], 1.5 * idle) << "at " << 0.1 * double(i) << " s";
    EXPECT_LT(levels.back(), 1.1 * idle);
    // The engine is running at both ends of the recording, so neither silence nor a loop surrounds
    // it.
    EXPECT_LT(WorstClick(heard, 1, Around::Unknown).ratio, CLICK);

    // A game that knows no release only presses: each press sounds for a while.
    Record(0.5);
    car->Require<NetView>().Call("HornRPC", CallTarget::All);
    const std::vector<double> pressed = Levels(Record(1));
    // Level 4 covers 0.4 to 0.5 s after the press and level 7 covers 0.7 to 0.8 s, so a lone press
    // has to end between them.
    EXPECT_GT(pressed[4], 1.5 * idle);
    EXPECT_LT(pressed[7], 1.1 * idle);
}

} // namespace
