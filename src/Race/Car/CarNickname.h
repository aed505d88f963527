// Floats the owner's nickname above a car that another player drives, turned to the camera.
#pragma once

#include "Engine/Ui/WorldLabel.h"

class CarNickname : public Component {
public:
    explicit CarNickname(const Ui::WorldLabel::Style& textTemplate, float height = 2)
        : _textTemplate(textTemplate), _height(height) {}

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFirstFrame() override { Initialize(); }
    void OnLateFrame() override;
    void Initialize();

    Ui::WorldLabel::Style _textTemplate;
    float _height;
    Ref<Object> _nicknameText;
};
