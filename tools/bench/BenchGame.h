// The whole game at its main menu, with a data folder that goes when it does.
#pragma once

#include "Support/TempFolder.h"
#include "playtest/Shortcuts.h"

struct BenchGame {
    // `prepare` runs with the preferences open, before the first scene.
    explicit BenchGame(Display display = Display::None, const std::function<void()>& prepare = {})
        : game(Configured(folder, prepare), {display}) {
        GoToMenu(game);
    }

    static Launch Configured(const TempFolder& folder, const std::function<void()>& prepare) {
        const Launch launch{.dataDir = folder.Path(), .server = NO_SERVER};
        launch.Configure();
        // Or its popup would stand over the race screen, respawn button and all, from the first
        // finish on.
        TakeTodaysReward();
        if (prepare)
            prepare();
        return launch;
    }

    TempFolder folder;
    Playthrough game;
};
