/*
 * Blurs a picture by smearing it sideways into a scratch target and then upward back into the
 * picture, with a wider step on each pass. The backdrop runs this over a shrunken copy of the
 * screen, and retakes that copy only once the update interval is over.
 */
#include "Engine/Render/Gl/Blur.h"

#include "Engine/Render/GraphicsSettings.h"
#include "Engine/Scene/Time.h"
#include "Platform/Screen.h"

namespace Gl {

void Blur::Apply(Target& picture, int passes) {
    const IVec2 size = picture.Size();
    _program.Use();
    const auto smear = [&](const Target& from, Target& to, Vec2 step) {
        to.Begin({.size = size});
        from.BindColor(0);
        // From pixels to texture coordinates.
        _program.Set("uStep", step / Vec2(size));
        DrawScreen();
    };
    for (int pass = 1; pass <= passes; ++pass) {
        smear(picture, _scratch, Vec2(pass, 0));
        smear(_scratch, picture, Vec2(0, pass));
    }
}

bool PanelBackdrop::Bind(int unit) {
    const auto& settings = GraphicsSettings::Current().panelBlur;
    if (!settings.enabled)
        return false;
    UseFlatState();
    // Below zero, nothing has been captured yet. A rate of 50 keeps a capture for 0.02 seconds.
    if (_capturedAt < 0 || Time::RealNow() - _capturedAt >= 1 / settings.maxUpdateRate)
        Capture();
    _picture.BindColor(unit);
    return true;
}

void PanelBackdrop::Capture() {
    const auto& settings = GraphicsSettings::Current().panelBlur;
    // By the screen's shape and not its pixels, so that the blur is as wide on any display.
    constexpr int QUARTER_HEIGHT = 180;
    // At least 1, so that a screen of no height does not divide by zero.
    const IVec2 screen = glm::max(Screen::Size(), 1);
    // A screen of 1920 by 1080 gives 320 by 180.
    const IVec2 quarter(QUARTER_HEIGHT * screen.x / screen.y, QUARTER_HEIGHT);
    _quarter.Begin({.size = quarter});
    Target::Copy(0, screen, quarter);
    _picture.Begin({.size = quarter >> std::clamp(settings.downsample, 0, 3)});
    Target::Copy(_quarter.Framebuffer(), quarter, _picture.Size());
    _blur.Apply(_picture, settings.passes);
    Target::BeginScreen();
    _capturedAt = Time::RealNow();
}

} // namespace Gl
