// The inspector's widgets. Each shows one row of an element, and writes every edit straight back.
#pragma once

#include "Engine/Ui/Dropdown.h"
#include "Engine/Ui/TextField.h"
#include "Map/Elements/PropertieInfo.h"

namespace MapConstructor {

class Propertie : public Component {
public:
    virtual void Initialize(PropertieInfo info) { _info = std::move(info); }
    // Shows the element's value, except where the player is at work on it.
    void Set() { Set(_info.getter()); }

protected:
    virtual void Set(const PropertieValue& value) = 0;

    PropertieInfo _info;
};

class BoolPropertie : public Propertie {
public:
    explicit BoolPropertie(Ui::Toggle& toggle);

private:
    void Set(const PropertieValue& value) override {
        _toggle->SetOnSilently(std::get<bool>(value));
    }

    Ref<Ui::Toggle> _toggle;
};

class EnumPropertie : public Propertie {
public:
    explicit EnumPropertie(Ui::Dropdown& dropdown);

    void Initialize(PropertieInfo info) override;

private:
    void Set(const PropertieValue& value) override {
        _dropdown->SetValueSilently(std::get<int32_t>(value));
    }

    Ref<Ui::Dropdown> _dropdown;
};

// A text field for each part of a T. A number that does not parse, or that no map could store, is
// 0.
template <class T>
class FieldsPropertie : public Propertie {
public:
    explicit FieldsPropertie(std::vector<Ref<Ui::TextField>> fields);

private:
    void Set(const PropertieValue& value) override;

    std::vector<Ref<Ui::TextField>> _inputFields;
    // The field being typed in, and the whole value so far. Read back between keystrokes, angles
    // would be shared out anew.
    std::optional<std::pair<size_t, T>> _typed;
};

using FloatPropertie = FieldsPropertie<float>;
using Float2Propertie = FieldsPropertie<Vec2>;
using Float3Propertie = FieldsPropertie<Vec3>;
using IntPropertie = FieldsPropertie<int32_t>;
using StringPropertie = FieldsPropertie<std::string>;

} // namespace MapConstructor
