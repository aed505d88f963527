/*
 * Connects the inspector's widgets to the getter and setter of a property row. An edit travels
 * from the widget's change event to the setter, and a refresh travels from the getter to the
 * widget. Text fields also convert between text and values, and keep the value being typed until a
 * refresh finds that its field has lost focus.
 */
#include "Map/Editor/Properties.h"

#include "Core/Text.h"

namespace MapConstructor {
namespace {

// In thousandths, a map holds 32-bit integers.
constexpr float LARGEST_STORED = INT32_MAX / 1000;

template <class T>
auto& PartOf(T& value, size_t index) {
    if constexpr (std::same_as<T, Vec2> || std::same_as<T, Vec3>)
        return value[int(index)];
    else
        return value;
}

std::string Show(const std::string& text) {
    return text;
}
std::string Show(int32_t number) {
    return std::to_string(number);
}

// With at most two decimals.
std::string Show(float number) {
    // The two fixed decimals guarantee a point, so trimming zeros cannot eat into whole numbers:
    // 100 goes from "100.00" through "100." to "100". A tiny negative such as -0.001 ends as "-0",
    // which is shown as "0".
    std::string text = fmt::format("{:.2f}", number);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.'))
        text.pop_back();
    return text == "-0" ? "0" : text;
}

void Parse(const std::string& text, std::string& part) {
    part = text;
}
void Parse(const std::string& text, int32_t& part) {
    part = Text::ParseInt(text).value_or(0);
}

void Parse(const std::string& text, float& part) {
    // A comma counts as a decimal point, so "1,5" gives 1.5.
    const float number = Text::ParseFloat(Text::ReplaceAll(text, ",", ".")).value_or(0);
    // The limit is 2147483. NaN fails the comparison too, and becomes 0.
    part = std::abs(number) <= LARGEST_STORED ? number : 0;
}

} // namespace

BoolPropertie::BoolPropertie(Ui::Toggle& toggle) : _toggle(toggle) {
    toggle.OnChanged.Subscribe(*this, [this](bool on) { _info.setter(on); });
}

EnumPropertie::EnumPropertie(Ui::Dropdown& dropdown) : _dropdown(dropdown) {
    dropdown.OnChanged.Subscribe(*this, [this](int index) { _info.setter(index); });
}

void EnumPropertie::Initialize(PropertieInfo info) {
    // The options must be read before the base class takes `info` by move.
    _dropdown->SetOptions(info.data);
    Propertie::Initialize(std::move(info));
}

// The other parts come from the element and not from their fields, which show them rounded.
template <class T>
FieldsPropertie<T>::FieldsPropertie(std::vector<Ref<Ui::TextField>> fields)
    : _inputFields(std::move(fields)) {
    for (size_t index = 0; index < _inputFields.size(); ++index) {
        _inputFields[index]->OnChanged.Subscribe(*this, [this, index](const std::string& text) {
            // Only the first keystroke in a field reads the element. With (1.234, 5, 6), typing 7
            // into the second field writes (1.234, 7, 6), although the first shows 1.23.
            if (!_typed || _typed->first != index)
                _typed.emplace(index, std::get<T>(_info.getter()));
            Parse(text, PartOf(_typed->second, index));
            _info.setter(_typed->second);
        });
    }
}

template <class T>
void FieldsPropertie<T>::Set(const PropertieValue& value) {
    if (_typed && !_inputFields[_typed->first]->HasFocus())
        _typed.reset();
    T shown = std::get<T>(value);
    for (size_t index = 0; index < _inputFields.size(); ++index) {
        Ui::TextField& field = *_inputFields[index];
        // Rewriting a focused field would turn a half-typed "1." into "1".
        if (const std::string text = Show(PartOf(shown, index));
            !field.HasFocus() && text != field.GetText())
            field.SetTextSilently(text);
    }
}

// The members are defined in this source file, so each T in use needs its instantiation here.
template class FieldsPropertie<float>;
template class FieldsPropertie<Vec2>;
template class FieldsPropertie<Vec3>;
template class FieldsPropertie<int32_t>;
template class FieldsPropertie<std::string>;

} // namespace MapConstructor
