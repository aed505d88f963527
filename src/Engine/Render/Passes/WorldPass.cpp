/*
 * Takes a camera's picture to the screen or into an Image. DrawToScreen builds a View from the
 * camera and settings, updates the probes, then either draws straight to the screen or draws into
 * a target that the effects pass brings to the screen. Photograph shares DrawPicture but uses
 * targets of its own and no screen effects. After PrepareNext, one frame first runs Prepare over
 * the routes and effects that may be needed later. LastEye remembers the camera from frame to
 * frame for the effects.
 */
#include "Engine/Render/Passes/WorldPass.h"

#include "Engine/Render/Camera.h"
#include "Engine/Render/GraphicsSettings.h"
#include "Engine/Scene/Time.h"
#include "Platform/Screen.h"

#include <set>

namespace {

// A camera that moves further than this in a frame has cut to another place, and smears nothing.
constexpr float CUT_DISTANCE = 15;

// Both sides of the size must be at least 1, since the aspect ratio divides by the height. The
// callers see to that.
View ViewOf(const Camera& camera, IVec2 size) {
    const GraphicsSettings& settings = GraphicsSettings::Current();
    const Environment* environment = Environment::Active();
    return {.eye = camera.GetObject().WorldPose(),
            .projection = camera.ProjectionMatrix(float(size.x) / float(size.y)),
            .size = size,
            .layers = camera.layers,
            .background = camera.background,
            .atmosphere = environment ? environment->atmosphere : Atmosphere(),
            .detailBias = settings.detailBias,
            .shadowDistance =
                std::min(settings.shadowDistance * camera.shadowRange, camera.farClip),
            .toneMapping = camera.postProcessing};
}

// Each set of screen effects that the live volumes can bring about over the player's own, once,
// but for none at all.
std::vector<ScreenEffects> ReachableEffects() {
    const auto wantsOf = [](const ScreenEffects& effects) {
        return std::array{effects.vignette.active, effects.chromaticAberration.active,
                          effects.bloom.active, effects.motionBlur.active,
                          effects.grading != ScreenEffects::Grading{}};
    };
    using Wants = decltype(wantsOf(ScreenEffects()));
    // Begins with the player's own effects and joins each volume's to every set found so far. With
    // bloom from the player, and one volume each for vignette and motion blur, that gives four
    // sets: bloom alone, with either, and with both.
    std::set<Wants> reachable{wantsOf(GraphicsSettings::Current().effects)};
    for (const EffectVolume* volume : EffectVolume::All()) {
        const Wants wanted = wantsOf(volume->effects);
        // Goes through a copy, because the loop inserts into the set itself.
        for (Wants wants : std::vector(reachable.begin(), reachable.end())) {
            for (size_t i = 0; i < wants.size(); ++i)
                wants[i] = wants[i] || wanted[i];
            reachable.insert(wants);
        }
    }
    std::vector<ScreenEffects> result;
    reachable.erase(Wants{});
    for (const Wants& wants : reachable) {
        ScreenEffects& effects = result.emplace_back();
        effects.vignette.active = wants[0];
        effects.chromaticAberration.active = wants[1];
        effects.bloom.active = wants[2];
        effects.motionBlur.active = wants[3];
        // Any grading that differs from the default will do, as only its presence is recorded.
        if (wants[4])
            effects.grading.exposure += 1;
    }
    return result;
}

bool MarksEffects(const ScreenEffects& effects) {
    return effects.bloom.active || effects.motionBlur.active;
}

// Blending leaves colours multiplied by their coverage; an Image holds them plain.
void Unmultiply(Image& image) {
    // Alpha 0 has nothing to divide by and 255 needs no change. With alpha 128 a channel of 64
    // becomes 127. Additive light can exceed its coverage, so 200 at alpha 100 would give 510 and
    // is held to 255.
    for (auto pixel = image.pixels.begin(); pixel != image.pixels.end(); pixel += 4)
        if (const int alpha = pixel[3]; alpha > 0 && alpha < 255)
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = uint8_t(std::min(255, pixel[channel] * 255 / alpha));
}

} // namespace

void WorldPass::DrawToScreen(const Camera* camera) {
    if (!camera || camera->layers.IsEmpty()) {
        Gl::Target::BeginScreen();
        Gl::UseFlatState();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    const GraphicsSettings& settings = GraphicsSettings::Current();
    // A window without area would otherwise break the aspect ratio.
    const IVec2 screen = glm::max(Screen::Size(), 1);
    const ScreenEffects effects =
        camera->postProcessing ? ScreenEffects::Blended() : ScreenEffects();
    View view = ViewOf(*camera, screen);
    // Reduced only after ViewOf has used the full screen for the projection, so rounding cannot
    // alter the picture's proportions. At a scale of 0.5, 1920 by 1080 becomes 960 by 540.
    view.size =
        glm::max(IVec2(glm::round(Vec2(screen) * std::clamp(settings.renderScale, 0.1f, 1.0f))), 1);
    view.marksEffects = MarksEffects(effects);
    _probes.Update(_scene, view);

    // Called even if no effect wants it this frame, so that the history is unbroken when motion
    // blur starts.
    const Pose lastEye = LastEye(view.eye);
    // Bloom and motion blur are covered by marksEffects.
    const bool straight = view.size == screen && settings.multisampling <= 0 &&
                          !view.marksEffects && !effects.vignette.active &&
                          !effects.chromaticAberration.active &&
                          effects.grading == ScreenEffects::Grading{};
    // The flag is cleared as it is read, so each request serves one frame.
    if (std::exchange(_preparing, false))
        Prepare(view, camera->postProcessing ? ReachableEffects() : std::vector<ScreenEffects>(),
                straight);
    if (straight) {
        _scene.Draw(view, nullptr);
        return;
    }
    // Depth is copied out of the multisampled target only when motion blur is active.
    DrawPicture(view, settings.multisampling, _picture, _multisampled,
                GL_COLOR_BUFFER_BIT | (effects.motionBlur.active ? GL_DEPTH_BUFFER_BIT : 0));
    _effects.Draw(_picture, effects, view, lastEye);
}

Image WorldPass::Photograph(const Camera& camera, IVec2 size, const PhotoOptions& options) {
    View view = ViewOf(camera, glm::max(size, 1));
    view.detailBias = options.detailBias;
    if (!options.fog)
        view.atmosphere.fogDensity = 0;
    // Separate from the members, so a photograph does not resize the targets of the screen.
    Gl::Target picture, multisampled;
    DrawPicture(view, options.multisampling, picture, multisampled, GL_COLOR_BUFFER_BIT);
    // Reads the target that DrawPicture left bound, so it must come before BeginScreen. Since
    // marksEffects is off here, alpha is coverage, as Unmultiply needs.
    Image image = Gl::Target::ReadPixels(view.size);
    Gl::Target::BeginScreen();
    Unmultiply(image);
    return image;
}

// The view is a copy because marksEffects is changed on the way. If the picture now goes straight
// to the screen and the volumes can bring vignette alone or with bloom, the scene is prepared
// three times: for the screen, for a target without marks and for one with them.
void WorldPass::Prepare(View view, std::span<const ScreenEffects> reachable, bool straight) {
    const int samples = GraphicsSettings::Current().multisampling;
    const auto prepareIn = [&](Gl::Target* target) {
        _scene.Prepare(view, target, target == &_multisampled ? samples : 0);
    };
    const auto picture = [&] { return samples > 0 ? &_multisampled : &_picture; };
    prepareIn(straight ? nullptr : picture());
    // Effects that start send the picture through a target of its own, and mark its pixels.
    for (const bool marks : {false, true})
        if (std::any_of(
                reachable.begin(), reachable.end(),
                [&](const ScreenEffects& effects) { return MarksEffects(effects) == marks; }) &&
            (straight || marks != view.marksEffects)) {
            view.marksEffects = marks;
            prepareIn(picture());
        }
    if (reachable.empty())
        return;
    _picture.Begin({.size = view.size, .depth = true});
    for (const ScreenEffects& effects : reachable)
        _effects.Prepare(_picture, effects, view);
    // A straight picture uses neither target, so both are let go until an effect needs them.
    if (straight) {
        _picture = {};
        _multisampled = {};
    }
}

void WorldPass::DrawPicture(const View& view, int samples, Gl::Target& picture,
                            Gl::Target& multisampled, GLbitfield buffers) {
    if (samples <= 0) {
        // Releases the multisampled target once multisampling is turned off.
        multisampled = {};
        _scene.Draw(view, &picture);
        return;
    }
    _scene.Draw(view, &multisampled, samples);
    // Begin makes the picture the destination of the copy, which merges the samples. Both sizes
    // must be equal, as GL cannot scale while doing so.
    picture.Begin({.size = view.size, .depth = true});
    Gl::Target::Copy(multisampled.Framebuffer(), view.size, view.size, buffers);
}

// Further calls in one frame get the same answer, so drawing a frame twice does not lose the
// motion. After a skipped frame or a move of 15 metres or more, the present eye is returned, which
// means no motion. Starting _eyeFrame at -2 keeps frame 0 from following on from an unset pose.
Pose WorldPass::LastEye(const Pose& eye) {
    if (_eyeFrame != Time::Frame()) {
        const bool followsOn = _eyeFrame == Time::Frame() - 1 &&
                               glm::distance(eye.position, _eye.position) < CUT_DISTANCE;
        _lastEye = followsOn ? _eye : eye;
        _eye = eye;
        _eyeFrame = Time::Frame();
    }
    return _lastEye;
}
