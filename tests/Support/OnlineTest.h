// An engine beside a real server. Other players are copies of the test's process.
#pragma once

#include "Core/Clock.h"
#include "Engine/Multiplayer/Network.h"
#include "Platform/Settings.h"
#include "Support/EngineTest.h"
#include "Support/ServerProcess.h"

#include <thread>

class OnlineTest : public EngineTest {
protected:
    OnlineTest() { Settings::Current().server = server.address; }

    // Frames in step with the wall clock, which is the one the network goes by. False when the time
    // runs out first; allow plenty, since that only counts on a failure.
    [[nodiscard]] bool PlayUntil(const std::function<bool()>& condition, double seconds = 30) {
        const double start = Clock::Monotonic();
        for (double played = 0; !condition(); played += FRAME_SECONDS) {
            if (played >= seconds)
                return false;
            std::this_thread::sleep_for(
                std::chrono::duration<double>(start + played + FRAME_SECONDS - Clock::Monotonic()));
            RunFrames();
        }
        return true;
    }

    // Without a session: straight into the one room of this server.
    [[nodiscard]] bool EnterRoom(const std::string& name, const Address& address) {
        Network::SetIdentity(name, Bytes(16, 7));
        Network::SetNickname(name);
        return Network::Connect(address) && PlayUntil(Network::IsConnectedAndReady) &&
               Network::JoinRandomOrCreateRoom({}, {.playerTtlMs = 180'000}) &&
               PlayUntil(Network::InRoom);
    }
    [[nodiscard]] bool EnterRoom(const std::string& name) {
        return EnterRoom(name, server.address);
    }

    // Runs `play` in another process, which starts with a copy of this engine as it stands. Call it
    // before this one connects. Wait() on the result gives 0 when every expectation there held.
    [[nodiscard]] ChildProcess OtherPlayer(const std::function<void()>& play) {
        return ChildProcess([&] {
            Prefs::Open(dataFolder / fmt::format("preferences-{}.json", getpid()));
            play();
            Network::Disconnect();
            return int(HasFailure());
        });
    }

    ServerProcess server;
};
