/*
 * Uploads a texture when it is bound and its copy is absent or out of date, and frees the copies
 * unused the longest when the total passes the budget. A texture owns its copy, while a shared
 * list lets the copies be counted and sorted together. Bind stamps a copy with the current frame
 * number; TrimTextures goes by these stamps and then moves the number on, so it belongs at the end
 * of each frame. A dropped copy stays in the list without its object until the next Bind uploads
 * it again.
 */
#include "Engine/Render/Gl/TextureCache.h"

#include "Engine/Render/GraphicsSettings.h"

#include <bit>

namespace Gl {
namespace {

constexpr GLenum MAX_ANISOTROPY = 0x84FE;
constexpr float ANISOTROPY = 8;
// The texture size setting leaves textures at least this many mipmaps: 128 texels.
constexpr int MIN_LEVELS = 8;

struct GpuTexture;

// Never freed: a texture in a static may be the last thing to go.
std::vector<GpuTexture*>& Resident() {
    static auto& resident = *new std::vector<GpuTexture*>;
    return resident;
}

int64_t frame = 0;

struct GpuTexture : GpuCopy {
    GpuTexture() { Resident().push_back(this); }
    ~GpuTexture() override { std::erase(Resident(), this); }

    Handle handle;
    uint64_t version = 0;
    size_t bytes = 0;
    int64_t lastUsed = 0;
    // Empty after an upload, so that the next ApplyQuality sets everything again.
    std::optional<std::pair<int, bool>> quality; // mip limit and anisotropy, as last set
};

void Upload(const Texture& texture, GpuTexture& copy) {
    const Image& image = texture.GetImage();
    const Texture::Sampling& sampling = texture.GetSampling();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.pixels.data());
    const GLenum filter = sampling.filter == Texture::Filter::Smooth ? GL_LINEAR : GL_NEAREST;
    // Blending between mipmaps doubles what a software rasteriser pays for a texture.
    const GLenum mipFilter = IsSoftware() ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
    SetSampling(GL_TEXTURE_2D, sampling.mipmaps ? mipFilter : filter, filter,
                sampling.wrap == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    if (sampling.mipmaps) {
        // Mipmaps are generated from the base level, which a mip limit may have raised; without
        // this the larger ones would keep the old picture.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    copy.version = texture.Version();
    // Mipmaps add a third: 1024 by 1024 texels take 4,194,304 bytes alone and 5,592,405 with them.
    copy.bytes = image.pixels.size() * (sampling.mipmaps ? 4 : 3) / 3;
    copy.quality.reset();
}

void ApplyQuality(const Texture& texture, GpuTexture& copy) {
    const GraphicsSettings& settings = GraphicsSettings::Current();
    const std::pair quality(settings.mipLimit, settings.anisotropicFiltering);
    // Stores the new settings and compares the old ones in one step. An empty `quality` equals no
    // pair, so it always goes on.
    if (std::exchange(copy.quality, quality) == quality)
        return;
    // The number of mipmaps down to a single texel: 1024 gives 11, which allows a limit of up to 3
    // and leaves 128 texels. For 64 it is 7, and the limit becomes 0.
    const int levels = int(std::bit_width(unsigned(std::max(texture.Size().x, texture.Size().y))));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL,
                    std::max(0, std::min(settings.mipLimit, levels - MIN_LEVELS)));
    if (!IsSoftware() && HasExtension("GL_EXT_texture_filter_anisotropic"))
        glTexParameterf(GL_TEXTURE_2D, MAX_ANISOTROPY,
                        settings.anisotropicFiltering ? ANISOTROPY : 1);
}

} // namespace

void Bind(const Texture& texture, int unit) {
    if (!texture.gpuCopy)
        texture.gpuCopy = std::make_unique<GpuTexture>();
    auto& copy = static_cast<GpuTexture&>(*texture.gpuCopy);
    if (!copy.handle.IsValid()) {
        copy.handle = Handle(Kind::Texture);
        // Stands for never uploaded, which relies on no texture having version 0.
        copy.version = 0;
    }
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, copy.handle);
    if (copy.version != texture.Version())
        Upload(texture, copy);
    // Without mipmaps there is no smaller level to start from.
    if (texture.GetSampling().mipmaps)
        ApplyQuality(texture, copy);
    copy.lastUsed = frame;
}

size_t TextureBytes() {
    size_t total = 0;
    // A dropped copy, or one from an ended context, still holds its old `bytes` but takes up
    // nothing.
    for (const GpuTexture* copy : Resident())
        total += copy->handle.IsValid() ? copy->bytes : 0;
    return total;
}

void TrimTextures() {
    // 0x1p20 is 1,048,576, the bytes in a megabyte.
    double excess = double(TextureBytes()) - GraphicsSettings::Current().textureBudgetMb * 0x1p20;
    // Oldest first, so the loop can stop at the first copy used in this frame.
    if (excess > 0)
        std::sort(Resident().begin(), Resident().end(),
                  [](const auto* a, const auto* b) { return a->lastUsed < b->lastUsed; });
    for (GpuTexture* copy : Resident()) {
        if (excess <= 0 || copy->lastUsed == frame)
            break;
        if (copy->handle.IsValid())
            excess -= double(copy->bytes);
        // Frees the texture but keeps the copy, so the list does not change under the loop.
        copy->handle = {};
    }
    ++frame;
}

void SetSampling(GLenum target, GLenum minFilter, GLenum magFilter, GLenum wrap) {
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GLint(minFilter));
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GLint(magFilter));
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GLint(wrap));
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GLint(wrap));
}

} // namespace Gl
