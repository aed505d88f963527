#include "Engine/Render/Passes/EffectsPass.h"

namespace {

enum Unit { PICTURE, DEPTH, GLOW };

constexpr int GLOW_HEIGHT = 144;
constexpr int GLOW_PASSES = 2;

} // namespace

EffectsPass::EffectsPass() {
    // Compiled on demand, but a broken installation should say so at the start.
    Gl::ReadShader("effects.glsl");
}

void EffectsPass::Draw(const Gl::Target& picture, const ScreenEffects& effects, const View& view,
                       const Pose& lastEye) {
    std::vector<std::string> defines;
    for (const auto& [effect, define] : {std::pair{effects.vignette, "VIGNETTE"},
                                         {effects.chromaticAberration, "ABERRATION"},
                                         {effects.bloom, "BLOOM"},
                                         {effects.motionBlur, "MOTION_BLUR"}})
        if (effect.active)
            defines.emplace_back(define);

    if (effects.bloom.active)
        DrawGlow(picture);
    Gl::Target::BeginScreen();
    const Gl::Program& program =
        _variants.try_emplace(defines, "effects.glsl", defines).first->second;
    program.Use();
    program.Set("uPicture", PICTURE);
    program.Set("uDepth", DEPTH);
    program.Set("uGlow", GLOW);
    picture.BindColor(PICTURE);
    picture.BindDepth(DEPTH);
    _glow.BindColor(GLOW);
    program.Set("uVignette", effects.vignetteColor.WithAlpha(effects.vignette.intensity).ToVec4());
    program.Set("uAberration", effects.chromaticAberration.intensity);
    program.Set("uBloom", effects.bloom.intensity);
    program.Set("uMotionBlur", effects.motionBlur.intensity);
    program.Set("uClipToLastClip", view.projection * (lastEye.Inverse() * view.eye).Matrix() *
                                       glm::inverse(view.projection));
    Gl::DrawScreen();
}

void EffectsPass::DrawGlow(const Gl::Target& picture) {
    const IVec2 size(GLOW_HEIGHT * picture.Size().x / picture.Size().y, GLOW_HEIGHT);
    _glow.Begin({.size = size});
    _glowProgram.Use();
    _glowProgram.Set("uReach", 0.25f / Vec2(size));
    picture.BindColor(PICTURE);
    Gl::DrawScreen();
    _blur.Apply(_glow, GLOW_PASSES);
}
