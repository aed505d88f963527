// Paint, glass, smoke and stickers reach the car through details. A detail marks one thing on the
// car as belonging to the tuner of its name, and shows that tuner's state for as long as it is
// enabled; so a part that is fitted later is painted at once.
#pragma once

#include "Core/Log.h"
#include "Tuning/Tuners/CarFindComponent.h"
#include "Tuning/Tuners/Tuner.h"

template <class Holder, class Detail>
class DetailTuner : public Tuner<Holder> {
public:
    const std::string& DetailName() const { return _detailName; }

    void Add(Detail& detail) {
        _details.emplace_back(detail);
        ApplyToDetail(detail);
    }

    void Remove(const Detail& detail) { std::erase(_details, &detail); }

    void Apply() override {
        // Applying may add details, or remove them.
        for (const Ref<Detail>& detail : std::vector(_details))
            ApplyToDetail(*detail);
    }

protected:
    DetailTuner(std::string visualName, std::string detailName)
        : Tuner<Holder>(std::move(visualName)), _detailName(std::move(detailName)) {}

    virtual void ApplyToDetail(Detail& detail) = 0;

private:
    std::string _detailName;
    std::vector<Ref<Detail>> _details;
};

enum class WithoutTuner { Idle, Error };

template <class Detail, class ItsTuner, WithoutTuner WITHOUT_TUNER = WithoutTuner::Idle>
class TunerDetail : public Component {
protected:
    explicit TunerDetail(std::string tunerName) : _tunerName(std::move(tunerName)) {}

private:
    void OnEnabled() override {
        if (!_tuner)
            _tuner = FindTuner();
        if (_tuner)
            _tuner->Add(static_cast<Detail&>(*this));
    }

    void OnDisabled() override {
        if (_tuner)
            _tuner->Remove(static_cast<Detail&>(*this));
    }

    ItsTuner* FindTuner() const {
        for (ItsTuner* tuner : CarFindComponent::FindCarComponents<ItsTuner>(GetObject()))
            if (tuner->DetailName() == _tunerName)
                return tuner;
        if (WITHOUT_TUNER == WithoutTuner::Error && CarFindComponent::FindCarRoot(GetObject()))
            Log::Error("The car has no tuner '{}' for '{}'", _tunerName, GetObject().Name());
        return nullptr;
    }

    std::string _tunerName;
    Ref<ItsTuner> _tuner;
};
