/*
 * Plays the game from outside by feeding it input and ticking its loop one frame at a time.
 * Everything that takes time ends up in Frame, which chooses between running at full speed and
 * keeping pace with the wall clock. The waits repeat Frame until a condition holds, and the input
 * methods feed an event and then run a frame so that the game handles it before the next. Since
 * Frame throws once the game is quitting, so can nearly all the rest.
 */
#include "Playthrough.h"

#include "App/Loading/AsyncSceneLoader.h"
#include "App/SceneNames.h"
#include "Core/Clock.h"
#include "Core/Text.h"
#include "Engine/Assets/Scenes.h"
#include "Engine/Multiplayer/Network.h"
#include "Engine/Scene/Time.h"
#include "Engine/Ui/Queries.h"
#include "Platform/Services/Http.h"
#include "Shortcuts.h"

#include <thread>

namespace {

// Enough to exercise the renderer without holding the game back.
constexpr double SECONDS_BETWEEN_PICTURES = 0.5;
// Some waits are for a thread or another process, which do not speed up with the game.
constexpr double LEAST_WALL_PATIENCE = 15;
constexpr int DRAG_FRAMES = 12;

} // namespace

Playthrough::Playthrough(const Launch& launch, const GameLoop::Options& options)
    : _loop(options), _serverless(launch.server == NO_SERVER),
      _heard(options.audio == AudioOutput::Device) {
    launch.Start();
}

void Playthrough::Frame(bool mustDraw) {
    // As a window that has closed shows nothing more.
    if (GameLoop::IsQuitting())
        throw std::runtime_error("the game has quit");
    double seconds = FRAME_SECONDS;
    // Nobody waits through the intro for a server that is known not to be there.
    const bool hurry = _serverless && Scenes::ActiveName() == SceneNames::INTRO;
    // Servers, requests in flight and audible sound run in real time, so here the frame sleeps out
    // what is left of its length. The step is then the time that really passed, which is longer
    // after a slow frame. Otherwise each tick advances by the fixed step without sleeping.
    if ((Network::IsConnected() && !Network::IsOffline() && !hurry) || Http::IsBusy() || _heard) {
        std::this_thread::sleep_for(
            std::chrono::duration<double>(_lastFrameStart + FRAME_SECONDS - Clock::Monotonic()));
        seconds = Clock::Monotonic() - _lastFrameStart;
    }
    _lastFrameStart = Clock::Monotonic();
    const bool draw = mustDraw || (!drawsOnlyOnRequest &&
                                   _lastFrameStart - _lastDrawn > SECONDS_BETWEEN_PICTURES);
    _loop.Tick(seconds, draw);
    if (draw)
        _lastDrawn = Clock::Monotonic();
}

void Playthrough::Wait(double seconds) {
    // The small allowance keeps rounding in the summed steps from costing one frame too many.
    const double end = Time::RealNow() + seconds - 1e-6;
    while (Time::RealNow() < end)
        Frame();
}

void Playthrough::WaitUntil(std::string_view what, const std::function<bool()>& condition,
                            double seconds) {
    // Waiting 60 seconds of game time asks for at least 15 on the wall clock too, and waiting 5
    // asks for 5 of each.
    Await(what, condition, seconds, std::min(seconds, LEAST_WALL_PATIENCE));
}

void Playthrough::WaitForOthers(std::string_view what, const std::function<bool()>& condition,
                                double seconds) {
    Await(what, condition, seconds, seconds);
}

void Playthrough::Await(std::string_view what, const std::function<bool()>& condition,
                        double seconds, double wallSeconds) {
    const double deadline = Time::RealNow() + seconds;
    const double wallDeadline = Clock::Monotonic() + wallSeconds;
    // The condition is tested before each frame, so one that already holds costs none, and a wait
    // for the game to quit can succeed before Frame would throw.
    while (!condition()) {
        if (Time::RealNow() > deadline) {
            // Both clocks must run out. Once game time alone has, each further frame is preceded
            // by a sleep, to give the slower party time to finish.
            if (Clock::Monotonic() > wallDeadline)
                throw std::runtime_error(fmt::format("timed out waiting for {}", what));
            std::this_thread::sleep_for(std::chrono::duration<double>(FRAME_SECONDS));
        }
        Frame();
    }
}

void Playthrough::WaitForScene(std::string_view name) {
    WaitUntil(fmt::format("the scene '{}'", name),
              [name] { return Scenes::ActiveName() == name && !AsyncSceneLoader::IsLoading(); });
}

// Matches part of a label in either case, so "start" finds "Restart". An empty text matches as
// soon as there is a visible label.
bool Playthrough::Sees(std::string_view text) const {
    const std::string wanted = Text::ToLower(text);
    const std::vector<std::string> labels = Ui::VisibleLabels();
    return std::any_of(labels.begin(), labels.end(), [&wanted](const std::string& label) {
        return Text::ToLower(label).find(wanted) != std::string::npos;
    });
}

Vec2 Playthrough::Find(std::string_view labelOrName) {
    using State = Ui::Target::State;
    std::optional<Vec2> lastPoint;
    // Ready in the same place twice over, so that a panel still sliding in is not missed.
    WaitUntil(fmt::format("'{}' to be pressable", labelOrName), [&] {
        const Ui::Target target = Ui::FindTarget(labelOrName);
        // The wheel event takes effect in the frame that follows this check, and the target is
        // looked up afresh after it.
        if (target.state == State::OutOfView)
            Input::Feed(WheelEvent{target.point, target.notches});
        const std::optional<Vec2> before = std::exchange(
            lastPoint, target.state == State::Ready ? std::optional(target.point) : std::nullopt);
        return before && lastPoint && glm::distance(*before, *lastPoint) < 0.5f;
    });
    // This always holds a point, as WaitUntil returns only once the condition is true and throws
    // otherwise.
    return *lastPoint;
}

void Playthrough::Send(InputEvent event) {
    Input::Feed(std::move(event));
    Frame();
}

void Playthrough::Tap(Vec2 point) {
    Send(PointerEvent{0, PointerEvent::Phase::Down, point});
    Send(PointerEvent{0, PointerEvent::Phase::Up, point});
}

// Takes 14 frames: one down, 12 moves and one up. From x 0 to 120 the moves land on 10, 20 and so
// on to 120, so the pointer is already at the end when it lifts.
void Playthrough::Drag(Vec2 from, Vec2 to) {
    Send(PointerEvent{0, PointerEvent::Phase::Down, from});
    for (int frame = 1; frame <= DRAG_FRAMES; ++frame)
        Send(
            PointerEvent{0, PointerEvent::Phase::Move, Lerp(from, to, float(frame) / DRAG_FRAMES)});
    Send(PointerEvent{0, PointerEvent::Phase::Up, to});
}
