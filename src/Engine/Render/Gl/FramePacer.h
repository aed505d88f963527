// Lets one frame be rasterised while the next is prepared, but no more pile up.
#pragma once

#include "Engine/Render/Gl/Gl.h"

namespace Gl {

class FramePacer {
public:
    FramePacer() = default;
    FramePacer(const FramePacer&) = delete;
    ~FramePacer() { glDeleteSync(_lastFrame); }

    void Begin(bool timed);
    // Waits for the frame before this one. Returns the seconds it took to draw, or 0 if untimed.
    double End();

private:
    GLsync _lastFrame = nullptr;
    Handle _timer, _lastTimer;
};

} // namespace Gl
