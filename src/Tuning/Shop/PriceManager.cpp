/*
 * Keeps a price and a starting holder for each tuner it was built with, found by the tuner's
 * address; the snapshots are set only on construction, so taking stock again means building a new
 * PriceManager.
 */
#include "Tuning/Shop/PriceManager.h"

namespace TuningShop {

PriceManager::PriceManager(const std::vector<Ref<ITuner>>& tuners) {
    for (const Ref<ITuner>& tuner : tuners)
        _tunerPrices.push_back({tuner, 0, tuner->GetHolder()});
}

int PriceManager::Price() const {
    int total = 0;
    for (const TunerPrice& entry : _tunerPrices)
        total += entry.price;
    return total;
}

// A tuner that is not listed is ignored.
void PriceManager::SetTunerPrice(const ITuner& tuner, int price) {
    for (TunerPrice& entry : _tunerPrices)
        if (entry.tuner == &tuner)
            entry.price = price;
}

std::optional<AnyHolder> PriceManager::GetHolder(const ITuner& tuner) const {
    for (const TunerPrice& entry : _tunerPrices)
        if (entry.tuner == &tuner)
            return entry.snapshot;
    return std::nullopt;
}

} // namespace TuningShop
