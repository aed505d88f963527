// What every editing panel does: it shows itself for a tuner of its class, and after each change
// tells the shop its price, which is nothing while the tuner is as it was paid for.
#pragma once

#include "Core/Log.h"
#include "Tuning/Shop/UIController.h"

namespace TuningShop {

template <class ItsTuner>
class ShopPanel : public TunerUIElement {
public:
    std::string Type() const final { return ItsTuner::TYPE; }

    void Select(UIController& uiController, ITuner& tuner) final {
        auto* own = dynamic_cast<ItsTuner*>(&tuner);
        if (!own) {
            Log::Error("This function take ITuner only with type of {}", Type());
            return;
        }
        Deselect();
        GetObject().SetActive(true);
        _uiController = uiController;
        _was = uiController.priceManager.GetHolder(tuner);
        // Until it is the current tuner, setting the widgets cannot change it.
        Open(*own);
        _currentTuner = own;
    }

    void Deselect() final {
        // First, so that a number which is still being typed counts.
        GetObject().SetActive(false);
        Close(std::exchange(_currentTuner, nullptr).Get());
    }

    int Price() const {
        return _currentTuner && _currentTuner->GetHolder() != _was ? PriceOf(*_currentTuner) : 0;
    }

protected:
    // Sets the widgets from the tuner.
    virtual void Open(ItsTuner& tuner) = 0;
    // Null when it had none.
    virtual void Close(ItsTuner* /*tuner*/) {}
    // While it is changed.
    virtual int PriceOf(const ItsTuner& tuner) const = 0;

    // The tuner's holder when the shop last took stock; none without a tuner.
    const std::optional<AnyHolder>& Was() const { return _was; }

    // Does nothing while the panel is not selected.
    void Change(const std::function<void(ItsTuner&)>& change) {
        if (!_currentTuner)
            return;
        change(*_currentTuner);
        _uiController->priceManager.SetTunerPrice(*_currentTuner, Price());
        _uiController->UpdatePrice();
    }

private:
    Ref<UIController> _uiController;
    Ref<ItsTuner> _currentTuner;
    std::optional<AnyHolder> _was;
};

} // namespace TuningShop
