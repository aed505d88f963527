// The base of components that keep the label on their object showing some changing fact.
#pragma once

#include "Engine/Ui/Label.h"

class LiveLabel : public Component {
protected:
    virtual std::string CurrentText() const = 0;

private:
    void OnCreate() final { _text = GetObject().Require<Ui::Label>(); }
    // A label does nothing when given the text it already has.
    void OnLateFrame() final { _text->SetText(CurrentText()); }

    Ref<Ui::Label> _text;
};
