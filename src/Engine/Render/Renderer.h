// Draws the scene. The frame loop owns one while there is a display; the static functions are safe
// to call without it.
#pragma once

#include "Core/Image.h"

#include <memory>

class Camera;
struct Material;

struct FrameCounters {
    int drawCalls = 0;
    int materialChanges = 0;
    int64_t triangles = 0;
    // Spent handing the frame to the driver, and then waiting for it to be shown.
    double submitSeconds = 0;
    double presentSeconds = 0;
    // Of the frame before, and only while Renderer::measureGpuTime is on and the driver can tell.
    double gpuSeconds = 0;
    // The whole frame, without the wait for the frame rate.
    double mainThreadSeconds = 0;
};

struct PhotoOptions {
    int multisampling = 4;
    float detailBias = 100;
    bool fog = false;
};

class Renderer {
public:
    // Needs a current OpenGL context. Throws, naming the file, when a shader is missing.
    Renderer();
    ~Renderer();

    // The main camera's view and the interface over it.
    void DrawFrame();

    static bool IsAvailable();
    // What a camera sees now, whether or not it is enabled. Nothing without a display.
    static std::optional<Image> Photograph(const Camera& camera, IVec2 size,
                                           const PhotoOptions& options = {});
    // The screen as it would be drawn now. Nothing without a display.
    static std::optional<Image> Screenshot();

    // The next frame drawn also prepares every shader that the scene may need later, each drawn
    // once where it cannot be seen, so that none stalls a frame on its first use. Costs as much
    // as there is to prepare: for a scene change, while the curtain is closed.
    static void PrepareScene();
    // Shader programs made since the start.
    static int ProgramsMade();

    // Of the last frame drawn.
    static FrameCounters& Counters();
    static inline bool measureGpuTime = false;

private:
    struct Passes;

    std::unique_ptr<Passes> _passes;
};
