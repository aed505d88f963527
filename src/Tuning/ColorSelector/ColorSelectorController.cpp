/*
 * Keeps one colour in step between the ring, the square, the preview and three text fields. A drag
 * reaches OnSelectorChanged, typed text reaches Set by way of ColorInput, and both end in Show,
 * which stores the colour and raises OnColorChanged. ColorInput listens to that event while it is
 * enabled and rewrites its fields.
 */
#include "Tuning/ColorSelector/ColorSelectorController.h"

#include <charconv>

namespace ColorSelector {
namespace {

// What is not a number counts as 0.
float ParseChannel(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    // The whole text must be a number: "12a" stops short of the end and gives 0. Empty text gets
    // past this test with `value` still 0. Of the rest, "51" gives 0.2 and "300" is held to 255,
    // which gives 1.
    if (std::from_chars(text.data(), end, value).ptr != end || std::isnan(value))
        return 0;
    return float(std::clamp(value, 0.0, 255.0)) / 255;
}

} // namespace

ColorSelectorController::ColorSelectorController(CircleSelector& circleSelector,
                                                 BoxSelector& boxSelector, Ui::Image& preview)
    : _circleSelector(circleSelector), _boxSelector(boxSelector), _image(preview) {}

void ColorSelectorController::OnCreate() {
    _circleSelector->OnChanged.Subscribe(*this, &ColorSelectorController::OnSelectorChanged);
    _boxSelector->OnChanged.Subscribe(*this, &ColorSelectorController::OnSelectorChanged);
}

void ColorSelectorController::OnSelectorChanged() {
    Show(Color::FromHsv(
        {_circleSelector->Hue(), _boxSelector->Saturation(), _boxSelector->Value()}));
}

// The selectors' own Set does not raise their OnChanged, so Show runs once, with the exact colour
// given and not one rebuilt from hue, saturation and value.
void ColorSelectorController::Set(Color newColor) {
    const Vec3 hsv = newColor.ToHsv();
    _boxSelector->Set(hsv.y, hsv.z);
    _circleSelector->Set(hsv.x);
    Show(newColor);
}

void ColorSelectorController::Show(Color newColor) {
    _image->color = _color = newColor;
    OnColorChanged.Raise(newColor);
}

void ColorInput::OnEnabled() {
    for (const Ref<Ui::TextField>& input : _inputs)
        input->OnEnded.Subscribe(*this, [this](const std::string&) { OnChange(); });
    _controller->OnColorChanged.Subscribe(*this, &ColorInput::Set);
    // The picker may have been set while it was hidden.
    Set(_controller->GetColor());
}

void ColorInput::OnDisabled() {
    for (const Ref<Ui::TextField>& input : _inputs)
        input->OnEnded.Unsubscribe(*this);
    _controller->OnColorChanged.Unsubscribe(*this);
}

void ColorInput::Set(Color color) {
    // Silently, or writing a field could count as an edit and lead back to OnChange.
    for (size_t i = 0; i < _inputs.size(); ++i)
        _inputs[i]->SetTextSilently(std::to_string(Color::ToByte(color.ToVec4()[int(i)])));
}

// The controller's event brings the colour back to Set, so a typed 300 turns into 255 in its
// field.
void ColorInput::OnChange() {
    _controller->Set({ParseChannel(_inputs[0]->GetText()), ParseChannel(_inputs[1]->GetText()),
                      ParseChannel(_inputs[2]->GetText())});
}

} // namespace ColorSelector
