/*
 * Packs bytes into a gzip stream and unpacks them again, in memory, through zlib. Both directions
 * set up a z_stream, tie its cleanup to a StreamCloser and let Drain pump it in blocks until zlib
 * reports the end. Unpacking stops early at a size limit, and the text variant repairs the result
 * as UTF-8.
 */
#include "Core/Zipper.h"

#include "Core/Text.h"

#define ZLIB_CONST
#include <zlib.h>

namespace Zipper {
namespace {

// Adding 16 to the window bits makes zlib write and expect a gzip wrapper.
constexpr int GZIP_WINDOW_BITS = MAX_WBITS + 16;
constexpr int MEMORY_LEVEL = 8;
constexpr size_t BUFFER_SIZE = 4096;

using StreamCloser = std::unique_ptr<z_stream, int (*)(z_stream*)>;

// Runs a compressor or a decompressor until its stream ends.
std::optional<Bytes> Drain(z_stream& stream, int (*step)(z_stream*, int), int flush, ByteSpan input,
                           size_t maxSize) {
    stream.next_in = input.data();
    stream.avail_in = uInt(input.size());
    Bytes output;
    std::array<uint8_t, BUFFER_SIZE> buffer;
    int status = Z_OK;
    // Input that is cut short ends the loop too: with nothing left to read or write, zlib returns
    // Z_BUF_ERROR, and the result is empty.
    while (status == Z_OK) {
        stream.next_out = buffer.data();
        stream.avail_out = uInt(buffer.size());
        status = step(&stream, flush);
        output.insert(output.end(), buffer.data(), stream.next_out);
        // Checked after every block, so output passes the limit by at most BUFFER_SIZE bytes
        // before unpacking stops.
        if (output.size() > maxSize)
            return std::nullopt;
    }
    return status == Z_STREAM_END ? std::optional(std::move(output)) : std::nullopt;
}

} // namespace

Bytes Zip(ByteSpan bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GZIP_WINDOW_BITS, MEMORY_LEVEL,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    const StreamCloser closer(&stream, deflateEnd);
    return Drain(stream, deflate, Z_FINISH, bytes, SIZE_MAX).value();
}

Bytes Zip(std::string_view text) {
    return Zip(AsBytes(text));
}

std::optional<Bytes> Unzip(ByteSpan bytes, size_t maxSize) {
    z_stream stream{};
    if (inflateInit2(&stream, GZIP_WINDOW_BITS) != Z_OK)
        throw std::bad_alloc();
    const StreamCloser closer(&stream, inflateEnd);
    return Drain(stream, inflate, Z_NO_FLUSH, bytes, maxSize);
}

std::optional<std::string> UnzipToString(ByteSpan bytes, size_t maxSize) {
    const std::optional<Bytes> unpacked = Unzip(bytes, maxSize);
    return unpacked ? std::optional(Text::Repair(AsText(*unpacked))) : std::nullopt;
}

} // namespace Zipper
