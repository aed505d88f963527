// What must be over before the game goes past its intro: the store's update, the load of the saved
// game, and the remote configuration.
#pragma once

#include "Core/Event.h"
#include "Engine/Scene/Service.h"
#include "Engine/Ui/Label.h"
#include "Platform/Services/Store.h"

class GameUpdateManager : public PersistentService<GameUpdateManager> {
public:
    struct Setup {
        Ref<Object> canvas; // shown only while an update runs
        Ref<Ui::Label> percentage;
        Ref<Ui::Rect> percentageBar;
        float percentageBarWidth = 0;
        std::shared_ptr<Store> updateClient = std::make_shared<Store>();
    };

    explicit GameUpdateManager(Setup setup) : _setup(std::move(setup)) {}

    bool Finished() const { return _finished; }

    // The check is over, and this version goes on.
    Event<> OnNoUpdate;

private:
    void OnInstalled() override;

    Routine Update();
    void ShowProgress(const Store::Progress& progress) const;
    void Finish();

    Setup _setup;
    bool _finished = false;
};

class FinishedAuth : public Component {
public:
    // Once, in the first frame in which all three are over.
    Event<> OnFinised;

private:
    void OnFrame() override;

    bool _calledFinished = false;
};
