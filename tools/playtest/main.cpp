/*
 * Runs a playtest script against the game from the command line. Options are parsed first, then
 * the script is opened, and only then is the game built and handed to RunScript. The exit code
 * tells whether every step passed; errors in setting up are reported through the command line.
 */
#include "Core/CommandLine.h"
#include "Core/Text.h"
#include "Script.h"

#include <fstream>
#include <iostream>

namespace {

IVec2 ParseSize(const std::string& text) {
    constexpr int MAX_SIDE = 8192;
    const std::vector<std::string> sides = Text::Split(text, 'x');
    // A side that is not a number becomes 0, which the clamp below changes to 1, and so it is
    // refused like one above MAX_SIDE. "1280" alone gives 1280 for both sides, so the count is
    // checked too.
    const IVec2 size(Text::ParseInt(sides.front()).value_or(0),
                     Text::ParseInt(sides.back()).value_or(0));
    if (sides.size() != 2 || size != glm::clamp(size, 1, MAX_SIDE))
        throw std::runtime_error("--size takes WIDTHxHEIGHT, not '" + text + "'");
    return size;
}

} // namespace

int main(int argc, char** argv) {
    CommandLine commandLine("gauntlet-playtest",
                            "Plays the game from a script.\n\n" + DescribeSteps());
    Launch launch;
    bool noDraw = false, sound = false;
    std::string scriptFile;
    std::string size = "1280x720";
    launch.DescribeArguments(commandLine);
    commandLine.Flag("--no-draw", noDraw, "Run without OpenGL");
    commandLine.Flag("--sound", sound, "Play to the sound device, in real time");
    commandLine.Option("--size", "WIDTHxHEIGHT", size, "The screen's size in pixels");
    commandLine.Option("--script", "FILE", scriptFile, "The steps; - is standard input");
    // A value here means that the run ends now with that exit code.
    if (const std::optional<int> exitCode = commandLine.Parse(argc, argv))
        return *exitCode;

    // For "-" the state of this stream does not matter, since std::cin is read instead.
    std::ifstream file(scriptFile);
    if (scriptFile != "-" && !file)
        return commandLine.Fail("--script takes a file that can be read, or -");
    // Failing steps are caught inside RunScript; this is for a bad size or a game that cannot
    // start.
    try {
        launch.Configure();
        GameLoop::Options options{noDraw ? Display::None : Display::Offscreen, ParseSize(size)};
        if (sound)
            options.audio = AudioOutput::Device;
        Playthrough game(launch, options);
        return RunScript(game, scriptFile == "-" ? std::cin : file) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        return commandLine.Fail(error.what());
    }
}
