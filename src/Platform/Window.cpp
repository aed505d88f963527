/*
 * Opens an SDL window with an OpenGL ES 3.0 context and turns SDL's events into the game's own.
 * PollEvents drains the queue into Native::OnEvent, which hands pointers, keys and text to Input,
 * accelerometer readings to Tilt, and size and orientation to Screen. Positions are in pixels of
 * the drawable area with y upward, so PublishSize has to run before the first event. Native owns
 * the window and the context and gives them back in its destructor, even when the constructor
 * fails half way.
 */
#include "Platform/Window.h"

#include "Platform/Input.h"
#include "Platform/Screen.h"
#include "Platform/Tilt.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <set>

namespace {

constexpr IVec2 MIN_SIZE{640, 360};

constexpr std::pair<SDL_Scancode, Key> KEYS[] = {
    {SDL_SCANCODE_LEFT, Key::Left},     {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_UP, Key::Up},         {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_SPACE, Key::Space},   {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_RETURN, Key::Enter},  {SDL_SCANCODE_KP_ENTER, Key::Enter},
    {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_AC_BACK, Key::Escape},
    {SDL_SCANCODE_DELETE, Key::Delete}, {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_HOME, Key::Home},     {SDL_SCANCODE_END, Key::End},
    {SDL_SCANCODE_LSHIFT, Key::Shift},  {SDL_SCANCODE_RSHIFT, Key::Shift},
    {SDL_SCANCODE_LCTRL, Key::Ctrl},    {SDL_SCANCODE_RCTRL, Key::Ctrl},
    {SDL_SCANCODE_F11, Key::F11},       {SDL_SCANCODE_F12, Key::F12},
};

// The leak checker sees what a library's globals point to only while it is loaded. The GL driver
// keeps its allocations there and is unloaded with the last context, before the check at exit. And
// the thread checker, told to leave what the driver does to itself, cannot go on once it goes. So
// under either, each library loaded by the time a context exists stays to the end.
void KeepLibrariesForTheSanitizers() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* library, size_t, void* found) {
            if (library->dlpi_name && *library->dlpi_name)
                static_cast<std::vector<std::string>*>(found)->push_back(library->dlpi_name);
            return 0;
        },
        &names);
    // RTLD_NOLOAD loads nothing new; with RTLD_NODELETE it only marks a library already present as
    // one that stays.
    for (const std::string& name : names)
        dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

[[noreturn]] void Fail(std::string_view what) {
    throw std::runtime_error(fmt::format("{}: {}", what, SDL_GetError()));
}

std::optional<Key> Translate(SDL_Scancode code) {
    // Relies on Key counting the letters from 0 in SDL's order: SDL_SCANCODE_C less SDL_SCANCODE_A
    // is 2, so C must be Key(2).
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return Key(code - SDL_SCANCODE_A);
    for (const auto& [scancode, key] : KEYS)
        if (scancode == code)
            return key;
    return std::nullopt;
}

Screen::Orientation Translate(SDL_DisplayOrientation orientation) {
    switch (orientation) {
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return Screen::Orientation::LandscapeFlipped;
    case SDL_ORIENTATION_PORTRAIT: return Screen::Orientation::Portrait;
    case SDL_ORIENTATION_PORTRAIT_FLIPPED: return Screen::Orientation::PortraitFlipped;
    default: return Screen::Orientation::Landscape;
    }
}

// Its readings then arrive as events, until the sensor subsystem ends.
void OpenAccelerometer() {
    // Stops at the first accelerometer that opens; one that fails to open does not end the search.
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL && SDL_SensorOpen(i))
            return;
}

// Slowest first.
std::vector<float> RefreshRatesOf(int display) {
    SDL_DisplayMode current, mode;
    if (SDL_GetCurrentDisplayMode(display, &current) != 0) {
        Log::Error("Failed to set frame rate: {}", SDL_GetError());
        return {};
    }
    // The set sorts and drops repeats: modes at 144, 60 and 60 come back as 60 and 144. Modes of
    // another size than the present one are passed over, as are those without a known rate.
    std::set<float> rates;
    for (int i = 0; i < SDL_GetNumDisplayModes(display); ++i)
        if (SDL_GetDisplayMode(display, i, &mode) == 0 && mode.w == current.w &&
            mode.h == current.h && mode.refresh_rate > 0)
            rates.insert(float(mode.refresh_rate));
    return {rates.begin(), rates.end()};
}

// From shares of the window measured from its top left corner.
Vec2 ToPixels(float x, float y) {
    // Turns y over: on a screen 1080 pixels high, 0.25 from the top becomes 810 from the bottom.
    return Vec2(x, 1 - y) * Vec2(Screen::Size());
}

} // namespace

struct Window::Native {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    ~Native() {
        // The context goes before its window, and both before the video subsystem ends. Either may
        // be null here, when the constructor threw before creating it.
        if (context)
            SDL_GL_DeleteContext(context);
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_SENSOR);
        Tilt::Reset();
    }

    void PublishSize() const {
        IVec2 size;
        // This is in pixels, not in the window units that SDL_GetWindowSize gives; on a high-DPI
        // display the two can differ.
        SDL_GL_GetDrawableSize(window, &size.x, &size.y);
        Screen::SetSize(size);
        Screen::SetOrientation(
            Translate(SDL_GetDisplayOrientation(SDL_GetWindowDisplayIndex(window))));
    }

    Vec2 MousePosition(int x, int y) const {
        IVec2 size;
        SDL_GetWindowSize(window, &size.x, &size.y);
        // Mouse events come in window units, so they are divided by the window's size, with half a
        // unit added to aim at the middle. In a window 640 units and 1280 pixels wide, x = 0 gives
        // 0.5 / 640 * 1280 = 1.
        return ToPixels((float(x) + 0.5f) / float(size.x), (float(y) + 0.5f) / float(size.y));
    }

    void OnMouseButton(const SDL_MouseButtonEvent& event) const {
        using enum PointerEvent::Phase;
        if (event.button == SDL_BUTTON_LEFT)
            Input::Feed(PointerEvent{PointerEvent::MOUSE, event.state == SDL_PRESSED ? Down : Up,
                                     MousePosition(event.x, event.y)});
    }

    void OnFinger(const SDL_TouchFingerEvent& event) const {
        using enum PointerEvent::Phase;
        const auto phase = event.type == SDL_FINGERDOWN ? Down
                           : event.type == SDL_FINGERUP ? Up
                                                        : Move;
        // SDL's finger id has 64 bits; the mask keeps the low 31, so the int cannot be negative.
        Input::Feed(PointerEvent{int(event.fingerId & INT_MAX), phase, ToPixels(event.x, event.y)});
    }

    void OnKey(const SDL_KeyboardEvent& event) const {
        const std::optional<Key> key = Translate(event.keysym.scancode);
        const bool down = event.state == SDL_PRESSED;
        // Ignoring repeats keeps a held key from switching back and forth. The desktop fullscreen
        // flag includes the SDL_WINDOW_FULLSCREEN bit, so testing that bit recognises both kinds.
        if (key == Key::F11 && down && !event.repeat)
            SDL_SetWindowFullscreen(window, ~SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN
                                                ? SDL_WINDOW_FULLSCREEN_DESKTOP
                                                : 0);
        else if (key)
            Input::Feed(KeyEvent{*key, down, event.repeat != 0});
    }

    void OnWindow(const SDL_WindowEvent& event) const {
        PublishSize();
        if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
            event.event == SDL_WINDOWEVENT_FOCUS_LOST)
            OnFocusChanged.Raise(event.event == SDL_WINDOWEVENT_FOCUS_GAINED);
    }

    void OnEvent(const SDL_Event& event) const {
        switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: OnMouseButton(event.button); break;
        case SDL_MOUSEMOTION:
            Input::Feed(PointerEvent{.position = MousePosition(event.motion.x, event.motion.y)});
            break;
        case SDL_MOUSEWHEEL:
            Input::Feed(WheelEvent{MousePosition(event.wheel.mouseX, event.wheel.mouseY),
                                   event.wheel.preciseY});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: OnFinger(event.tfinger); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: OnKey(event.key); break;
        case SDL_TEXTINPUT: Input::Feed(TextEvent{event.text.text}); break;
        case SDL_SENSORUPDATE:
            // At rest an accelerometer measures the push against gravity, so its reading points
            // up, as Tilt::Feed expects.
            Tilt::Feed({event.sensor.data[0], event.sensor.data[1], event.sensor.data[2]});
            break;
        // A rotation arrives as a display event; going through OnWindow publishes the new
        // orientation.
        case SDL_DISPLAYEVENT:
        case SDL_WINDOWEVENT: OnWindow(event.window); break;
        case SDL_DROPFILE:
            // SDL leaves the path to the receiver to free, which must wait until Raise has read
            // it.
            OnFileDropped.Raise(event.drop.file);
            SDL_free(event.drop.file);
            break;
        }
    }
};

Window::Window(IVec2 size, bool offscreen) : _native(std::make_unique<Native>()) {
    if (offscreen) {
        // The override priority puts this above an SDL_VIDEODRIVER set in the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    // Otherwise SDL would repeat touches as mouse events, and one finger would count as two
    // pointers.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        Fail("Cannot open the display");
    // Without a desktop SDL quietly falls back to a window that nobody can see.
    if (!offscreen && !SDL_getenv("SDL_VIDEODRIVER") &&
        std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen")
        throw std::runtime_error(
            "Cannot open the display: there is no desktop to show a window on");

    // SDL reads these when it creates the window and the context, so they have to be set before
    // both. The sizes are minimums.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    _native->window =
        SDL_CreateWindow("Gauntlet", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (_native->window)
        _native->context = SDL_GL_CreateContext(_native->window);
    // Also catches a window that could not be created, since the context then stays null.
    if (!_native->context)
        Fail("Cannot start OpenGL ES 3.0");
    KeepLibrariesForTheSanitizers();
    if (!offscreen)
        SDL_SetWindowMinimumSize(_native->window, MIN_SIZE.x, MIN_SIZE.y);
    Screen::SetRefreshRates(RefreshRatesOf(SDL_GetWindowDisplayIndex(_native->window)));
    _native->PublishSize();
    // Having no sensors is no failure: Tilt then gets no reading and Degrees returns nothing.
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0)
        OpenAccelerometer();
}

// Defaulted here, where Native is complete, because unique_ptr needs that to delete it.
Window::~Window() = default;

void Window::PollEvents() {
    // On a touch screen this shows and hides the keyboard.
    if (Input::IsTyping() != bool(SDL_IsTextInputActive()))
        Input::IsTyping() ? SDL_StartTextInput() : SDL_StopTextInput();

    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Once a quit event has set _closed, the events after it do not clear it.
        _closed |= event.type == SDL_QUIT;
        _native->OnEvent(event);
    }
}

void Window::Present() {
    SDL_GL_SwapWindow(_native->window);
}
