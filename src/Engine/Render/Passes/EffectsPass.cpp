/*
 * Turns the active effects into a list of shader defines, picks the shader variant for that list
 * and draws the picture through it. Draw and Prepare both rely on Begin for this setup. Begin
 * makes the glow first, in a small target of its own, and then binds it beside the picture's color
 * and depth. With no define at all, Draw copies the framebuffer instead.
 */
#include "Engine/Render/Passes/EffectsPass.h"

#include "Platform/Screen.h"

namespace {

enum Unit { PICTURE, DEPTH, GLOW };

constexpr int GLOW_HEIGHT = 144;
constexpr int GLOW_PASSES = 2;

// What multiplies the finished picture's brightness, contrast and saturation.
Vec3 FactorsOf(const ScreenEffects::Grading& grading) {
    // Exposure and contrast are measured from the default grading, so the defaults give a factor
    // of 1. One step of exposure above the default gives 2^(1/2.2), about 1.37; a saturation of
    // -100 gives 0.
    constexpr ScreenEffects::Grading PLAIN;
    constexpr float GAMMA = 2.2f;
    return {std::exp2((grading.exposure - PLAIN.exposure) / GAMMA),
            (100 + grading.contrast) / (100 + PLAIN.contrast), 1 + grading.saturation / 100};
}

} // namespace

void EffectsPass::Draw(const Gl::Target& picture, const ScreenEffects& effects, const View& view,
                       const Pose& lastEye) {
    if (Begin(picture, effects, view, lastEye))
        Gl::DrawScreen();
    else
        Gl::Target::Copy(picture.Framebuffer(), picture.Size(), Screen::Size());
}

void EffectsPass::Prepare(const Gl::Target& picture, const ScreenEffects& effects,
                          const View& view) {
    if (!Begin(picture, effects, view, view.eye))
        return;
    // Comes after Begin, so that the glow made in there is still drawn at its full size.
    glViewport(0, 0, 1, 1);
    Gl::DrawScreen();
    Gl::Target::BeginScreen();
}

const Gl::Program* EffectsPass::Begin(const Gl::Target& picture, const ScreenEffects& effects,
                                      const View& view, const Pose& lastEye) {
    Gl::Defines defines;
    for (const auto& [effect, define] : {std::pair{effects.vignette, "VIGNETTE"},
                                         {effects.chromaticAberration, "ABERRATION"},
                                         {effects.bloom, "BLOOM"},
                                         {effects.motionBlur, "MOTION_BLUR"}})
        if (effect.active)
            defines.emplace_back(define);
    if (effects.grading != ScreenEffects::Grading{})
        defines.emplace_back("GRADING");

    // Has to come before BeginScreen, because the glow is drawn into a target of its own.
    if (effects.bloom.active)
        DrawGlow(picture);
    Gl::Target::BeginScreen();
    if (defines.empty())
        return nullptr;
    const Gl::Program& program = _variants.With(defines);
    program.Use();
    program.Set("uPicture", PICTURE);
    program.Set("uDepth", DEPTH);
    program.Set("uGlow", GLOW);
    picture.BindColor(PICTURE);
    picture.BindDepth(DEPTH);
    _glow.BindColor(GLOW);
    program.Set("uVignette", effects.vignetteColor.WithAlpha(effects.vignette.intensity).ToVec4());
    program.Set("uStrengths", Vec3(effects.chromaticAberration.intensity, effects.bloom.intensity,
                                   effects.motionBlur.intensity));
    program.Set("uGrading", FactorsOf(effects.grading));
    // Read from the right: from clip space to the eye's space, from there to that of the last eye,
    // and back to clip space. Both ends use the current projection, so an eye that has not moved
    // gives the identity.
    program.Set("uClipToLastClip", view.projection * (lastEye.Inverse() * view.eye).Matrix() *
                                       glm::inverse(view.projection));
    return &program;
}

void EffectsPass::DrawGlow(const Gl::Target& picture) {
    // A picture of 1920 by 1080 gets a glow of 256 by 144.
    const IVec2 size(GLOW_HEIGHT * picture.Size().x / picture.Size().y, GLOW_HEIGHT);
    _glow.Begin({.size = size});
    _glowProgram.Use();
    _glowProgram.Set("uReach", 0.25f / Vec2(size));
    picture.BindColor(PICTURE);
    Gl::DrawScreen();
    _blur.Apply(_glow, GLOW_PASSES);
}
