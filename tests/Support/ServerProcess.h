// The real gauntlet-server, on a free loopback port and with a data folder of its own.
#pragma once

#include "Core/Address.h"
#include "Support/ChildProcess.h"
#include "Support/TempFolder.h"

class ServerProcess {
public:
    // A "--data-dir" among the arguments takes the place of `dataFolder`.
    ServerProcess() : ServerProcess(std::vector<std::string>()) {}
    explicit ServerProcess(std::vector<std::string> arguments)
        : process("gauntlet-server", WithDefaults(std::move(arguments))) {
        const std::string line = process.ReadLine();
        const auto listening = Address::Parse(line.substr(line.rfind(' ') + 1));
        if (!line.starts_with("Listening on ") || !listening)
            throw std::runtime_error("gauntlet-server did not start");
        address = *listening;
    }

    TempFolder dataFolder;
    ChildProcess process;
    Address address;

private:
    std::vector<std::string> WithDefaults(std::vector<std::string> arguments) const {
        if (std::find(arguments.begin(), arguments.end(), "--data-dir") == arguments.end())
            arguments.insert(arguments.end(), {"--data-dir", dataFolder.Path()});
        arguments.insert(arguments.end(), {"--port", "0"});
        return arguments;
    }
};
