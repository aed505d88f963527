/*
 * Keeps the settings of an element as integers and carries them to and from JSON text and
 * inspector rows. An index names the same setting in _choices and _values, which stay equally
 * long. SetData replaces all the values and a row's setter replaces one, and both then call Apply
 * so that the object shows what is stored. Construction fills in the initial values without
 * calling Apply.
 */
#include "Map/Elements/ChoiceElement.h"

#include "Core/Json.h"
#include "Engine/Assets/Strings.h"

namespace MapConstructor::Elements {

// InitialValues reads _choices, so that member must stay declared before _values.
ChoiceElement::ChoiceElement(std::vector<Choice> choices, Missing missing)
    : _choices(std::move(choices)), _missing(missing), _values(InitialValues()) {}

ChoiceElement::Choice ChoiceElement::ColorChoice(MaterialsSetPtr materials, int32_t initial) {
    return {"color", "element.color", [materials] { return materials->GetNamesLocalized(); },
            initial};
}

ChoiceElement::Choice ChoiceElement::ListChoice(const char* key, const char* label,
                                                std::span<const char* const> options,
                                                int32_t initial) {
    // Only the span is captured, so the array behind it must outlive the element. The texts are
    // looked up each time a row is built.
    const auto texts = [options] {
        std::vector<std::string> localized;
        for (const char* option : options)
            localized.push_back(Strings::Get(option));
        return localized;
    };
    return {key, label, texts, initial};
}

std::vector<int32_t> ChoiceElement::InitialValues() const {
    std::vector<int32_t> values;
    for (const Choice& choice : _choices)
        values.push_back(choice.initial);
    return values;
}

std::optional<std::vector<int32_t>> ChoiceElement::Parse(std::string_view text) const {
    const std::optional<Json> json = text.empty() ? std::nullopt : ParseJson(text);
    if (!json)
        return {};
    // Works on a copy, so that a field of the wrong type refuses the whole text and leaves _values
    // alone. Under Missing::Zero, a choice with an initial value of 3 becomes 0 when its key is
    // absent, but 3 when the text is empty.
    auto values = _missing == Missing::Unchanged ? _values : std::vector<int32_t>(_values.size());
    try {
        for (size_t i = 0; i < values.size(); ++i) {
            if (_choices[i].options) {
                ReadField(*json, _choices[i].key, values[i]);
            } else {
                // The text holds true or false here, so a toggle always comes out as 0 or 1.
                bool on = values[i] != 0;
                ReadField(*json, _choices[i].key, on);
                values[i] = on;
            }
        }
    } catch (const JsonTypeError&) {
        return {};
    }
    return values;
}

void ChoiceElement::SetData(std::string_view jsonData) {
    _values = Parse(jsonData).value_or(InitialValues());
    Apply();
}

std::string ChoiceElement::GetData() const {
    Json json;
    for (size_t i = 0; i < _values.size(); ++i)
        json[_choices[i].key] = _choices[i].options ? Json(_values[i]) : Json(_values[i] != 0);
    return WriteJson(json);
}

std::vector<PropertieInfo> ChoiceElement::GetPropertiesInfo() {
    std::vector<PropertieInfo> rows = Element::GetPropertiesInfo();
    for (size_t i = 0; i < _choices.size(); ++i)
        rows.push_back(Row(i));
    return rows;
}

PropertieInfo ChoiceElement::Row(size_t choice) {
    const std::string label = Strings::Get(_choices[choice].label);
    const auto get = [this, choice] { return _values[choice]; };
    const auto set = [this, choice](int32_t value) {
        _values[choice] = value;
        Apply();
    };
    if (const auto& options = _choices[choice].options)
        return DropdownRow(label, options(), get, set);
    return {label, PropertieType::Bool, [get] { return get() != 0; },
            [get, set](const PropertieValue& value) {
                // The undo step has to come before the change, while the map still has the old
                // value.
                PerformUndo(get() != 0, std::get<bool>(value));
                set(std::get<bool>(value));
            }};
}

} // namespace MapConstructor::Elements
