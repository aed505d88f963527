/*
 * Turns script lines about racing into calls to the shortcuts and the autopilot. RaceSteps
 * supplies the table that the script runner searches, and the chosen function gets the rest of its
 * line as Arguments. Arguments are read before the game is asked for anything, so a missing or
 * malformed one throws with the game as it was.
 */
#include "Autopilot.h"
#include "Race/Places/RaceTimer.h"
#include "Script.h"
#include "Shortcuts.h"

namespace {

void Level(Playthrough& game, const Arguments& arguments) {
    const std::string& series = arguments.Word(0);
    if (series != "easy" && series != "medium")
        throw std::runtime_error("a level is easy or medium");
    StartLevel(game, series == "easy" ? Series::Easy : Series::Medium, arguments.Integer(1));
}

void Course(Playthrough& game, const Arguments& arguments) {
    StartCourse(game, arguments.Integer(0), arguments.Integer(1));
}

void DriveToFinish(Playthrough& game, const Arguments& arguments) {
    Hands hands = Hands::Scripted;
    // Word(0) throws when there are no words, so a bare "autopilot" has to be settled first.
    if (!arguments.Text().empty()) {
        if (arguments.Word(0) != "keys")
            throw std::runtime_error("the autopilot drives by itself, or by the keys");
        hands = Hands::Keys;
    }
    // Infinity stands where the drive step passes its seconds, so no time limit cuts the race
    // short.
    const RaceResult result = DriveRace(game, INFINITY, hands);
    fmt::print("finished {} resets {}\n", RaceTimer::FormatRaceTime(result.seconds), result.resets);
}

} // namespace

std::vector<Step> RaceSteps() {
    return {
        {"menu", "", [](auto& game, auto&) { GoToMenu(game); }},
        {"level", "easy | medium N", Level},
        {"course", "SEED PIECES", Course},
        {"map", "FILE", [](auto& game, auto& arguments) { StartMap(game, arguments.Word(0)); }},
        {"city", "", [](auto& game, auto&) { StartFreeDrive(game); }},
        {"autopilot", "[keys] (keys: as a player at the keyboard)", DriveToFinish},
        {"drive", "SECONDS (as the autopilot)",
         [](auto& game, auto& arguments) { DriveRace(game, arguments.Number(0)); }},
    };
}
