// A card that stands for one pack: it downloads it, deletes it, and lets its content be used while
// it is there.
#pragma once

#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Platform/Services/Packs.h"

class DeliveryAsset : public Component {
public:
    struct Setup {
        std::string assetPack;
        Ref<Ui::Button> mainButton; // opens the content
        Ref<Object> downloadButton, deleteButton;
        Ref<Ui::Image> progressUI;
        Ref<Object> progressBG;
        Ref<Component> component; // enabled only while the pack is complete
    };

    explicit DeliveryAsset(Setup setup) : _setup(std::move(setup)) {}

    void Load();
    void Delete();

    Event<> FailedToLoad;

private:
    void OnEnabled() override { OnState(Packs::StateOf(_setup.assetPack)); }

    void OnState(const Packs::State& state);
    void Refresh() const;

    Setup _setup;
    float _progress = 0; // 0 is not on the device, 1 is complete
};
