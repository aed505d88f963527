// The engine's lifetime and the order of a frame. There is one at a time; everything in the scene
// and every registered asset ends with it.
#pragma once

#include "Core/Math.h"
#include "Engine/Audio/Audio.h"

#include <memory>

class Renderer;
class Window;

enum class Display {
    None,      // nothing is drawn, but the interface is still laid out and can be pressed
    Offscreen, // drawn, without a desktop
    Window,
};

class GameLoop {
public:
    struct Options {
        Display display = Display::None;
        IVec2 size{1280, 720};
        // Unless set: the system's device with a window, and none without.
        std::optional<AudioOutput> audio;
    };

    // Throws, naming the cause, when the display cannot be had.
    explicit GameLoop(const Options& options);
    ~GameLoop();

    // One frame that took `seconds` of real time. Leaving out the drawing changes nothing else.
    void Tick(double seconds, bool draw = true);

    // Frames by the wall clock, until the player closes the window or the game quits.
    void Run();

    // Ends the game after this frame, as closing its window does. Everything is saved on the way
    // out, when the loop goes.
    static void Quit();
    static bool IsQuitting() { return _quitting; }

private:
    void StepPhysics();
    void Draw();

    std::unique_ptr<Window> _window;
    std::unique_ptr<Renderer> _renderer;
    static inline bool _quitting = false;
};
