/*
 * Ends each frame with a fence and waits for the fence of the frame before, so that preparation
 * runs at most one frame ahead of drawing. Timer queries are read one frame late for the same
 * reason.
 */
#include "Engine/Render/Gl/FramePacer.h"

namespace Gl {
namespace {
constexpr GLenum TIME_ELAPSED = 0x88BF;
constexpr GLuint64 LONGEST_WAIT_NS = 1'000'000'000;
} // namespace

void FramePacer::Begin(bool timed) {
    if (!timed || !HasExtension("GL_EXT_disjoint_timer_query"))
        return;
    _timer = Handle(Kind::Query);
    glBeginQuery(TIME_ELAPSED, _timer);
}

double FramePacer::End() {
    if (_timer.IsValid())
        glEndQuery(TIME_ELAPSED);
    const GLsync previous =
        std::exchange(_lastFrame, glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    // Sends the new fence off, since the next call waits on it without asking for a flush.
    glFlush();
    if (previous)
        glClientWaitSync(previous, 0, LONGEST_WAIT_NS);
    glDeleteSync(previous);

    // This query belongs to the frame just waited for, so its result should be ready.
    GLuint nanoseconds = 0;
    if (_lastTimer.IsValid())
        glGetQueryObjectuiv(_lastTimer, GL_QUERY_RESULT, &nanoseconds);
    _lastTimer = std::exchange(_timer, {});
    return nanoseconds * 1e-9;
}

} // namespace Gl
