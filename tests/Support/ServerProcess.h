// The real gauntlet-server, on a free loopback port and with a data folder of its own.
#pragma once

#include "Core/Address.h"
#include "Support/ChildProcess.h"
#include "Support/TempFolder.h"

class ServerProcess {
public:
    ServerProcess() {
        const std::string line = process.ReadLine();
        const auto listening = Address::Parse(line.substr(line.rfind(' ') + 1));
        if (!line.starts_with("Listening on ") || !listening)
            throw std::runtime_error("gauntlet-server did not start");
        address = *listening;
    }

    TempFolder dataFolder;
    ChildProcess process{"gauntlet-server", {"--port", "0", "--data-dir", dataFolder.Path()}};
    Address address;
};
