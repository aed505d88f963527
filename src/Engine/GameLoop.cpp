/*
 * Builds the engine's subsystems, runs them frame by frame and takes them down in a fixed order.
 * Run measures real time and hands it to Tick, which takes in window events, posted work and
 * network messages before any scene code runs, then does physics steps, frame updates, sending and
 * drawing. Objects marked for destruction and a pending scene load are dealt with last, so that
 * nothing earlier in the frame loses its objects halfway.
 */
#include "Engine/GameLoop.h"

#include "Core/Clock.h"
#include "Core/Files.h"
#include "Core/Log.h"
#include "Core/MainThread.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Assets/Scenes.h"
#include "Engine/Multiplayer/Network.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Routines.h"
#include "Engine/Scene/Time.h"
#include "Engine/Scene/World.h"
#include "Engine/Ui/Pointer.h"
#include "Platform/Input.h"
#include "Platform/Prefs.h"
#include "Platform/Screen.h"
#include "Platform/Window.h"

#include <thread>

GameLoop::GameLoop(const Options& options) {
    // Static, so a Quit from an earlier loop would otherwise end this one's Run before its first
    // frame.
    _quitting = false;
    Time::Driver::Reset();
    Input::Reset();
    Ui::ResetInput();
    Screen::SetSize(options.size);
    if (options.display != Display::None) {
        _window = std::make_unique<Window>(options.size, options.display == Display::Offscreen);
        _renderer = std::make_unique<Renderer>();
    }
    Audio::Driver::Open(options.audio.value_or(
        options.display == Display::Window ? AudioOutput::Device : AudioOutput::None));
}

GameLoop::~GameLoop() {
    // Objects go while the network client still exists: a NetView's OnDestroy looks itself up
    // there, and after the reset TheClient() would create a new one.
    World::DestroyEverything();
    Physics::Driver::Shutdown();
    Network::Driver::Reset();
    Audio::Driver::Close();
    Scenes::Clear();
    Assets::Clear();
    Prefs::Flush();
    Files::FinishWrites();
}

void GameLoop::Tick(double seconds, bool draw) {
    const double start = Clock::Monotonic();
    Time::Driver::BeginFrame(seconds);
    if (_window)
        _window->PollEvents();
    Input::BeginFrame();
    MainThread::RunPosted();
    Network::Driver::Receive();

    World::RunFirstFrames();
    Ui::DispatchInput();
    // Runs as many steps as the frame's time calls for, which may be none.
    while (Time::Driver::NextStep())
        StepPhysics();
    Physics::Driver::ShowInterpolatedPoses(Time::StepFraction());

    World::RunFrame();
    Routines::ResumeForFrame();
    World::RunLateFrame();
    Network::Driver::Send();
    Audio::Driver::Update(Camera::Main() ? Camera::Main()->GetObject().WorldPose() : Pose());

    if (_window && draw)
        Draw();

    Routines::ResumeForEndOfFrame();
    World::DestroyDoomed();
    Scenes::FinishLoad();
    Prefs::FlushNowAndThen();
    Renderer::Counters().mainThreadSeconds = Clock::Monotonic() - start;
}

void GameLoop::StepPhysics() {
    Physics::Driver::ShowExactPoses();
    World::RunPhysicsStep();
    Physics::Simulate(Time::Step());
    Routines::ResumeForPhysicsStep();
}

void GameLoop::Draw() {
    _renderer->DrawFrame();
    const double submitted = Clock::Monotonic();
    _window->Present();
    Renderer::Counters().presentSeconds += Clock::Monotonic() - submitted;
}

void GameLoop::Quit() {
    if (!std::exchange(_quitting, true))
        Log::Info("Quitting");
}

void GameLoop::Run() {
    double frameStart = Clock::Monotonic();
    double seconds = 0;
    while (_window && !_window->IsClosed() && !_quitting) {
        Tick(seconds);
        // At a rate of 50, a frame that took 5 ms sleeps for 15; one that took 30 gives a negative
        // time and does not wait.
        if (const int rate = Screen::TargetFrameRate(); rate > 0)
            std::this_thread::sleep_for(
                std::chrono::duration<double>(frameStart + 1.0 / rate - Clock::Monotonic()));
        // Taken after the sleep, so the next Tick is given the wait as well.
        const double now = Clock::Monotonic();
        seconds = now - std::exchange(frameStart, now);
    }
}
