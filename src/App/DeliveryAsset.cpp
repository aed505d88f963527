/*
 * Keeps one card in step with its pack. OnState turns each state into a single progress number,
 * and Refresh derives the buttons and the bar from that number alone.
 */
#include "App/DeliveryAsset.h"

void DeliveryAsset::Load() {
    _setup.downloadButton->SetActive(false);
    Packs::Download(_setup.assetPack, [card = Ref<DeliveryAsset>(this)](const Packs::State& state) {
        // The download can outlast the card.
        if (card)
            card->OnState(state);
    });
}

void DeliveryAsset::Delete() {
    Packs::Remove(_setup.assetPack);
    OnState({});
}

void DeliveryAsset::OnState(const Packs::State& state) {
    // Only Completed gives exactly 1, which Refresh tests for; a download stops at 0.999 even with
    // all its bytes received. 50 of 200 bytes give 0.25.
    switch (state.status) {
    case Packs::Status::Completed: _progress = 1; break;
    case Packs::Status::Downloading:
        // A size that is not known yet counts as nothing received.
        _progress = state.totalBytes > 0
                        ? std::min(float(state.bytesDownloaded) / float(state.totalBytes), 0.999f)
                        : 0;
        break;
    // Listeners are called before the card itself is refreshed.
    case Packs::Status::Failed: FailedToLoad.Raise(); [[fallthrough]];
    case Packs::Status::NotInstalled: _progress = 0; break;
    }
    Refresh();
}

void DeliveryAsset::Refresh() const {
    const bool complete = _progress == 1;
    const bool underWay = _progress > 0 && !complete;
    _setup.mainButton->SetInteractable(complete);
    _setup.component->SetEnabled(complete);
    _setup.deleteButton->SetActive(complete);
    _setup.downloadButton->SetActive(_progress == 0);
    _setup.progressBG->SetActive(underWay);
    _setup.progressUI->GetObject().SetActive(underWay);
    _setup.progressUI->fillAmount = _progress;
}
