/*
 * Runs the store's update check and tells the rest of the game when the start is complete. An
 * immediate update, when available and allowed, runs under its own canvas; every other answer goes
 * straight to Finish. FinishedAuth polls three flags each frame and raises its event once.
 */
#include "App/Account/StartGate.h"

#include "App/Account/Authentication.h"
#include "App/Account/RemoteConfigLoader.h"

void GameUpdateManager::OnInstalled() {
    _setup.canvas->SetActive(false);
    _setup.updateClient->GetUpdateInfo([self = Instance](std::optional<Store::UpdateInfo> info) {
        if (self && info && info->available && info->immediateAllowed)
            self->Start(self->Update());
        else if (self)
            self->Finish();
    });
}

Routine GameUpdateManager::Update() {
    Store& store = *_setup.updateClient;
    _setup.canvas->SetActive(true);
    store.StartImmediateUpdate();
    // Progress is asked for before each drawing, so an update that is already done skips the loop.
    for (Store::Progress progress; !(progress = store.UpdateProgress()).done;) {
        ShowProgress(progress);
        co_await Wait::NextFrame();
    }
    store.CompleteUpdate([self = Instance] {
        if (self)
            self->Finish();
    });
}

void GameUpdateManager::ShowProgress(const Store::Progress& progress) const {
    // An unknown total shows 0 instead of dividing by zero. With 30 of 40 bytes the label reads
    // 75% and the bar gets 0.75 of its full width.
    const double percent = progress.totalBytes > 0 ? 100.0 * double(progress.bytesDownloaded) /
                                                         double(progress.totalBytes)
                                                   : 0;
    _setup.percentageBar->SetWidth(float(percent / 100) * _setup.percentageBarWidth);
    _setup.percentage->SetText(fmt::format("{}%", std::lrint(percent)));
}

void GameUpdateManager::Finish() {
    _setup.canvas->SetActive(false);
    // Handlers run while Finished() still returns false.
    OnNoUpdate.Raise();
    _finished = true;
}

void FinishedAuth::OnFrame() {
    if (!_calledFinished && GameUpdateManager::Instance->Finished() && Authentication::Finished &&
        RemoteConfigLoader::Finished) {
        _calledFinished = true;
        OnFinised.Raise();
    }
}
