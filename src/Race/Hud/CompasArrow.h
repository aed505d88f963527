// Turns its object towards the next checkpoint, and says how far away and how high that is.
#pragma once

#include "Engine/Ui/Label.h"

namespace Checkpoints {

class CompasArrow : public Component {
public:
    struct Setup {
        Ref<Ui::Label> distanceText;
        std::string distancePostfix; // the key of the unit's name
        Ref<Ui::Icon> heightImage;
        std::string equalSprite, upSprite, downSprite;
        // The turn that makes the arrow's picture point straight up.
        float angleOffset = 44.5f;
        float angleMultiply = 1;
    };

    explicit CompasArrow(Setup setup) : _setup(std::move(setup)) {}

    // Seen from above, counter-clockwise from one direction to the other.
    static float Bearing(Vec3 from, Vec3 to);

private:
    void OnEnabled() override;
    void OnLateFrame() override;

    Setup _setup;
    std::string _posfix;
};

} // namespace Checkpoints
