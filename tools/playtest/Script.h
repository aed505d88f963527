// A playtest script: one step to a line, with # before a comment.
#pragma once

#include "Playthrough.h"

#include <istream>

// What follows a step's name. Asking for something that is not there throws.
class Arguments {
public:
    explicit Arguments(std::string_view text);

    const std::string& Text() const { return _text; }
    const std::string& Word(size_t index) const;
    // From that word to the end of the line.
    std::string Rest(size_t index) const;
    int Integer(size_t index) const;
    float Number(size_t index) const;
    // Two numbers: pixels from the top left corner, as in a picture.
    Vec2 Point(size_t index) const;
    bool IsPoint() const;

private:
    std::string _text;
    std::vector<std::string> _words;
};

struct Step {
    const char* name;
    const char* usage;
    void (*run)(Playthrough&, const Arguments&);
};

// Pointer, keys, labels and pictures.
std::vector<Step> InterfaceSteps();
// Getting into a race, and driving it.
std::vector<Step> RaceSteps();

std::string DescribeSteps();

// Stops at the first step that fails, prints its line and the visible labels, and returns false.
bool RunScript(Playthrough& game, std::istream& script);
