// How much care goes into the blurred world behind frosted panels.
#pragma once

#include "Engine/Ui/Image.h"

class UIBlurQuality {
public:
    enum class UIQuality { Low, Medium, High, Ultra };

    static UIQuality Quality() { return _quality; }
    static bool IsBlurActive() { return _quality != UIQuality::Low; }
    static void SetQuality(UIQuality quality);

private:
    static inline UIQuality _quality = UIQuality::High;
};

// Beside a frosted image: tints what shows through it.
class UIBlurImageQuality final : public Component {
public:
    static constexpr Color ColorOff = Color::Hex(0x99A1A3);
    static constexpr Color ColorOn = Color::Hex(0x99A1A3);

    // To every one in the scene, shown or not.
    static void Apply();

private:
    void OnFirstFrame() override { Tint(); }
    void Tint();
};

// The renderer has one blurred picture for all panels.
namespace UIBlurSourceQuality {
void Apply();
}
