/*
 * Gives drawing a framebuffer of its own, with textures or multisampled buffers behind it. Begin
 * builds these only when the format differs or the context has ended; otherwise it just binds them
 * and the content stays. Copy and ReadPixels work on the framebuffer being drawn into, so Begin or
 * BeginScreen has to come before them.
 */
#include "Engine/Render/Gl/Target.h"

#include "Engine/Render/Gl/TextureCache.h"
#include "Platform/Screen.h"

namespace Gl {
namespace {
// Making a texture has to bind it somewhere; no shader reads this unit.
constexpr int SCRATCH_UNIT = 15;
} // namespace

void Target::Begin(const Format& format) {
    if (!_framebuffer.IsValid() || format != _format) {
        _format = format;
        // A new framebuffer has no attachments left from the old format. It is bound before
        // Attach, which adds to the bound one.
        _framebuffer = Handle(Kind::Framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        _color = format.color ? Attach(GL_COLOR_ATTACHMENT0, GL_RGBA8, GL_LINEAR) : Handle();
        // Depth textures cannot be filtered linearly, hence GL_NEAREST.
        _depth =
            format.depth ? Attach(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, GL_NEAREST) : Handle();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, format.size.x, format.size.y);
}

void Target::BeginScreen() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Screen::Size().x, Screen::Size().y);
}

Handle Target::Attach(GLenum attachment, GLenum storage, GLenum filter) const {
    // Storage of zero width or height is an error, so an empty size gets one texel.
    const IVec2 size = glm::max(_format.size, 1);
    if (_format.samples > 0) {
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        Handle buffer(Kind::Renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        // Asking for 8 samples where the driver allows 4 gives 4.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, std::min(_format.samples, most), storage,
                                         size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
        return buffer;
    }
    Handle texture(Kind::Texture);
    glActiveTexture(GL_TEXTURE0 + SCRATCH_UNIT);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, storage, size.x, size.y);
    SetSampling(GL_TEXTURE_2D, filter, filter, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture, 0);
    return texture;
}

void Target::BindColor(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, _color);
}

void Target::BindDepth(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, _depth);
}

void Target::Copy(GLuint from, IVec2 fromSize, IVec2 toSize, GLbitfield buffers) {
    GLint to = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &to);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    // At equal sizes the pixels are copied exactly. Depth and multisampled sources need this, as
    // OpenGL ES does not stretch them.
    glBlitFramebuffer(0, 0, fromSize.x, fromSize.y, 0, 0, toSize.x, toSize.y, buffers,
                      fromSize == toSize ? GL_NEAREST : GL_LINEAR);
    // Reading follows drawing again, which ReadPixels relies on.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(to));
}

Image Target::ReadPixels(IVec2 size) {
    Image image(size.x, size.y);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    const auto row = [&](int y) { return image.pixels.begin() + ptrdiff_t(4) * size.x * y; };
    // OpenGL gives the bottom row first, so the rows are mirrored. Of 5 rows, 0 and 1 trade places
    // with 4 and 3, and row 2 stays.
    for (int y = 0; y < size.y / 2; ++y)
        std::swap_ranges(row(y), row(y + 1), row(size.y - 1 - y));
    return image;
}

} // namespace Gl
