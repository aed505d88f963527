// Redeems the code typed into a field. Each pays once, and a guess locks the field for a while.
#pragma once

#include "Engine/Ui/TextField.h"

class PromoCode : public Component {
public:
    static constexpr double LOCK_SECONDS = 30;

    explicit PromoCode(Ui::TextField& inputField) : _inputField(inputField) {}

    void OnEntered();

private:
    void OnFrame() override;

    bool IsLocked() const;

    Ref<Ui::TextField> _inputField;
    double _lastTimeTried = -1000;
    bool _wasInteractable = true;
};
