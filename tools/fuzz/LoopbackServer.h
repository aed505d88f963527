// A gauntlet-server of the fuzz run's own on loopback, with a data folder that goes with it.
#pragma once

#include "Server/GameServer.h"

#include <cstdlib>
#include <unistd.h>

namespace Fuzz {

struct LoopbackServer {
    LoopbackServer()
        : folder(MakeFolder()), server({.listen = {"127.0.0.1", 0}, .dataFolder = folder}) {}
    ~LoopbackServer() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    static Path MakeFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "gauntlet-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }

    Path folder;
    GameServer server;
};

} // namespace Fuzz
