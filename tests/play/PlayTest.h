// The whole game from launch, in a data folder of its own and with no server in reach.
#pragma once

#include "Support/TempFolder.h"
#include "playtest/Autopilot.h"
#include "playtest/Shortcuts.h"

#include <gtest/gtest.h>

class PlayTest : public testing::Test {
protected:
    explicit PlayTest(GameLoop::Options options = {}) : game(Configured(dataFolder), options) {}

    static Launch Configured(const TempFolder& folder) {
        const Launch launch{.dataDir = folder.Path(), .server = NO_SERVER};
        launch.Configure();
        TakeTodaysReward();
        return launch;
    }

    TempFolder dataFolder;
    Playthrough game;
};
