#include "Race/Places/RaceTimer.h"

#include "App/ProjectKeys.h"
#include "Engine/Multiplayer/Network.h"
#include "Engine/Scene/Time.h"
#include "Race/Checkpoints/CheckpointManager.h"
#include "Race/Respawn/Respawner.h"

namespace RaceTimer {

std::string FormatRaceTime(float seconds) {
    const long long milliseconds = std::llround(double(seconds) * 1000);
    return fmt::format("{:02}:{:02}.{:03}", milliseconds / 60'000, milliseconds / 1000 % 60,
                       milliseconds % 1000);
}

// Online, the start is kept with the player in the room. A player whose game was killed and who
// comes back to the race goes on with the time it has raced, not from 0.
void RaceTimerManager::StartTimer() {
    _startTime = Time::Now();
    _isRunning = true;
    if (!Network::InRoom() || Network::IsOffline())
        return;
    const Net::Player& player = Network::LocalPlayer();
    if (const auto started = player.properties.Get<double>(ProjectKeys::raceStartKey);
        started && player.rejoined)
        _startTime -= std::max(Network::SharedTime() - *started, 0.0);
    else
        Network::SetLocalPlayerProperties({{ProjectKeys::raceStartKey, Network::SharedTime()},
                                           {ProjectKeys::raceRespawnsKey, 0}});
}

namespace {

bool IsOnline() {
    return Network::InRoom() && !Network::IsOffline();
}

std::optional<double> StartOfRace() {
    if (!IsOnline())
        return std::nullopt;
    return Network::LocalPlayer().properties.Get<double>(ProjectKeys::raceStartKey);
}

} // namespace

void RaceTimerManager::StopTimer() {
    GetTime();
    _isRunning = false;
    const std::optional<double> started = StartOfRace();
    if (!started)
        return;
    if (const std::optional<double> finished = PublishedFinish())
        CurrentTime = float(*finished - *started);
    else
        Network::SetLocalPlayerProperties(
            {{ProjectKeys::raceFinishKey, *started + double(CurrentTime)}});
}

std::optional<double> RaceTimerManager::PublishedFinish() {
    const std::optional<double> started = StartOfRace();
    const auto finished = Network::LocalPlayer().properties.Get<double>(ProjectKeys::raceFinishKey);
    if (!started || !finished || *finished < *started)
        return std::nullopt;
    return finished;
}

std::string RaceTimerManager::RaceName() {
    const std::optional<double> started = StartOfRace();
    if (!started)
        return {};
    return fmt::format("{}@{}", Network::CurrentRoom()->name, *started);
}

float RaceTimerManager::GetTime() {
    if (_isRunning && std::exchange(_lastFrameUpdated, Time::Frame()) != Time::Frame())
        CurrentTime = float(std::max(Time::Now() - _startTime, 0.0));
    return CurrentTime;
}

// Online, the count is kept with the player in the room, like the start of its race: a game killed
// and started again goes on counting from there.
void ResetsCounter::OnFirstFrame() {
    Checkpoints::Respawner::Instance->OnRespawn.Subscribe(*this, &ResetsCounter::AddCount);
    const Net::Player& player = Network::LocalPlayer();
    if (IsOnline() && player.rejoined)
        _count = std::max(player.properties.Get(ProjectKeys::raceRespawnsKey, 0), 0);
}

// Those of the race: a car that falls off past the finish line is put back, but that is not
// counted.
void ResetsCounter::AddCount() {
    if (const auto& course = Checkpoints::CheckpointManager::Instance;
        course && course->IsFinished())
        return;
    ++_count;
    if (IsOnline())
        Network::SetLocalPlayerProperties({{ProjectKeys::raceRespawnsKey, _count}});
}

} // namespace RaceTimer
