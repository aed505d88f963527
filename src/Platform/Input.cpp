/*
 * Collects input events between frames and turns them into key states that hold still for a whole
 * frame. Feed fills one queue, BeginFrame makes it the current one and derives held and pressed
 * keys from it, and the queries read the result. An event fed during a frame therefore waits for
 * the next BeginFrame.
 */
#include "Platform/Input.h"

#include "Core/Text.h"

#include <bitset>

namespace {

constexpr std::string_view NAMES_AFTER_LETTERS[] = {
    "left",      "right",  "up",   "down", "space", "enter", "escape", "tab",
    "backspace", "delete", "home", "end",  "shift", "ctrl",  "f11",    "f12"};
// This checks only the count; the names must also stand in the order of the enum, since KeyByName
// turns an index into a key: "up" is index 2, so Left + 2.
static_assert(size_t(Key::Left) + std::size(NAMES_AFTER_LETTERS) == size_t(Key::Count));

struct State {
    std::vector<InputEvent> queued;
    std::vector<InputEvent> current;
    std::bitset<size_t(Key::Count)> held;
    std::bitset<size_t(Key::Count)> pressed;
    bool typing = false;
} state;

#ifdef __ANDROID__
bool touchDevice = true;
#else
bool touchDevice = false;
#endif

} // namespace

std::optional<Key> KeyByName(std::string_view name) {
    const std::string lower = Text::ToLower(name);
    if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z')
        return Key(lower[0] - 'a');
    for (size_t i = 0; i < std::size(NAMES_AFTER_LETTERS); ++i)
        if (lower == NAMES_AFTER_LETTERS[i])
            return Key(size_t(Key::Left) + i);
    return std::nullopt;
}

namespace Input {

void Feed(InputEvent event) {
    state.queued.push_back(std::move(event));
}
std::span<const InputEvent> Events() {
    return state.current;
}

bool IsHeld(Key key) {
    return !state.typing && state.held[size_t(key)];
}
bool WasPressed(Key key) {
    return !state.typing && state.pressed[size_t(key)];
}

bool IsTyping() {
    return state.typing;
}
void SetTyping(bool typing) {
    state.typing = typing;
}

bool IsTouchDevice() {
    return touchDevice;
}
void SetTouchDevice(bool touch) {
    touchDevice = touch;
}

void BeginFrame() {
    state.current = std::exchange(state.queued, {});
    state.pressed.reset();
    for (const InputEvent& event : state.current) {
        const auto* key = std::get_if<KeyEvent>(&event);
        if (!key || key->repeat)
            continue;
        // Tracked even while typing, so that a key released in a text field does not still count
        // as held afterwards.
        state.held[size_t(key->key)] = key->down;
        // The Escape that ends the typing must not also open the pause panel.
        if (key->down && !state.typing)
            state.pressed.set(size_t(key->key));
    }
}

void Reset() {
    // Ends typing too, but leaves touchDevice alone, which is not part of State.
    state = {};
}

} // namespace Input
