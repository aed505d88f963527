// Gzip, for map files, the cloud save and tuning records.
#pragma once

#include "Core/Bytes.h"

#include <optional>
#include <string>

namespace Zipper {

Bytes Zip(ByteSpan bytes);
Bytes Zip(std::string_view text);

// Nothing when the input is not a complete gzip stream or unpacks to more than `maxSize` bytes.
// Bytes after the stream are ignored: map files written without padding end in some.
std::optional<Bytes> Unzip(ByteSpan bytes, size_t maxSize);
// Malformed UTF-8 becomes the replacement character.
std::optional<std::string> UnzipToString(ByteSpan bytes, size_t maxSize);

} // namespace Zipper
