// A running engine with a data folder of its own, whose time moves only when the test says so.
#pragma once

#include "Engine/GameLoop.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Time.h"
#include "Platform/Folders.h"
#include "Platform/Prefs.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

class EngineTest : public testing::Test {
protected:
    // One physics step to a frame.
    static constexpr double FRAME_SECONDS = 0.02;

    explicit EngineTest(const GameLoop::Options& options = {}) : loop(options) {
        Folders::SetData(dataFolder.Path());
        Prefs::Open(dataFolder / "preferences.json");
    }

    void RunFrames(int count = 1) {
        for (int i = 0; i < count; ++i)
            loop.Tick(FRAME_SECONDS);
    }

    void RunFor(double seconds) { RunFrames(int(std::lround(seconds / FRAME_SECONDS))); }

    // False when the time runs out first.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, double seconds = 10) {
        const double deadline = Time::RealNow() + seconds;
        while (!condition()) {
            if (Time::RealNow() >= deadline)
                return false;
            RunFrames();
        }
        return true;
    }

    TempFolder dataFolder;
    GameLoop loop;
};
