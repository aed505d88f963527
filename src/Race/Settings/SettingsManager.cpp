/*
 * Runs the settings from two tables, in which a row ties a preference key to its default, range,
 * widget and setter. A setter both stores its value and applies it, so the same function serves
 * the widgets' change events and ApplyStored. OnCreate fills the widgets from the preferences and
 * subscribes the setters; in the first scene it also applies everything. Values come out of the
 * preferences through Stored, which replaces those outside the row's range.
 */
#include "Race/Settings/SettingsManager.h"

#include "App/Debug/Debuger.h"
#include "App/Graphics/CameraPostProcessing.h"
#include "App/Interface/Popup.h"
#include "App/ProjectKeys.h"
#include "Core/Version.h"
#include "Engine/Assets/Strings.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Render/GraphicsSettings.h"
#include "Engine/Render/Material.h"
#include "Platform/Prefs.h"
#include "Platform/Screen.h"
#include "Race/Damage/VehicleDamage.h"
#include "Vehicle/Cameras/ChaseCamera.h"
#include "Vehicle/PlayerControls.h"

namespace Keys = ProjectKeys;

namespace {

using Manager = SettingsManager;
using Setup = Manager::Setup;

constexpr const char* ENGINE_QUALITY_PREF = "EngineQuality";
// How many frame rates there are is known only at run time, so that row takes any index from 0 up,
// and SetFps limits it to the list.
constexpr int ANY = std::numeric_limits<int>::max();

struct ChoiceRow {
    const char* key;
    int initial;
    int highest;
    // A pointer to a member of Setup, so a constant table can name a widget before any screen
    // exists; OnCreate joins it to its own _setup.
    Manager::Choice Setup::*widget;
    void (*set)(int);
    // What a stored value outside the row's range means, if not the nearest one.
    std::optional<int> otherwise;

    int Stored() const {
        const int value = Prefs::GetInt(key, initial), nearest = std::clamp(value, 0, highest);
        // Antialiasing stored as 7 reads as 0, its fallback; texture quality stored as 7 has none
        // and reads as the nearest, 3.
        return value == nearest ? value : otherwise.value_or(nearest);
    }
};

struct SliderRow {
    const char* key;
    float initial;
    Ui::Slider::Range range;
    Ref<Ui::Slider> Setup::*widget;
    void (*set)(float);

    // The nearest to a damaged volume could be silence.
    float Stored() const {
        const float value = Prefs::GetFloat(key, initial);
        // NaN fails both comparisons, so it gives the default too.
        return value >= range.min && value <= range.max ? value : initial;
    }
};

// In the order in which they are applied.
constexpr ChoiceRow CHOICES[] = {
    {Keys::QUALITY_LEVEL_PREF, Keys::DEFAULT_QUALITY_LEVEL, 2, &Setup::quality,
     Manager::SetQuality},
    {Keys::TEXTURE_QUALITY, 2, 3, &Setup::texture, Manager::SetTextureQuality},
    {Keys::ALIASING_QUALITY, 0, 2, &Setup::aliasing, Manager::SetAntiAliasing, 0},
    {Keys::RESOLUTION_QUALITY, 3, 4, &Setup::resolution, Manager::SetResolution, 4},
    {Keys::DECAL_QUALITY, 0, 1, &Setup::decal, Manager::SetDecal, 0},
    {Keys::SMOKE_QUALITY, 1, 1, &Setup::smoke, Manager::SetSmoke},
    {Keys::MOTION_BLUR_PREF, 0, 1, &Setup::motionBlur, Manager::SetMotionBlur},
    {Keys::DETAIl_QUALITY, 2, 3, &Setup::detail, Manager::SetDetailQuality},
    {Keys::COLOR_CORRECTION_PREF, Keys::DEFAULT_COLOR_CORRECTION, 3, &Setup::colorCorrection,
     Manager::SetColorCorrection},
    {Keys::CAR_DAMAGE_PREF, Keys::DEFAULT_CAR_DAMAGE, 1, &Setup::carDamage, Manager::SetDamage, 0},
    {Keys::FPS_PREF, Keys::DEFAULT_FPS, ANY, &Setup::fps, Manager::SetFps},
    {Keys::CONTROLS_MODE, Keys::DEFAULT_CONTROLS_MODE, 2, &Setup::controlMode, Manager::SetControls,
     2},
    {Keys::CAMERA_AUTO_ROTATION, 1, 1, &Setup::cameraAutoRotation, Manager::SetCameraAutoRotation,
     0},
    {Keys::FPS_COUNTER, 0, 3, &Setup::fpsCounter, Manager::SetFpsCounter, 0},
    {Keys::INVERSED_AIR, 0, 1, &Setup::airControl, Manager::SetAirControl},
};

constexpr SliderRow SLIDERS[] = {
    {Keys::CAMERA_SENS, 2, Manager::CAMERA_SENS, &Setup::cameraSens, Manager::SetCameraSens},
    {Keys::STEER_SENS, 1, Manager::STEER_SENS, &Setup::steerSens, Manager::SetSteeringSens},
    {Keys::SOUND_VOLUME, 1, Manager::VOLUME, &Setup::soundVolume, Manager::SetSoundVolume},
    {Keys::MUSIC_VOLUME, 1, Manager::VOLUME, &Setup::musicVolume, Manager::SetMusicVolume},
};

// The key must be in CHOICES, as the result of the search is dereferenced without a check.
const ChoiceRow& RowOf(std::string_view key) {
    return *std::find_if(std::begin(CHOICES), std::end(CHOICES),
                         [key](const ChoiceRow& row) { return row.key == key; });
}

GraphicsSettings& Graphics() {
    return GraphicsSettings::Current();
}

// Hands the value back so that a setter can store and use it in one expression.
int Store(const char* key, int value) {
    Prefs::SetInt(key, value);
    return value;
}

float Store(const char* key, float value) {
    Prefs::SetFloat(key, value);
    return value;
}

// Reads the level from the preferences, so a new one must be stored before the call. Level 2 turns
// on vignette and chromatic aberration, and level 3 adds bloom.
void ApplyAdditionalEffects() {
    const int level = RowOf(Keys::COLOR_CORRECTION_PREF).Stored();
    ScreenEffects& effects = Graphics().effects;
    effects.vignette.active = effects.chromaticAberration.active = level > 1;
    effects.bloom.active = level > 2;
}

} // namespace

void SettingsManager::ApplyStored() {
    // The quality row comes first. Its setter already reapplies five of the rows below, which then
    // run again in their own turn. Since setters store what they get, a value that Stored has
    // replaced is also corrected in the preferences.
    for (const ChoiceRow& row : CHOICES)
        row.set(row.Stored());
    for (const SliderRow& row : SLIDERS)
        row.set(row.Stored());
}

bool SettingsManager::PostProcessing() {
    return Graphics().postProcessing;
}

// Adds 30 and 60 to the screen's own rates unless one less than 3 away is there: 59.9 and 120
// become 30, 59.9, 120. The list is never empty, which the callers need when they subtract 1 from
// its size. The frame rate preference is an index into this list, so its order matters.
std::vector<float> SettingsManager::OfferedFrameRates() {
    std::vector<float> rates = Screen::RefreshRates();
    const size_t own = rates.size();
    for (const float usual : {30.0f, 60.0f})
        if (std::none_of(rates.begin(), rates.end(),
                         [usual](float rate) { return std::abs(rate - usual) < 3; }))
            rates.push_back(usual);
    // With nothing added, the screen's own order stands.
    if (rates.size() > own)
        std::sort(rates.begin(), rates.end());
    return rates;
}

void SettingsManager::SetQuality(int value) {
    value = Store(Keys::QUALITY_LEVEL_PREF, std::clamp(value, 0, 2));
    // Choices 0 to 2 become engine levels 1 to 3.
    Graphics().SetQualityLevel(Store(ENGINE_QUALITY_PREF, value + 1));
    // Applied after the engine's level, so that the player's separate choices have the last word.
    // They are read from the preferences, not derived from the new level.
    for (const char* key : {Keys::TEXTURE_QUALITY, Keys::ALIASING_QUALITY, Keys::DETAIl_QUALITY,
                            Keys::RESOLUTION_QUALITY, Keys::DECAL_QUALITY})
        RowOf(key).set(RowOf(key).Stored());
    ApplyAdditionalEffects();
}

void SettingsManager::SetTextureQuality(int value) {
    // The limit runs the other way: choice 3 gives 0, and choice 0 gives 3.
    Graphics().mipLimit = 3 - Store(Keys::TEXTURE_QUALITY, std::clamp(value, 0, 3));
    Graphics().anisotropicFiltering = value > 0;
}

void SettingsManager::SetAntiAliasing(int value) {
    Store(Keys::ALIASING_QUALITY, value);
    // Choices 1 and 2 ask for 2 and 4 samples; anything else turns multisampling off.
    Graphics().multisampling = value == 1 ? 2 : value == 2 ? 4 : 0;
    CameraPostProcessing::Apply();
}

void SettingsManager::SetResolution(int value) {
    constexpr float SCALES[] = {0.4f, 0.55f, 0.7f, 0.85f};
    Store(Keys::RESOLUTION_QUALITY, value);
    // Choice 4 lies past the table and means full scale. A negative value turns into a huge index
    // in the cast, and so gives 1 as well.
    Graphics().renderScale = size_t(value) < std::size(SCALES) ? SCALES[value] : 1;
}

void SettingsManager::SetDecal(int value) {
    Graphics().decals = Store(Keys::DECAL_QUALITY, value) == 1;
}

void SettingsManager::SetSmoke(int value) {
    Keys::smoke = Store(Keys::SMOKE_QUALITY, value) > 0;
}

void SettingsManager::SetMotionBlur(int value) {
    Graphics().effects.motionBlur.active = Store(Keys::MOTION_BLUR_PREF, value) > 0;
}

void SettingsManager::SetDetailQuality(int value) {
    // Choices 0 to 3 give 0.25, 0.5, 0.75 and 1, so the bias never falls to 0.
    Graphics().detailBias = float(Store(Keys::DETAIl_QUALITY, std::clamp(value, 0, 3)) + 1) / 4;
}

void SettingsManager::SetColorCorrection(int value) {
    Graphics().postProcessing = Store(Keys::COLOR_CORRECTION_PREF, value) > 0;
    CameraPostProcessing::Apply();
    // Has to follow the Store above, because it reads the level back.
    ApplyAdditionalEffects();
}

void SettingsManager::SetDamage(int value) {
    CarDamage::VehicleDamage::DamageEnabled = Store(Keys::CAR_DAMAGE_PREF, value) == 1;
    Keywords::Global().Set(Keywords::SCRATCHES, value == 1);
}

void SettingsManager::SetFps(int value) {
    const std::vector<float> rates = OfferedFrameRates();
    Store(Keys::FPS_PREF, value);
    // The index is stored as given and limited only here: with three rates, index 5 picks the
    // last.
    Screen::SetTargetFrameRate(int(rates[std::clamp(value, 0, int(rates.size()) - 1)]));
}

void SettingsManager::SetControls(int value) {
    Store(Keys::CONTROLS_MODE, value);
    PlayerControls::mode = value == 0   ? ControlMode::Buttons
                           : value == 1 ? ControlMode::Tilt
                                        : ControlMode::SteeringWheel;
}

void SettingsManager::SetCameraAutoRotation(int value) {
    ChaseCamera::AutoTurn = Store(Keys::CAMERA_AUTO_ROTATION, value) == 1;
}

void SettingsManager::SetFpsCounter(int value) {
    Debuger::debugMode = Store(Keys::FPS_COUNTER, value);
}

void SettingsManager::SetAirControl(int value) {
    Keys::inversedAir = Store(Keys::INVERSED_AIR, value) > 0;
}

void SettingsManager::SetCameraSens(float value) {
    // The same speed on both axes: a sensitivity of 2 gives 200.
    ChaseCamera::OrbitSpeed = Vec2(Store(Keys::CAMERA_SENS, value) * 100);
}

void SettingsManager::SetSteeringSens(float value) {
    PlayerControls::steeringSensitivity = Store(Keys::STEER_SENS, value);
}

void SettingsManager::SetSoundVolume(float value) {
    Audio::SetMasterVolume(Store(Keys::SOUND_VOLUME, value));
}

void SettingsManager::SetMusicVolume(float value) {
    // The floor keeps the logarithm finite when the slider is at 0; the preference still holds the
    // 0.
    const float level = std::clamp(Store(Keys::MUSIC_VOLUME, value), 0.0001f, 1.0f);
    // Base 4 makes each halving cost 10 decibels: 0.5 gives -10, 0.25 gives -20, and the floor
    // about -133.
    Audio::SetBusDecibels(AudioBus::Music, 20 * std::log(level) / std::log(4.0f));
}

void SettingsManager::OnCreate() {
    for (const ChoiceRow& row : CHOICES) {
        ToggleGroupIndexer& widget = *(_setup.*row.widget);
        // Set silently and before the subscription, so that filling in the screen does not itself
        // run the setters.
        widget.SetValueWithoutNotify(row.Stored());
        widget.OnValueChanged.Subscribe(*this, row.set);
    }
    for (const SliderRow& row : SLIDERS) {
        Ui::Slider& widget = *(_setup.*row.widget);
        widget.SetValueSilently(row.Stored());
        widget.OnChanged.Subscribe(*this, row.set);
    }
    // Comes after the loop because it reads the index that the loop has put into the frame rate
    // row.
    ShowFrameRates();
    // The setters write to engine and static state, so later scenes go by what is already set.
    if (_setup.firstScene)
        ApplyStored();
}

void SettingsManager::ShowFrameRates() {
    const std::vector<float> rates = OfferedFrameRates();
    ToggleGroupIndexer& row = *_setup.fps;
    for (size_t i = 0; i < row.toggles.size(); ++i) {
        Object& toggle = row.toggles[i]->GetObject();
        // Toggles without a rate are hidden: with five toggles and three rates, the last two go.
        toggle.SetActive(i < rates.size());
        if (i < rates.size())
            for (Ui::Label* label : toggle.GetAllInChildren<Ui::Label>(Inactive::Include))
                label->SetText(std::to_string(std::lrint(rates[i])));
    }
    // An index past the end shows as the last rate, in step with SetFps: 4 becomes 2 when there
    // are three. Without a notice, the stored index stays as it was.
    row.SetValueWithoutNotify(std::min(row.ActiveIndex(), int(rates.size()) - 1));
}

void SettingsManager::OnFirstFrame() {
    if (Keys::IsAllowedVersion())
        return;
    // Names the last entry of the allowed versions as the one to get, so that list must not be
    // empty here.
    const std::string text =
        Strings::Format("settings.update", {{"old", std::string(AppVersion())},
                                            {"new", Keys::AllowedVersions().back()}});
    Popup::AddPop({"!", text, {{"OK"}}, PopupType::Warning});
}
