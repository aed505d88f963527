/*
 * Ties each OpenGL object to the context that it was made in, and counts what is drawn. Ending a
 * context only raises a serial number, which makes the handles from before it invalid without
 * touching them. Their owners find IsValid false and make the objects again.
 */
#include "Engine/Render/Gl/Gl.h"

#include "Engine/Render/Renderer.h"

namespace Gl {
namespace {

// Starts above the 0 of an empty handle.
int contextSerial = 1;

std::string_view Describe(GLenum what) {
    const auto* text = reinterpret_cast<const char*>(glGetString(what));
    // glGetString gives null when it fails, and a string_view cannot be made from that.
    return text ? text : "";
}

} // namespace

int ContextSerial() {
    return contextSerial;
}

void EndContext() {
    ++contextSerial;
}

Handle::Handle(Kind kind) : _kind(kind), _context(contextSerial) {
    switch (kind) {
    case Kind::Buffer: glGenBuffers(1, &_name); break;
    case Kind::VertexArray: glGenVertexArrays(1, &_name); break;
    case Kind::Texture: glGenTextures(1, &_name); break;
    case Kind::Framebuffer: glGenFramebuffers(1, &_name); break;
    case Kind::Renderbuffer: glGenRenderbuffers(1, &_name); break;
    case Kind::Query: glGenQueries(1, &_name); break;
    case Kind::Program: _name = glCreateProgram(); break;
    }
}

// The old object goes to `other`, whose destructor frees it. Assigning a temporary, such as an
// empty handle, therefore frees the old object at once.
Handle& Handle::operator=(Handle&& other) noexcept {
    std::swap(_kind, other._kind);
    std::swap(_name, other._name);
    std::swap(_context, other._context);
    return *this;
}

Handle::~Handle() {
    // An ended context took its objects along, and the same name may by now belong to an object of
    // the new one.
    if (!IsValid())
        return;
    switch (_kind) {
    case Kind::Buffer: glDeleteBuffers(1, &_name); break;
    case Kind::VertexArray: glDeleteVertexArrays(1, &_name); break;
    case Kind::Texture: glDeleteTextures(1, &_name); break;
    case Kind::Framebuffer: glDeleteFramebuffers(1, &_name); break;
    case Kind::Renderbuffer: glDeleteRenderbuffers(1, &_name); break;
    case Kind::Query: glDeleteQueries(1, &_name); break;
    case Kind::Program: glDeleteProgram(_name); break;
    }
}

bool IsSoftware() {
    const std::string_view renderer = Describe(GL_RENDERER);
    for (const std::string_view name : {"llvmpipe", "softpipe", "SwiftShader"})
        if (renderer.find(name) != renderer.npos)
            return true;
    return false;
}

bool HasExtension(std::string_view name) {
    return Describe(GL_EXTENSIONS).find(name) != std::string_view::npos;
}

void UseFlatState() {
    for (const GLenum feature :
         {GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST, GL_SCISSOR_TEST, GL_POLYGON_OFFSET_FILL})
        glDisable(feature);
    // The mask also governs glClear, which would otherwise leave the depth as it was.
    glDepthMask(GL_TRUE);
}

void DrawScreen() {
    // Leaves the layout of the last mesh, so that its attributes play no part here.
    glBindVertexArray(0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    CountDraw(1);
}

void CountDraw(int64_t triangles) {
    ++Renderer::Counters().drawCalls;
    Renderer::Counters().triangles += triangles;
    // A software rasteriser starts on a batch of triangles only once it is flushed, and meanwhile
    // its threads wait. Handing it the frame in parts lets it rasterise one while the next is set
    // up.
    constexpr int64_t TRIANGLES_PER_PART = 12'000;
    // Asked once, at the first draw, so a context must be current by then.
    static const bool software = IsSoftware();
    static int64_t unflushed = 0;
    // With draws of 5,000 triangles, the third reaches 15,000 and flushes, and the count starts
    // over from 0.
    if (software && (unflushed += triangles) >= TRIANGLES_PER_PART) {
        glFlush();
        unflushed = 0;
    }
}

} // namespace Gl
