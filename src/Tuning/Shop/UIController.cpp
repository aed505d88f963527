/*
 * Runs the shop's cycle of taking stock, editing, and buying or undoing. SetTuningController
 * records the car's state as paid for, with prices at zero, and makes a button for each tuner.
 * Show switches between the list and the panel whose Type matches the tuner's. Apply saves the
 * car, pays and takes stock again, while Cancel loads the recorded state before taking stock
 * again.
 */
#include "Tuning/Shop/UIController.h"

#include "App/Currency.h"
#include "Tuning/Customizer/VehicleUpgradeCustomizerManager.h"
#include "Vehicle/VehicleController.h"

namespace TuningShop {

void TunerPanel::SpawnBlock(ITuner& tuner, UIController& uiController) {
    const Assembly assembly;
    _blockPrefab(GetObject(), tuner).OnClick.Subscribe(tuner, [&tuner, shop = Ref(uiController)] {
        shop->EnableUITuner(tuner);
    });
}

void TunerPanel::Clear() {
    for (Object* block : GetObject().Children())
        block->SetActive(false);
    GetObject().DestroyChildren();
}

void UIController::SetTuningController(TuningController* controller) {
    _tuningController = controller;
    const auto tuners = controller ? controller->GetTuners() : std::vector<Ref<ITuner>>();
    _wasHolder = controller ? controller->holder : TuningHolder();
    priceManager = PriceManager(tuners);
    _setup.tunerPanel->Clear();
    DisableAllTuners();
    for (const Ref<ITuner>& tuner : tuners)
        _setup.tunerPanel->SpawnBlock(*tuner, *this);
}

void UIController::EnableUITuner(ITuner& tuner) {
    Show(&tuner);
}

void UIController::DisableAllTuners() {
    Show(nullptr);
}

void UIController::Show(ITuner* tuner) {
    _setup.mainWindow->SetActive(!tuner);
    _setup.tunersWindow->SetActive(tuner);
    for (const Ref<TunerUIElement>& panel : _setup.tunersUI) {
        panel->Deselect();
        if (tuner && panel->Type() == tuner->Type())
            panel->Select(*this, *tuner);
    }
    UpdatePrice();
    OnShown.Raise(tuner);
}

void UIController::UpdatePrice() {
    for (const Ref<Ui::Label>& label : _setup.priceTexts)
        label->SetText(std::to_string(Price()));
    if (_setup.buyButton)
        _setup.buyButton->SetInteractable(Currency::CanAfford(Price()));
}

void UIController::Apply() {
    // Read once up front, because SetTuningController below starts new prices at zero, and
    // OnBought still needs the sum.
    const int price = Price();
    if (!Currency::CanAfford(price))
        return;
    // The goods first: paying writes both to storage at once.
    if (_tuningController) {
        _tuningController->Save();
        if (auto* car = _tuningController->GetObject().Get<VehicleController>())
            TakeIntoLoadout(*car);
    }
    Currency::Buy(price);
    SetTuningController(_tuningController.Get());
    OnBought.Raise(price);
}

void UIController::Cancel() {
    // Closing a panel can still commit a number being typed, so it comes before Load, which then
    // undoes that too.
    DisableAllTuners();
    if (_tuningController) {
        _tuningController->Load(_wasHolder);
        // Builds a fresh PriceManager, so the bill returns to zero.
        SetTuningController(_tuningController.Get());
    }
}

} // namespace TuningShop
