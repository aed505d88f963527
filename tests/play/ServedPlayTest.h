// The whole game, at its menu, as the only player of a real server.
#pragma once

#include "Support/ServerProcess.h"
#include "playtest/Shortcuts.h"

#include <gtest/gtest.h>

class ServedPlayTest : public testing::Test {
protected:
    ServedPlayTest() : game(Configured(), {}) { GoToMenu(game); }

    ServerProcess server;
    TempFolder dataFolder;
    Playthrough game;

private:
    Launch Configured() const {
        const Launch launch{.dataDir = dataFolder.Path(), .server = server.address.ToString()};
        launch.Configure();
        return launch;
    }
};
