// The real game, and a player's hands on it: frames, pointer events and keys.
#pragma once

#include "Content/Launch.h"
#include "Engine/GameLoop.h"
#include "Platform/Input.h"

#include <functional>

class Playthrough {
public:
    // One physics step to a frame.
    static constexpr double FRAME_SECONDS = 0.02;
    static constexpr double PATIENCE_SECONDS = 30;

    Playthrough(const Launch& launch, const GameLoop::Options& options);

    // As fast as the machine allows, but in real time while there is a server.
    void Frame(bool mustDraw = false);
    void Wait(double seconds);
    // Throws "timed out waiting for <what>". The seconds are the game's, which may run faster
    // than the wall clock; the wait lasts at least a few seconds by the wall clock as well.
    void WaitUntil(std::string_view what, const std::function<bool()>& condition,
                   double seconds = PATIENCE_SECONDS);
    // For another process, which goes at its own pace however fast this game runs: the seconds
    // are the wall clock's.
    void WaitForOthers(std::string_view what, const std::function<bool()>& condition,
                       double seconds);

    // Until it is the active one and the curtain is open.
    void WaitForScene(std::string_view name);
    // Whether a visible label contains the text, in any letter case.
    bool Sees(std::string_view text) const;

    // Waits for the widget to be visible, enabled and uncovered, scrolling to it if need be.
    Vec2 Find(std::string_view labelOrName);
    void Tap(std::string_view labelOrName) { Tap(Find(labelOrName)); }
    // In pixels from the bottom left corner.
    void Tap(Vec2 point);
    void Drag(Vec2 from, Vec2 to);
    void Send(InputEvent event);

    // Otherwise a frame is drawn now and then as well.
    bool drawsOnlyOnRequest = false;

private:
    void Await(std::string_view what, const std::function<bool()>& condition, double seconds,
               double wallSeconds);

    GameLoop _loop;
    bool _serverless;
    bool _heard;                // a sound device mixes in real time, so the game keeps pace with it
    double _lastFrameStart = 0; // by the wall clock, as is the next
    double _lastDrawn = 0;
};
