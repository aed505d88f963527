// The tuning shop: a button for each of the car's tuners, a panel to edit it in, and the bill.
// Changes show on the car at once, and stay only when they are bought.
#pragma once

#include "Engine/Ui/Button.h"
#include "Engine/Ui/Label.h"
#include "Tuning/Shop/PriceManager.h"
#include "Tuning/TuningController.h"

namespace TuningShop {

class UIController;

// A panel that edits one class of tuner.
class TunerUIElement : public Component {
public:
    virtual void Select(UIController& uiController, ITuner& tuner) = 0;
    virtual void Deselect() = 0;
    // As the tuner's own.
    virtual std::string Type() const = 0;
};

// The list of tuner buttons, which are its object's children.
class TunerPanel final : public Component {
public:
    // Adds a button with the tuner's icon and name.
    using BlockPrefab = std::function<Ui::Button&(Object& parent, const ITuner& tuner)>;

    explicit TunerPanel(BlockPrefab blockPrefab) : _blockPrefab(std::move(blockPrefab)) {}

    void SpawnBlock(ITuner& tuner, UIController& uiController);
    void Clear();

private:
    BlockPrefab _blockPrefab;
};

class UIController final : public Component {
public:
    struct Setup {
        std::vector<Ref<Ui::Label>> priceTexts;
        Ref<Ui::Button> buyButton;
        Ref<TunerPanel> tunerPanel;
        Ref<Object> mainWindow;   // with the buttons
        Ref<Object> tunersWindow; // with the panels
        std::vector<Ref<TunerUIElement>> tunersUI;
    };

    explicit UIController(Setup setup) : _setup(std::move(setup)) {}

    // Takes the car as it looks now for what has been paid for.
    void SetTuningController(const Object& car) {
        SetTuningController(car.Get<TuningController>());
    }
    void SetTuningController(TuningController* controller);

    void EnableUITuner(ITuner& tuner);
    void DisableAllTuners();
    bool IsEditing() const { return _setup.tunersWindow->IsActiveSelf(); }
    // With the tuner whose panel has opened; null when the list is back.
    Event<const ITuner*> OnShown;

    int Price() const { return priceManager.Price(); }
    void UpdatePrice();
    // With too little money, nothing happens.
    void Apply();
    void Cancel();
    Event<int> OnBought; // with the price

    PriceManager priceManager;

private:
    // The set-up screen may have changed the car since it was handed over.
    void OnEnabled() override { SetTuningController(_tuningController.Get()); }
    void OnFrame() override { UpdatePrice(); }
    void Show(ITuner* tuner);

    Setup _setup;
    Ref<TuningController> _tuningController;
    TuningHolder _wasHolder;
};

} // namespace TuningShop
