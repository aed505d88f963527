/*
 * Reads the command line, then configures and starts the game and runs its loop. An exit code from
 * the parser ends the program before that, and an exception becomes the command line's failure
 * result.
 */
#include "Content/Launch.h"
#include "Core/CommandLine.h"
#include "Engine/GameLoop.h"

int main(int argc, char** argv) {
    CommandLine commandLine("gauntlet", "A car-stunt racing game.");
    Launch launch;
    launch.DescribeArguments(commandLine);
    if (const std::optional<int> exitCode = commandLine.Parse(argc, argv))
        return *exitCode;

    try {
        launch.Configure();
        GameLoop loop({.display = Display::Window});
        launch.Start();
        loop.Run();
    } catch (const std::exception& error) {
        return commandLine.Fail(error.what());
    }
}
