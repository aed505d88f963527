// OpenGL, and ownership of its objects. Only Engine/Render includes this folder.
#pragma once

#include "Core/Math.h"

#include <GLES3/gl3.h>
#include <utility>

namespace Gl {

enum class Kind { Buffer, VertexArray, Texture, Framebuffer, Renderbuffer, Program, Query };

// Changes when a context ends. A mesh or a texture can outlive the context that it was drawn in.
int ContextSerial();
void EndContext();

class Handle {
public:
    Handle() = default;
    explicit Handle(Kind kind);
    Handle(Handle&& other) noexcept { *this = std::move(other); }
    Handle& operator=(Handle&& other) noexcept;
    ~Handle();

    operator GLuint() const { return _name; }
    bool IsValid() const { return _name != 0 && _context == ContextSerial(); }

private:
    Kind _kind = Kind::Buffer;
    GLuint _name = 0;
    int _context = 0;
};

bool IsSoftware();
bool HasExtension(std::string_view name);

inline void Switch(GLenum feature, bool on) {
    on ? glEnable(feature) : glDisable(feature);
}
// No blending, no culling, no depth or scissor test.
void UseFlatState();

// One triangle over the whole viewport, for programs that include "screen.glsl".
void DrawScreen();
// Adds a draw call to the frame's counters, and now and then flushes a software rasteriser.
void CountDraw(int64_t triangles);

} // namespace Gl
