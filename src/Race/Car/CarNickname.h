// Floats the owner's nickname above a car that another player drives.
#pragma once

#include "Race/Car/WorldLabel.h"

class CarNickname : public Component {
public:
    explicit CarNickname(WorldLabel::Style textTemplate, float height = 2)
        : _textTemplate(std::move(textTemplate)), _height(height) {}

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFirstFrame() override { Initialize(); }
    void Initialize();

    WorldLabel::Style _textTemplate;
    float _height;
    bool _initialized = false;
};
