// How the game starts, for every program that runs it.
#pragma once

#include <string>

class CommandLine;

struct Launch {
    std::string dataDir;
    std::string settingsFile;
    std::string server;
    std::string mapFile;

    void DescribeArguments(CommandLine& commandLine);

    // Takes up the folders, settings and preferences. Throws, naming the argument at fault.
    void Configure() const;

    // With a GameLoop running: registers the content and asks for the first scene.
    void Start() const;
};
