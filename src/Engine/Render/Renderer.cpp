/*
 * Runs a frame from start to finish and gives the rest of the engine static access to the one
 * current Renderer. DrawFrame draws the world and then the interface over it, between the Begin
 * and End of the frame pacer, and fills the counters. Without a Renderer, pictures come back as
 * nullopt and PrepareScene does nothing.
 */
#include "Engine/Render/Renderer.h"

#include "Core/Clock.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Gl/FramePacer.h"
#include "Engine/Render/Gl/Target.h"
#include "Engine/Render/Gl/TextureCache.h"
#include "Engine/Render/Passes/InterfacePass.h"
#include "Engine/Render/Passes/WorldPass.h"
#include "Platform/Memory.h"
#include "Platform/Screen.h"

namespace {
Renderer* current = nullptr;
} // namespace

struct Renderer::Passes {
    WorldPass world;
    InterfacePass interface;
    Gl::FramePacer pacer;
};

Renderer::Renderer() : _passes(std::make_unique<Passes>()) {
    current = this;
    Memory::KeepFreedPages();
}

Renderer::~Renderer() {
    current = nullptr;
    // The passes own GL objects, so they must go while the context still exists.
    _passes.reset();
    Gl::EndContext();
}

void Renderer::DrawFrame() {
    const double start = Clock::Monotonic();
    Counters() = {};
    _passes->pacer.Begin(measureGpuTime);
    _passes->world.DrawToScreen(Camera::Main());
    _passes->interface.DrawToScreen();
    Gl::TrimTextures();
    // Taken before the pacer ends the frame, so time spent in End counts as presenting and not as
    // submitting.
    const double submitted = Clock::Monotonic();
    Counters().gpuSeconds = _passes->pacer.End();
    Counters().submitSeconds = submitted - start;
    Counters().presentSeconds = Clock::Monotonic() - submitted;
}

void Renderer::PrepareScene() {
    if (current)
        current->_passes->world.PrepareNext();
}

int Renderer::ProgramsMade() {
    return Gl::Program::Made();
}

bool Renderer::IsAvailable() {
    return current != nullptr;
}

std::optional<Image> Renderer::Photograph(const Camera& camera, IVec2 size,
                                          const PhotoOptions& options) {
    if (!current)
        return std::nullopt;
    return current->_passes->world.Photograph(camera, size, options);
}

std::optional<Image> Renderer::Screenshot() {
    if (!current)
        return std::nullopt;
    current->DrawFrame();
    Image image = Gl::Target::ReadPixels(Screen::Size());
    // Blending and effect marks can leave any alpha on the screen, so every fourth byte is made
    // opaque.
    for (size_t alpha = 3; alpha < image.pixels.size(); alpha += 4)
        image.pixels[alpha] = 255;
    return image;
}

FrameCounters& Renderer::Counters() {
    // Lives outside any Renderer, so the counters can be read at any time.
    static FrameCounters counters;
    return counters;
}
