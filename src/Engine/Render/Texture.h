// A picture that materials and the interface draw with. It is sent to the graphics card when first
// drawn. Texture coordinate (0, 0) is the image's top left corner.
#pragma once

#include "Core/Image.h"
#include "Engine/Render/Mesh.h"

class Texture {
public:
    enum class Wrap { Repeat, Clamp };
    enum class Filter { Smooth, Nearest };

    struct Sampling {
        Wrap wrap = Wrap::Repeat;
        Filter filter = Filter::Smooth;
        // Only a texture with mipmaps follows the player's texture size setting.
        bool mipmaps = true;
    };

    // For what is shown flat at about its own size: thumbnails, glyphs, icons.
    static constexpr Sampling PICTURE{Wrap::Clamp, Filter::Smooth, false};

    Texture(Image image, Sampling sampling) : _image(std::move(image)), _sampling(sampling) {}

    const Image& GetImage() const { return _image; }
    IVec2 Size() const { return {_image.width, _image.height}; }
    const Sampling& GetSampling() const { return _sampling; }

    // For changes in place, which must be over before the next frame is drawn.
    Image& Edit() {
        ++_version;
        return _image;
    }
    // Rises with every change.
    uint64_t Version() const { return _version; }

    mutable std::unique_ptr<GpuCopy> gpuCopy;

private:
    Image _image;
    Sampling _sampling;
    uint64_t _version = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

inline TexturePtr MakeTexture(Image image, Texture::Sampling sampling = {}) {
    return std::make_shared<Texture>(std::move(image), sampling);
}
