// Shows the player's id in the label on its object.
#pragma once

#include "App/Account/Authentication.h"
#include "App/LiveLabel.h"

class PlayerIdText : public LiveLabel {
    std::string CurrentText() const override { return Authentication::PlayerId(); }
};
