// A program's arguments. Every program answers --help, and a bad argument with one clear line.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CommandLine {
public:
    CommandLine(std::string program, std::string description);
    ~CommandLine();

    // A name without dashes is positional. The values must outlive Parse.
    void Flag(std::string name, bool& value, std::string help);
    void Option(std::string name, std::string placeholder, std::string& value, std::string help);
    void Option(std::string name, int& value, int min, int max, std::string help);
    void List(std::string name, std::vector<std::string>& values, std::string help);

    // The exit code, when the program is to end here: after the help, or after a complaint.
    std::optional<int> Parse(int argc, const char* const* argv);

    // Prints "program: message" and returns the exit code of a failure.
    int Fail(std::string_view message) const;

private:
    struct Parser;
    std::unique_ptr<Parser> _parser;
};
