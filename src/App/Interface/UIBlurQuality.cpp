/*
 * Keeps one quality level for the blur behind panels and passes it on to the images' tint and the
 * renderer's settings.
 */
#include "App/Interface/UIBlurQuality.h"

#include "Engine/Render/GraphicsSettings.h"

namespace {

// Indexed by UIQuality, so the rows must keep its order, from Low to Ultra, with one row for each
// level.
constexpr GraphicsSettings::PanelBlur LEVELS[] = {
    {.enabled = false, .downsample = 2, .maxUpdateRate = 40, .passes = 1},
    {.enabled = true, .downsample = 2, .maxUpdateRate = 40, .passes = 1},
    {.enabled = true, .downsample = 1, .maxUpdateRate = 50, .passes = 2},
    {.enabled = true, .downsample = 1, .maxUpdateRate = INFINITY, .passes = 2},
};

} // namespace

void UIBlurQuality::SetQuality(UIQuality quality) {
    // Stored first, because both Apply functions read it back.
    _quality = quality;
    UIBlurImageQuality::Apply();
    UIBlurSourceQuality::Apply();
}

void UIBlurImageQuality::Apply() {
    // Inactive images are included, so a hidden panel has the current tint when it is shown.
    for (UIBlurImageQuality* image : Object::FindAll<UIBlurImageQuality>(Inactive::Include))
        image->Tint();
}

void UIBlurImageQuality::Tint() {
    GetObject().Require<Ui::Image>().backdropTint =
        UIBlurQuality::IsBlurActive() ? ColorOn : ColorOff;
}

void UIBlurSourceQuality::Apply() {
    GraphicsSettings::Current().panelBlur = LEVELS[size_t(UIBlurQuality::Quality())];
}
