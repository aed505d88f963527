// Something to draw into other than the screen. Its textures have their bottom row first.
#pragma once

#include "Core/Image.h"
#include "Engine/Render/Gl/Gl.h"

namespace Gl {

class Target {
public:
    struct Format {
        IVec2 size;
        bool color = true;
        bool depth = false;
        // With any, it has no textures: copy it into a plain target to read it.
        int samples = 0;

        bool operator==(const Format&) const = default;
    };

    // Makes this where drawing goes, over its whole size. Another format loses the content.
    void Begin(const Format& format);
    static void BeginScreen();

    IVec2 Size() const { return _format.size; }
    GLuint Framebuffer() const { return _framebuffer; }
    void BindColor(int unit) const;
    void BindDepth(int unit) const;

    // Stretches a framebuffer, 0 for the screen, over the one being drawn into.
    static void Copy(GLuint from, IVec2 fromSize, IVec2 toSize,
                     GLbitfield buffers = GL_COLOR_BUFFER_BIT);
    // Of the framebuffer being drawn into.
    static Image ReadPixels(IVec2 size);

private:
    Handle Attach(GLenum attachment, GLenum storage, GLenum filter) const;

    Format _format;
    Handle _framebuffer, _color, _depth;
};

} // namespace Gl
