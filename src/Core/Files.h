// Whole files in and out. A write goes to a temporary name and is then renamed, so a crash or a
// full disk leaves the old file or the new one, never a part of either.
#pragma once

#include "Core/Bytes.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

using Path = std::filesystem::path;

namespace Files {

enum class Access { Everyone, OwnerOnly };

// Nothing when it is not a readable regular file, or is larger than `maxSize`.
std::optional<Bytes> Read(const Path& path, size_t maxSize = SIZE_MAX);
std::optional<std::string> ReadText(const Path& path, size_t maxSize = SIZE_MAX);

// Creates the folder when it is missing. Returns what went wrong, which tests false on success.
[[nodiscard]] std::error_code Write(const Path& path, ByteSpan content,
                                    Access access = Access::Everyone);

// Runs `produce` and writes its result off the main thread. Writes land in the order they
// were asked for. `done` runs on the main thread. When `produce` throws, nothing is written.
void WriteInBackground(Path path, std::function<Bytes()> produce,
                       std::function<void(std::error_code)> done = {});

// Blocks until every background write has landed.
void FinishWrites();

} // namespace Files
