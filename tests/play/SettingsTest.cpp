/*
 * Changes settings through the panel, through SettingsManager or straight in the preferences, and
 * checks what the game makes of them: its state, its pictures, its sound and the way it is driven.
 * Restarts are imitated inside one process by flushing the preferences and opening their file
 * again. The fixtures differ by the launch options they pass down: pictures need an offscreen
 * display and sound needs a loopback. At the end a level is driven to its finish in each control
 * mode.
 */
#include "App/Debug/Debuger.h"
#include "App/ProjectKeys.h"
#include "App/SceneNames.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Render/GraphicsSettings.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Time.h"
#include "Engine/Ui/Rect.h"
#include "Platform/Prefs.h"
#include "Platform/Screen.h"
#include "Platform/Tilt.h"
#include "PlayTest.h"
#include "Race/Checkpoints/CheckpointManager.h"
#include "Race/Damage/VehicleDamage.h"
#include "Race/Places/RaceTimer.h"
#include "Race/Settings/SettingsManager.h"
#include "Support/PictureTest.h"
#include "Vehicle/Cameras/ChaseCamera.h"
#include "Vehicle/VehicleController.h"
#include "Vehicle/VehicleScene.h"
#include "Vurevo/Menu/MenuManager.h"

using namespace ProjectKeys;

namespace {

// A reference and not a copy, so the checks read the values as they stand after each change.
const GraphicsSettings& graphics = GraphicsSettings::Current();

// Gives the screen box of the first control with this name. It throws when there is none, so a
// renamed control shows up as such and not as a touch in the wrong place.
Ui::Box BoxOf(std::string_view name) {
    for (const Ui::Rect* rect : Object::FindAll<Ui::Rect>())
        if (rect->GetObject().Name() == name)
            return rect->ScreenBox();
    throw std::runtime_error("no control is named " + std::string(name));
}

class SettingsTest : public PlayTest {
protected:
    explicit SettingsTest(GameLoop::Options options = {}) : PlayTest(options) { GoToMenu(game); }
};

TEST_F(SettingsTest, EachRowTakesEffectAtOnceAndAgainAfterARestart) {
    // The lambdas capture nothing, which lets them be stored as plain function pointers; they read
    // global state alone.
    const struct {
        const char* tab;
        const char* option;
        bool (*holds)();
    } rows[] = {
        {"Picture", "quality 0", [] { return graphics.shadowMapSize == 0; }},
        {"Picture", "resolution 1", [] { return graphics.renderScale == 0.55f; }},
        {"Picture", "aliasing 2", [] { return graphics.multisampling == 4; }},
        {"Picture", "texture 0", [] { return graphics.mipLimit == 3; }},
        {"Picture", "detail 1", [] { return graphics.detailBias == 0.5f; }},
        {"Picture", "fps 0", [] { return Screen::TargetFrameRate() == 30; }},
        {"Picture", "counter 1", [] { return Debuger::debugMode == Debuger::FpsOnly; }},
        {"Effects", "post 2",
         [] { return graphics.effects.vignette.active && !graphics.effects.bloom.active; }},
        {"Effects", "blur 1", [] { return graphics.effects.motionBlur.active; }},
        {"Effects", "smoke 0", [] { return !smoke; }},
        {"Effects", "damage 0", [] { return !CarDamage::VehicleDamage::DamageEnabled; }},
        {"Effects", "decals 1", [] { return graphics.decals; }},
        {"Controls", "steering 1", [] { return PlayerControls::mode == ControlMode::Tilt; }},
        {"Controls", "air 1", [] { return inversedAir; }},
        {"Controls", "autoTurn 0", [] { return !ChaseCamera::AutoTurn; }},
    };
    StartLevel(game, Series::Easy, 1);
    game.Tap("Pause");
    game.Tap("Settings");
    for (const auto& row : rows) {
        // Must not hold yet, or the tap below would prove nothing. An option in this table
        // therefore has to differ from what the game starts with.
        EXPECT_FALSE(row.holds()) << row.option;
        game.Tap(row.tab);
        game.Tap(row.option);
        EXPECT_TRUE(row.holds()) << row.option;
    }

    // What was chosen has to be on disk before another file is opened, since it is read back from
    // there below.
    ASSERT_TRUE(Prefs::Flush());
    // A file without these choices: applying it must undo all the rows, so that their return
    // further down can come from the first file alone.
    Prefs::Open(dataFolder / "another-device.json");
    SettingsManager::ApplyStored();
    for (const auto& row : rows)
        EXPECT_FALSE(row.holds()) << row.option;
    Prefs::Open(dataFolder / "preferences.json");
    // ApplyStored is not called this time: leaving for the menu has to apply the reopened
    // preferences.
    ExitToMenu(game);
    // Checked together, so an option that undoes another one would be noticed as well.
    for (const auto& row : rows)
        EXPECT_TRUE(row.holds()) << row.option;
}

TEST_F(SettingsTest, AMovedControlStaysMovedAfterARestartUntilReset) {
    // Enters a race for the reading, so the place is the one a player gets there and not the one
    // the editor shows.
    const auto gasInARace = [this] {
        StartLevel(game, Series::Easy, 1);
        const Vec2 place = BoxOf("Gas").Center();
        ExitToMenu(game);
        return place;
    };
    const auto openEditor = [this] {
        for (const char* step : {"Settings", "Controls", "Arrange the buttons"})
            game.Tap(step);
        game.Wait(0.5);
    };
    const Vec2 usual = gasInARace(), moved = usual + Vec2(-300, 200);
    openEditor();
    game.Drag(usual, moved);
    ASSERT_TRUE(Prefs::Flush());
    // Opening the same file again makes the place come from disk.
    Prefs::Open(dataFolder / "preferences.json");
    // The drag is about 360 long, so a button within 40 of its target has clearly moved.
    EXPECT_LT(glm::distance(gasInARace(), moved), 40);

    openEditor();
    // Far off the screen, where the button could not be grabbed again. Reset must still bring it
    // back to exactly the usual place.
    game.Drag(BoxOf("Gas").Center(), {5000, 5000});
    game.Tap("Reset");
    EXPECT_EQ(gasInARace(), usual);
}

TEST_F(SettingsTest, DamagedValuesGiveNeitherABlankScreenNorSilence) {
    // Each kind of damage is there: numbers below and above their range, and text in place of a
    // number.
    Prefs::SetFloat(SOUND_VOLUME, -3);
    Prefs::SetString(MUSIC_VOLUME, "loud");
    Prefs::SetFloat(STEER_SENS, 1e30f);
    Prefs::SetInt(QUALITY_LEVEL_PREF, INT_MAX);
    Prefs::SetInt(RESOLUTION_QUALITY, -7);
    Prefs::SetInt(DETAIl_QUALITY, 9);
    Prefs::SetInt(ALIASING_QUALITY, 3);
    Prefs::SetInt(CONTROLS_MODE, 3);
    SettingsManager::ApplyStored();

    // A negative volume becomes full volume. Clamping it to the nearest limit would give 0, and
    // with it silence.
    EXPECT_EQ(Audio::MasterVolume(), 1);
    EXPECT_EQ(Audio::BusDecibels(AudioBus::Music), 0);
    EXPECT_EQ(PlayerControls::steeringSensitivity, 1);
    EXPECT_EQ(graphics.qualityLevel, GraphicsSettings::HIGH_QUALITY);
    EXPECT_EQ(graphics.renderScale, 1);
    // The stored number itself is corrected, from 9 to 3, and not just the value in use.
    EXPECT_EQ(Prefs::GetInt(DETAIl_QUALITY), 3);
    EXPECT_EQ(graphics.multisampling, 0);
    EXPECT_EQ(PlayerControls::mode, ControlMode::SteeringWheel);
}

TEST_F(SettingsTest, FrameRatesAreTheDisplaysWithThirtyAndSixty) {
    // For 60, 90 and 120 Hz a 30 is put in front, so choice 1 is 60. A display that has both 30
    // and 60 keeps its own order: choice 0 of 120, 60, 30 is 120. 59.94 is cut to 59, not rounded.
    // Choices outside the list end at one of its rates: -1 at 30 without a display, 7 at 90.
    const struct {
        std::vector<float> display;
        int choice, rate;
    } cases[] = {{{60, 90, 120}, 1, 60},
                 {{120, 60, 30}, 0, 120},
                 {{59.94f}, 1, 59},
                 {{}, -1, 30},
                 {{90}, 7, 90}};
    for (const auto& each : cases) {
        Screen::SetRefreshRates(each.display);
        SettingsManager::SetFps(each.choice);
        EXPECT_EQ(Screen::TargetFrameRate(), each.rate);
    }
}

TEST_F(SettingsTest, TheOverlayShowsTheChosenLevelAlone) {
    StartLevel(game, Series::Easy, 1);
    SettingsManager::SetFpsCounter(Debuger::Details);
    game.Wait(1.2);
    // Game time advances by a fixed 20 ms per frame, so the figure can be compared as exact text.
    EXPECT_TRUE(game.Sees("Frame Time: 20.00 ms"));
    SettingsManager::SetFpsCounter(Debuger::MoreDetails);
    game.Frame();
    // One frame after the change the old level's text must be gone, before the wait for the new
    // figures.
    EXPECT_FALSE(game.Sees("Fps:"));
    game.Wait(1.2);
    EXPECT_TRUE(game.Sees("SetPass Calls:"));
}

TEST_F(SettingsTest, AVersionThatIsNotAllowedIsToldToUpdate) {
    allowedVersions = {"0.1", "99.0"};
    // Enters the race from the menu manager and waits for the scene alone, because the car does
    // not come until the message is answered.
    MenuManager::Instance->EnterInfinityLevels(int(Series::Easy), 1);
    game.WaitForScene(SceneNames::RACE);
    game.WaitUntil("the message", [this] { return game.Sees("Please update to 99.0"); });
    // The race waits behind it.
    game.Wait(2);
    // Two seconds have passed in the race's scene and the timer has not started.
    EXPECT_EQ(RaceTimer::RaceTimerManager::Instance->GetTime(), 0);
    game.Tap("OK");
    game.WaitUntil("the car", [] { return VehicleScene::ActiveVehicle() != nullptr; });
}

// Rendered without a window, and small, so that whole frames can be read back and compared.
struct SettingsPictureTest : SettingsTest {
    SettingsPictureTest() : SettingsTest({Display::Offscreen, {480, 270}}) {}
};

TEST_F(SettingsPictureTest, PictureSettingsChangeTheFrameOfARace) {
    StartLevel(game, Series::Easy, 1);
    game.Wait(6);
    // With time stopped the setting is the one thing that changes the picture. The loop below,
    // which waits for two equal frames, would otherwise have no reason to end.
    Time::SetScale(0);
    // Coarser meshes arrive over a few frames.
    const auto settledFrame = [] {
        // The last frame starts out empty, so at least two are taken. Each turn moves the newest
        // into its place and takes another, until both are the same.
        Bytes last, now = Renderer::Screenshot()->pixels;
        while (now != last)
            last = std::exchange(now, Renderer::Screenshot()->pixels);
        return now;
    };
    // The changes add up, since none is taken back. Each has to alter the picture left by those
    // before it, so their order matters.
    const std::pair<void (*)(int), int> changes[] = {
        {SettingsManager::SetQuality, 0},         {SettingsManager::SetTextureQuality, 3},
        {SettingsManager::SetAntiAliasing, 2},    {SettingsManager::SetResolution, 4},
        {SettingsManager::SetDetailQuality, 0},   {SettingsManager::SetColorCorrection, 0},
        {SettingsManager::SetColorCorrection, 2}, {SettingsManager::SetColorCorrection, 3}};
    for (size_t i = 0; i < std::size(changes); ++i) {
        const Bytes before = settledFrame();
        changes[i].first(changes[i].second);
        EXPECT_TRUE(settledFrame() != before) << "change " << i;
    }
}

TEST_F(SettingsPictureTest, SmokeRisesFromASkidOnlyWhenItIsOn) {
    // Runs the same skid from a fresh start each time: a second on the handbrake from 25 m/s. The
    // picture is taken before leaving, because the car goes with its race.
    const auto skid = [this](int smokeSetting) {
        SettingsManager::SetSmoke(smokeSetting);
        StartLevel(game, Series::Easy, 1);
        game.Wait(6);
        VehicleController& car = *VehicleScene::ActiveVehicle();
        car.Body().SetVelocity(Axis::FORWARD * 25.0f);
        car.inputOverride = DriveInputs{.handbrake = 1};
        game.Wait(1);
        const Image frame = Renderer::Screenshot().value();
        ExitToMenu(game);
        return frame;
    };
    // The clouds drift from one to the next, by as much as the loading took, so only the lower half
    // of the picture is compared, where the car and its smoke are.
    const auto lowerHalf = [](const Image& image) {
        // Row 0 is the top, so the copy starts at the height less the half: for a picture of 270
        // rows it takes 135 to 269.
        Image half(image.width, image.height / 2);
        for (int y = 0; y < half.height; ++y)
            for (int x = 0; x < half.width; ++x)
                half.Set(x, y, image.At(x, image.height - half.height + y));
        return half;
    };
    // Off, on and off again. The two runs without smoke show how much the picture differs by
    // itself.
    const Image before = lowerHalf(skid(0)), smoking = lowerHalf(skid(1)),
                after = lowerHalf(skid(0));
    // Smoke has to change 2000 pixels more than that, of the 64800 in the lower half.
    EXPECT_GT(PictureTest::ChangedPixels(smoking, after),
              PictureTest::ChangedPixels(before, after) + 2000);
}

struct SettingsSoundTest : SettingsTest {
    // The sound is looped back to the test, so Audio::Listen can return the samples that would be
    // heard.
    SettingsSoundTest() : SettingsTest({.audio = AudioOutput::Loopback}) {}

    // Of the music's opening second: its loudness, and that of its treble.
    Vec2 Listen(std::optional<float> cutoff = {}) {
        music->Play();
        for (int i = 0; i < 4; ++i) { // past the fading in of the loop and of the music
            game.Frame();
            // Takes as much sound as the frame lasted, which keeps sound and game in step.
            Audio::Listen(Playthrough::FRAME_SECONDS);
        }
        // Set after the last frame and handed over by the driver's update, so that no frame comes
        // in between in which the game could set them again.
        music->volume = 0.3f;
        music->lowPassCutoff = cutoff;
        Audio::Driver::Update({});
        const std::vector<float> samples = Audio::Listen(1);
        Vec2 energy;
        // The first tenth is left out, which also keeps i - 2 in range. The difference to a sample
        // shortly before is small for low tones and large for high ones, so its sum stands for the
        // treble.
        for (size_t i = samples.size() / 10; i < samples.size(); ++i)
            energy += glm::pow(Vec2(samples[i], samples[i] - samples[i - 2]), Vec2(2));
        return glm::sqrt(energy);
    }

    // Has to be set before Listen is called; the test looks it up in the scene.
    Ref<AudioSource> music;
};

TEST_F(SettingsSoundTest, VolumesAndMufflingChangeTheSamples) {
    for (AudioSource* source : Object::FindAll<AudioSource>())
        if (source->bus == AudioBus::Music)
            music = source;
    const Vec2 full = Listen();
    // Later readings are divided by this one, and silence would make them meaningless.
    ASSERT_GT(full.x, 0);

    EXPECT_LT(Listen(300).y, full.y / 2);
    SettingsManager::SetMusicVolume(0.25f);
    // The setting is not a plain factor for music: a quarter gives a tenth of the amplitude, and
    // 20 * log10(0.1) is -20 dB.
    EXPECT_NEAR(Listen().x / full.x, 0.1f, 0.02f) << "20 dB less";
    // Back to full first, so that the next ratio shows the sound volume alone. That one is a plain
    // factor, and it acts on the music too.
    SettingsManager::SetMusicVolume(1);
    SettingsManager::SetSoundVolume(0.5f);
    EXPECT_NEAR(Listen().x / full.x, 0.5f, 0.05f);
}

// The autopilot decides, but only fingers and the accelerometer reach the game.
class ControlModeTest : public SettingsTest, public testing::WithParamInterface<int> {
protected:
    using Phase = PointerEvent::Phase;
    // Serves as the pointer's id and as the index into _down, so that array needs a place for
    // each.
    enum Finger { GAS, BRAKE, LEFT, RIGHT, WHEEL };

    void Hold(Finger finger, std::string_view control, bool down) {
        // Sends an event only when the state changes: a pedal held over many frames is one Down,
        // and letting go of one that was never held sends nothing.
        if (std::exchange(_down[finger], down) != down)
            Input::Feed(
                PointerEvent{finger, down ? Phase::Down : Phase::Up, BoxOf(control).Center()});
    }

    void Steer(float wanted, float current) {
        if (PlayerControls::mode == ControlMode::Buttons) {
            // An arrow is on or off, so it is held until the steering has come as far as wanted.
            // With -0.5 wanted, Left is down while the car steers -0.2 and up once it is at -0.5.
            // Wishes within 0.05 of the middle press neither arrow.
            Hold(LEFT, "Left", wanted < std::min(current, -0.05f));
            Hold(RIGHT, "Right", wanted > std::max(current, 0.05f));
        } else if (PlayerControls::mode == ControlMode::Tilt) {
            // Full steering is a tilt of 28 degrees; the direction fed is turned by as much.
            Tilt::Feed(AngleAxis(wanted * 28, Axis::FORWARD) * Axis::RIGHT);
        } else {
            const Ui::Box wheel = BoxOf("Wheel");
            // The first call puts the finger on the top of the rim, at angle 0, whatever is
            // wanted. Later ones move it around the centre, by 100 degrees for full steering. It
            // is never lifted, and at 0.4 of the width it stays inside the wheel's edge.
            const bool gripped = std::exchange(_down[WHEEL], true);
            const float angle = gripped ? wanted * 100 * DEG_TO_RAD : 0;
            const Vec2 rim = Vec2(std::sin(angle), std::cos(angle)) * wheel.Size().x * 0.4f;
            Input::Feed(
                PointerEvent{WHEEL, gripped ? Phase::Move : Phase::Down, wheel.Center() + rim});
        }
    }

private:
    std::array<bool, 5> _down{};
};

TEST_P(ControlModeTest, ALevelCanBeFinished) {
    SettingsManager::SetControls(GetParam());
    StartLevel(game, Series::Easy, 1);
    const VehicleController& car = *VehicleScene::ActiveVehicle();
    Autopilot driver(RacingLine::OfScene(car.GetHandling()));
    driver.daring = 0.9f;
    // Ends with the finish, or by the assertion when the driver is lost. One decision is made per
    // frame, with the steering the car really has, since the arrows depend on it.
    while (!Checkpoints::CheckpointManager::Instance->IsFinished()) {
        const DriveInputs wanted = driver.Drive(car, Time::Delta());
        ASSERT_FALSE(driver.IsLost());
        // A pedal on the screen is pressed or not, so the driver's partial throttle counts from
        // 0.3 on.
        Hold(GAS, "Gas", wanted.throttle > 0.3f);
        Hold(BRAKE, "Brake", wanted.brake > 0.3f);
        Steer(wanted.steer, car.inputs.steer);
        game.Frame();
    }
}

// The end is excluded: the modes 0, 1 and 2, each a test of its own.
INSTANTIATE_TEST_SUITE_P(EveryMode, ControlModeTest, testing::Range(0, 3));

} // namespace
