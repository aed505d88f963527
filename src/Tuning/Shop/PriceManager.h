// What each tuner's change costs, beside what the tuner held when the shop got the car.
#pragma once

#include "Tuning/Tuners/Tuner.h"

namespace TuningShop {

class PriceManager {
public:
    explicit PriceManager(const std::vector<Ref<ITuner>>& tuners = {});

    int Price() const;
    void SetTunerPrice(const ITuner& tuner, int price);
    // Nothing for a tuner of another car.
    std::optional<AnyHolder> GetHolder(const ITuner& tuner) const;

private:
    struct TunerPrice {
        Ref<ITuner> tuner;
        int price;
        AnyHolder snapshot;
    };

    std::vector<TunerPrice> _tunerPrices;
};

} // namespace TuningShop
