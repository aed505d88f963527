/*
 * Fits the model that the holder's index picks from a list of asset keys. The base class bounds
 * and stores the index, then leaves the change to Fit. IsFitted tells it whether a model is there
 * or coming, so that an unchanged choice is not fitted twice.
 */
#include "Tuning/Tuners/VariantTuners.h"

#include "Core/Log.h"
#include "Engine/Assets/Assets.h"
#include "Vehicle/Customization.h"

VariantTuner::VariantTuner(std::string visualName, std::string partName, const char* noun)
    : Tuner(std::move(visualName)), _partName(std::move(partName)), _noun(noun) {}

void VariantTuner::OnEnabled() {
    // A record loaded earlier may have fitted a model already, and applying again would only
    // replace it with itself.
    if (!IsFitted())
        Apply();
}

void VariantTuner::ResetAndApply() {
    // Shows also asks IsFitted, so the default choice is still applied when no model is on the
    // car.
    if (!Shows({}))
        Take({});
}

void VariantTuner::Apply(int index, bool isAsync) {
    if (index < 0 || index >= int(Variants().size())) {
        Log::Error("Tried to load {} with index out of bounds, changing index to 0", _noun);
        index = 0;
    }
    holder.i = index;
    Fit(Variants().at(size_t(index)), isAsync);
}

PartTuner::PartTuner(std::string visualName, std::string partName, Object& partsRoot,
                     std::vector<std::string> parts)
    : VariantTuner(std::move(visualName), std::move(partName), "part"), parts(std::move(parts)),
      _partsRoot(partsRoot) {}

void PartTuner::Release() {
    // Has to stop first: a load still running would set `_currentInstance` after the part was
    // taken off.
    Stop(_operation);
    if (const Ref<Object> part = std::exchange(_currentInstance, nullptr)) {
        part->SetActive(false);
        part->Destroy();
    }
}

void PartTuner::Fit(const std::string& key, bool isAsync) {
    Release();
    if (isAsync && async)
        _operation = Start(FitLater(key));
    else
        _currentInstance = Assets::Instantiate(key, _partsRoot.Get());
}

// Takes the key by value, since a coroutine keeps its own copy of such a parameter, while a
// reference into `parts` could dangle before the load ends.
Routine PartTuner::FitLater(std::string key) {
    _currentInstance = co_await Assets::InstantiateLater(key, _partsRoot);
}

const WheelsContainer& WheelsContainer::Instance() {
    return Assets::Require<WheelsContainer>(ASSET_KEY);
}

WheelsTuner::WheelsTuner(std::string visualName, std::string partName,
                         VehicleController& carController)
    : VariantTuner(std::move(visualName), std::move(partName), "wheel"),
      _carController(carController) {}

const std::vector<std::string>& WheelsTuner::Variants() const {
    return WheelsContainer::Instance().wheels;
}

void WheelsTuner::Fit(const std::string& key, bool) {
    Customization::SetWheels(*_carController, key);
    _fitted = true;
}
