// Content that is fetched from the server when the player asks for it. A pack is one file, and is
// kept only if it matches the hash that the server announced.
#pragma once

#include "Core/Files.h"

namespace Packs {

enum class Status { NotInstalled, Downloading, Completed, Failed };

struct State {
    Status status = Status::NotInstalled;
    size_t bytesDownloaded = 0;
    size_t totalBytes = 0;
};

State StateOf(const std::string& name);
// Reports on the main thread, and last with Completed or Failed.
void Download(const std::string& name, std::function<void(const State&)> report);
void Remove(const std::string& name);

// Nothing unless the pack is complete.
std::optional<Bytes> Read(const std::string& name);

} // namespace Packs
