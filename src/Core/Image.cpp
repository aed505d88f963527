/*
 * Decodes picture files into rows of four-byte pixels and encodes such pixels as PNG or JPEG. At
 * and Set convert between those bytes and float colours. The encoders pass their output to Append,
 * which collects it in the Bytes being returned.
 */
#include "Core/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

namespace {

constexpr int CHANNELS = 4;
constexpr int MAX_SIDE = 8192;

void Append(void* target, void* data, int size) {
    Bytes& file = *static_cast<Bytes*>(target);
    const auto* bytes = static_cast<const uint8_t*>(data);
    file.insert(file.end(), bytes, bytes + size);
}

} // namespace

std::optional<Image> Image::Decode(ByteSpan file) {
    int width = 0, height = 0;
    // The header is read first, so a file that claims a huge size is refused before its pixels are
    // allocated.
    if (!stbi_info_from_memory(file.data(), int(file.size()), &width, &height, nullptr) ||
        width > MAX_SIDE || height > MAX_SIDE)
        return std::nullopt;
    const std::unique_ptr<uint8_t, void (*)(void*)> decoded(
        stbi_load_from_memory(file.data(), int(file.size()), &width, &height, nullptr, CHANNELS),
        stbi_image_free);
    if (!decoded)
        return std::nullopt;
    Image image(width, height);
    std::copy_n(decoded.get(), image.pixels.size(), image.pixels.begin());
    return image;
}

Color Image::At(int x, int y) const {
    // With a width of 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* pixel = &pixels[(size_t(y) * width + x) * CHANNELS];
    return {pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, pixel[3] / 255.0f};
}

void Image::Set(int x, int y, Color color) {
    uint8_t* pixel = &pixels[(size_t(y) * width + x) * CHANNELS];
    // The cast cuts off fractions, so adding 0.5 rounds: 0.5 gives 127.5 + 0.5 = 128.
    for (int channel = 0; channel < CHANNELS; ++channel)
        pixel[channel] = uint8_t(Clamp01(color.ToVec4()[channel]) * 255 + 0.5f);
}

Bytes Image::ToPng() const {
    Bytes file;
    stbi_write_png_to_func(Append, &file, width, height, CHANNELS, pixels.data(), width * CHANNELS);
    return file;
}

Bytes Image::ToJpeg(int quality) const {
    Bytes file;
    stbi_write_jpg_to_func(Append, &file, width, height, CHANNELS, pixels.data(), quality);
    return file;
}
