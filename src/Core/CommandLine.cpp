/*
 * Hands the declared flags and options to CLI11, which writes straight into the caller's variables
 * during Parse. Its exceptions stop here and become exit codes.
 */
#include "Core/CommandLine.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

// Defined here so that the header needs no CLI11.
struct CommandLine::Parser : CLI::App {
    using App::App;
};

// CLI::App takes the description before the name, the reverse of this constructor.
CommandLine::CommandLine(std::string program, std::string description)
    : _parser(std::make_unique<Parser>(std::move(description), std::move(program))) {}

// The unique_ptr can delete a Parser only where the type is complete, so this cannot move to the
// header.
CommandLine::~CommandLine() = default;

void CommandLine::Flag(std::string name, bool& value, std::string help) {
    _parser->add_flag(std::move(name), value, std::move(help));
}

void CommandLine::Option(std::string name, std::string placeholder, std::string& value,
                         std::string help) {
    _parser->add_option(std::move(name), value, std::move(help))->type_name(std::move(placeholder));
}

void CommandLine::Option(std::string name, int& value, int min, int max, std::string help) {
    _parser->add_option(std::move(name), value, std::move(help))->check(CLI::Range(min, max));
}

void CommandLine::List(std::string name, std::vector<std::string>& values, std::string help) {
    _parser->add_option(std::move(name), values, std::move(help))->type_name("");
}

std::optional<int> CommandLine::Parse(int argc, const char* const* argv) {
    try {
        _parser->parse(argc, argv);
        // CLI::Success, thrown for --help, derives from ParseError and has to be caught first, or
        // asking for help would count as a failure.
        return std::nullopt;
    } catch (const CLI::Success& request) {
        return _parser->exit(request);
    } catch (const CLI::ParseError& error) {
        return Fail(fmt::format("{} (see --help)", error.what()));
    }
}

int CommandLine::Fail(std::string_view message) const {
    fmt::print(stderr, "{}: {}\n", _parser->get_name(), message);
    return EXIT_FAILURE;
}
