/*
 * Defines the script steps that work the game's interface: waiting for text or scenes, pressing,
 * typing and taking pictures. InterfaceSteps returns a table in which each entry pairs a step's
 * name and argument pattern with the function that carries it out through the Playthrough. A step
 * reports failure by throwing, and the waiting ones do so through the Playthrough's own timeouts.
 */
#include "Script.h"

#include "Core/Files.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Ui/Queries.h"

#include <fmt/format.h>

namespace {

void See(Playthrough& game, const Arguments& arguments) {
    const std::string text = arguments.Rest(0);
    game.WaitUntil("the text", [&] { return game.Sees(text); });
}

// Text that was never shown passes at once, so a script should see it first if its going matters.
void Gone(Playthrough& game, const Arguments& arguments) {
    const std::string text = arguments.Rest(0);
    game.WaitUntil("the text to go", [&] { return !game.Sees(text); });
}

void Tap(Playthrough& game, const Arguments& arguments) {
    game.Tap(arguments.IsPoint() ? arguments.Point(0) : game.Find(arguments.Rest(0)));
}

void PressKey(Playthrough& game, const Arguments& arguments) {
    const std::optional<Key> key = KeyByName(arguments.Word(0));
    if (!key)
        throw std::runtime_error("there is no such key");
    // With a single word the whole text equals that word, and the empty action means a full press:
    // down, a frame, up, a frame. With "down" the key stays held until a later "up" step.
    const std::string action = arguments.Text() == arguments.Word(0) ? "" : arguments.Word(1);
    if (action != "" && action != "down" && action != "up")
        throw std::runtime_error("a key goes down or up");
    if (action != "up")
        game.Send(KeyEvent{*key, true});
    if (action != "down")
        game.Send(KeyEvent{*key, false});
}

void PrintLabels(Playthrough&, const Arguments&) {
    for (const std::string& label : Ui::VisibleLabels())
        fmt::print("{}\n", label);
}

void Shot(Playthrough& game, const Arguments& arguments) {
    // Effects that build on the frame before need one.
    game.Frame(true);
    // Without a picture there is nothing to write, so the step fails before it touches the file.
    const std::optional<Image> picture = Renderer::Screenshot();
    if (!picture)
        throw std::runtime_error("nothing is drawn under --no-draw");
    if (const std::error_code error = Files::Write(arguments.Rest(0), picture->ToPng()))
        throw std::runtime_error(error.message());
}

} // namespace

// Indices count single words, not points, which is why the second point of a drag is at 2.
std::vector<Step> InterfaceSteps() {
    return {
        {"scene", "NAME",
         [](auto& game, auto& arguments) { game.WaitForScene(arguments.Rest(0)); }},
        {"see", "TEXT", See},
        {"gone", "TEXT", Gone},
        {"tap", "TEXT | X Y", Tap},
        {"drag", "X Y X Y",
         [](auto& game, auto& arguments) { game.Drag(arguments.Point(0), arguments.Point(2)); }},
        {"type", "TEXT",
         [](auto& game, auto& arguments) { game.Send(TextEvent{arguments.Text()}); }},
        {"key", "NAME [down | up]", PressKey},
        {"wait", "SECONDS", [](auto& game, auto& arguments) { game.Wait(arguments.Number(0)); }},
        {"labels", "", PrintLabels},
        {"shot", "FILE.png", Shot},
        {"quits", "",
         [](auto& game, auto&) { game.WaitUntil("the game to quit", GameLoop::IsQuitting); }},
    };
}
