// Shows the player's balance in the label on its object.
#pragma once

#include "App/Currency.h"
#include "App/LiveLabel.h"

class CurrencyText : public LiveLabel {
    std::string CurrentText() const override { return std::to_string(Currency::Money()); }
};
