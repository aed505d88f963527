/*
 * Reads a playtest script line by line and runs the step that each line names. RunScript skips
 * blank lines and comments, RunLine looks the first word up among the interface and race steps,
 * and the step reads the rest through Arguments. Errors travel as exceptions up to RunScript,
 * which reports the first one and stops.
 */
#include "Script.h"

#include "Core/Text.h"
#include "Engine/Ui/Queries.h"
#include "Platform/Screen.h"

#include <fmt/format.h>

namespace {

std::vector<Step> AllSteps() {
    std::vector<Step> steps;
    for (const std::vector<Step>& group : {InterfaceSteps(), RaceSteps()})
        steps.insert(steps.end(), group.begin(), group.end());
    return steps;
}

void RunLine(Playthrough& game, const std::string& line) {
    // With no space in the line, find gives npos and substr takes the whole line, so a step
    // without arguments works too.
    const std::string name = line.substr(0, line.find(' '));
    for (const Step& step : AllSteps())
        if (name == step.name)
            return step.run(game, Arguments(line.substr(name.size())));
    throw std::runtime_error("there is no such step (see --help)");
}

template <class Number>
Number Parsed(std::optional<Number> number, const std::string& word) {
    if (!number)
        throw std::runtime_error(fmt::format("'{}' is not a number", word));
    return *number;
}

} // namespace

// _words is split from the trimmed _text, so _text must stay declared first in the class.
Arguments::Arguments(std::string_view text)
    : _text(Text::Trim(text)), _words(Text::Split(_text, ' ')) {
    // Two spaces in a row split into an empty word, which would shift the index of those after it.
    std::erase(_words, "");
}

const std::string& Arguments::Word(size_t index) const {
    if (index >= _words.size())
        throw std::runtime_error("an argument is missing");
    return _words[index];
}

std::string Arguments::Rest(size_t index) const {
    // Called only for its throw when the index is past the end.
    Word(index);
    return fmt::format("{}", fmt::join(_words.begin() + ptrdiff_t(index), _words.end(), " "));
}

int Arguments::Integer(size_t index) const {
    return Parsed(Text::ParseInt(Word(index)), Word(index));
}

float Arguments::Number(size_t index) const {
    return Parsed(Text::ParseFloat(Word(index)), Word(index));
}

// The script counts y from the top, the game from the bottom: on a screen 720 high, "100 20"
// becomes (100, 700).
Vec2 Arguments::Point(size_t index) const {
    return {Number(index), float(Screen::Size().y) - Number(index + 1)};
}

bool Arguments::IsPoint() const {
    return _words.size() == 2 && Text::ParseFloat(_words[0]) && Text::ParseFloat(_words[1]);
}

std::string DescribeSteps() {
    std::string text = "Steps:\n";
    for (const Step& step : AllSteps())
        text += fmt::format("  {} {}\n", step.name, step.usage);
    return text;
}

bool RunScript(Playthrough& game, std::istream& script) {
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        line = Text::Trim(line);
        if (line.empty() || line.starts_with('#'))
            continue;
        try {
            RunLine(game, line);
            // Pushes out what the step printed before the next one starts, so it is not held back
            // behind a later error on stderr.
            std::fflush(stdout);
        } catch (const std::exception& error) {
            fmt::print(stderr, "line {}: {}: {}\nvisible: {}\n", number, line, error.what(),
                       fmt::join(Ui::VisibleLabels(), " | "));
            return false;
        }
    }
    return true;
}
