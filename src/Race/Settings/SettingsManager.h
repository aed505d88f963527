// The player's graphics, control and sound choices. Each setter stores its value on this device and
// puts it into effect; the component ties the settings screen's widgets to them.
#pragma once

#include "App/Interface/ToggleGroupIndexer.h"
#include "Engine/Ui/Slider.h"

class SettingsManager : public Component {
public:
    using Choice = Ref<ToggleGroupIndexer>;

    struct Setup {
        // Applies what is stored. Any later screen only shows it.
        bool firstScene = true;
        Ref<Ui::Slider> soundVolume, musicVolume, cameraSens, steerSens;
        Choice fpsCounter, carDamage, quality, texture, aliasing, resolution, decal, smoke,
            motionBlur, detail, colorCorrection, fps, controlMode, cameraAutoRotation, airControl;
    };

    static constexpr Ui::Slider::Range VOLUME{0, 1, 0.05f};
    static constexpr Ui::Slider::Range CAMERA_SENS{0.5f, 5, 0.1f};
    static constexpr Ui::Slider::Range STEER_SENS{0.3f, 2, 0.1f};

    explicit SettingsManager(Setup setup) : _setup(std::move(setup)) {}

    static void ApplyStored();
    static bool PostProcessing();
    // The display's rates, with 30 and 60 added where it has nothing like them.
    static std::vector<float> OfferedFrameRates();

    static void SetQuality(int value);
    static void SetTextureQuality(int value);
    static void SetAntiAliasing(int value);
    static void SetResolution(int value);
    static void SetDecal(int value);
    static void SetSmoke(int value);
    static void SetMotionBlur(int value);
    static void SetDetailQuality(int value);
    static void SetColorCorrection(int value);
    static void SetDamage(int value);
    static void SetFps(int value);
    static void SetControls(int value);
    static void SetCameraAutoRotation(int value);
    static void SetFpsCounter(int value);
    static void SetAirControl(int value);
    static void SetCameraSens(float value);
    static void SetSteeringSens(float value);
    static void SetSoundVolume(float value);
    static void SetMusicVolume(float value);

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void ShowFrameRates();

    Setup _setup;
};
