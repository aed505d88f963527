// Shows the speed, gear and revs of the player's car.
#pragma once

#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"

class Speedometer final : public Component {
public:
    struct Setup {
        Ref<Ui::Label> speed; // km/h
        Ref<Ui::Label> gear;
        Ref<Ui::Image> revs; // its fill as it is given stands for the engine's limit
        Color redline;
    };

    explicit Speedometer(Setup setup)
        : _setup(std::move(setup)), _fullFill(_setup.revs->fillAmount), _color(_setup.revs->color) {
    }

private:
    void OnLateFrame() override;

    Setup _setup;
    float _fullFill;
    Color _color;
};
