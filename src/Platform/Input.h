// What the player does: fingers, the mouse, keys and typed text. The window feeds events in, or a
// script does; the game reads them once per frame.
#pragma once

#include "Core/Math.h"

#include <optional>
#include <span>
#include <string>
#include <variant>

// Letters go by their place on a US keyboard, so that WASD is the same four keys in every layout.
enum class Key : uint8_t {
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Left, Right, Up, Down, Space, Enter, Escape, Tab, Backspace, Delete, Home, End,
    Shift, Ctrl, F11, F12,
    // clang-format on
    Count
};

// "W", "Space", "Escape", in any case.
std::optional<Key> KeyByName(std::string_view name);

// Positions are in pixels from the screen's bottom left corner, y up.
struct PointerEvent {
    enum class Phase { Down, Move, Up };
    static constexpr int MOUSE = -1; // the only pointer that also moves while it is up

    int id = MOUSE;
    Phase phase = Phase::Move;
    Vec2 position;
};

struct WheelEvent {
    Vec2 position;
    float notches = 0; // positive away from the player
};

struct KeyEvent {
    Key key = Key::A;
    bool down = true;
    bool repeat = false;
};

struct TextEvent {
    std::string text;
};

using InputEvent = std::variant<PointerEvent, WheelEvent, KeyEvent, TextEvent>;

namespace Input {

// Takes effect in the next frame.
void Feed(InputEvent event);

// This frame's, in order.
std::span<const InputEvent> Events();

// Both are false while the player is typing, so that a chat line does not drive the car.
bool IsHeld(Key key);
bool WasPressed(Key key);

// Set while a text field has the focus.
bool IsTyping();
void SetTyping(bool typing);

// A phone or a tablet, where fingers do everything: there are no keys to drive with and no window
// to close. A desktop is not one, whether or not its screen also takes touches.
bool IsTouchDevice();
void SetTouchDevice(bool touch);

// The frame loop's side.
void BeginFrame();
void Reset();

} // namespace Input
