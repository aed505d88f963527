// The game's window and its OpenGL ES 3.0 context. Turns the system's events into Input.
#pragma once

#include "Core/Event.h"
#include "Core/Files.h"
#include "Core/Math.h"

class Window {
public:
    // Throws, naming the cause, when there is no display or no OpenGL ES 3.0. An offscreen window
    // needs no desktop.
    Window(IVec2 size, bool offscreen);
    ~Window();

    void PollEvents();
    void Present();
    bool IsClosed() const { return _closed; }

    static inline Event<bool> OnFocusChanged;
    static inline Event<const Path&> OnFileDropped;

private:
    struct Native;

    std::unique_ptr<Native> _native;
    bool _closed = false;
};
