// The store that the game was installed from, as far as updates go.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

// As it stands, this is the desktop's: there is no store, and so never an update.
class Store {
public:
    struct UpdateInfo {
        bool available = false;
        bool immediateAllowed = false; // it may be installed now, with the player waiting
    };

    struct Progress {
        uint64_t bytesDownloaded = 0;
        uint64_t totalBytes = 0;
        bool done = true;
    };

    virtual ~Store() = default;

    // Answers with nothing when the store cannot be asked.
    virtual void GetUpdateInfo(std::function<void(std::optional<UpdateInfo>)> done) {
        done(UpdateInfo{});
    }
    virtual void StartImmediateUpdate() {}
    virtual Progress UpdateProgress() { return {}; }
    // Does not answer when the game is replaced.
    virtual void CompleteUpdate(std::function<void()> done) { done(); }
};
