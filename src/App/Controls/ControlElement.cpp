/*
 * Lets the player lay out the on-screen controls and keeps each layout in the preferences. A click
 * or drag on a control selects it with the manager, which shows the slider panel and sets the
 * sliders to that control's values. A moved slider goes back through the manager to Adjust, which
 * repaints and saves. A control without a manager only restores its saved layout.
 */
#include "App/Controls/ControlElement.h"

#include "Engine/Ui/Canvas.h"
#include "Platform/Prefs.h"

// The originals are read here, before OnEnabled puts the saved layout on the same objects; read
// later, they would make a reset return to the player's own layout. They come from the member
// because the argument has been moved from by then. The x scale stands for all axes.
ControlElement::ControlElement(Setup setup)
    : _setup(std::move(setup)), _initialScale(_setup.targetTransform->GetObject().LocalScale().x),
      _initialColor(_setup.targetGraphic->color),
      _initialPosition(_setup.targetTransform->Position()) {}

bool ControlElement::IsSelected() const {
    return _setup.manager && _setup.manager->SelectedControl() == this;
}

void ControlElement::Adjust(float scale, float alpha) {
    _scale = scale;
    _alpha = alpha;
    UpdateGraphic();
    SaveAll();
}

void ControlElement::ResetControl() {
    // Moved first, because Adjust saves the position along with the scale and alpha.
    _setup.targetTransform->SetPosition(_initialPosition);
    Adjust(1, _initialColor.a);
}

void ControlElement::SaveAll() const {
    const Vec2 position = _setup.targetTransform->Position();
    Prefs::SetFloat(KeyOf("_x"), position.x);
    Prefs::SetFloat(KeyOf("_y"), position.y);
    Prefs::SetFloat(KeyOf("_Scale"), _scale);
    Prefs::SetFloat(KeyOf("_Alpha"), _alpha);
}

void ControlElement::UpdateGraphic() const {
    _setup.targetGraphic->color = (IsSelected() ? Color{0, 0, 1} : _initialColor).WithAlpha(_alpha);
    _setup.targetTransform->GetObject().SetLocalScale(Vec3(_initialScale * _scale));
    // Relative to the original alpha: where that is 0.5, a chosen 0.25 gives the markings 0.5.
    if (_setup.markings)
        _setup.markings->alpha = InverseLerp(0, _initialColor.a, _alpha);
}

void ControlElement::OnEnabled() {
    _alpha = _initialColor.a;
    // SaveAll writes the four keys together, so this one stands for them all.
    if (!Prefs::Has(KeyOf("_x"))) {
        SaveAll();
        return;
    }
    _setup.targetTransform->SetPosition(
        {Prefs::GetFloat(KeyOf("_x")), Prefs::GetFloat(KeyOf("_y"))});
    _scale = Prefs::GetFloat(KeyOf("_Scale"), 1);
    _alpha = Prefs::GetFloat(KeyOf("_Alpha"), _initialColor.a);
    UpdateGraphic();
}

void ControlElement::OnPointerClick(const Ui::Pointer&) {
    if (!_setup.manager)
        return;
    _setup.manager->SetSelectedControl(this);
    UpdateGraphic();
}

void ControlElement::OnDrag(const Ui::Pointer& pointer) {
    if (!_setup.manager)
        return;
    OnPointerClick(pointer);
    // In canvas units, so that the control stays under the finger on any screen.
    Ui::Rect& rect = *_setup.targetTransform;
    rect.SetPosition(rect.Position() + pointer.delta / Ui::Canvas::PixelsPerUnit());
    SaveAll();
}

std::string ControlElement::KeyOf(std::string_view suffix) const {
    return fmt::format("{}{}{}", CONTROL_PREFIX, _setup.idName, suffix);
}

ControlsEditorManager::ControlsEditorManager(Ref<Object> interface, Ui::Slider& scale,
                                             Ui::Slider& alpha)
    : _interface(std::move(interface)), _scale(scale), _alpha(alpha) {
    scale.OnChanged.Subscribe(*this, &ControlsEditorManager::SetScale);
    alpha.OnChanged.Subscribe(*this, &ControlsEditorManager::SetAlpha);
}

void ControlsEditorManager::SetSelectedControl(ControlElement* control) {
    // Also for the control that is selected already: the panel is hidden when the screen reopens.
    _interface->SetActive(control != nullptr);
    if (_selectedControl == control)
        return;
    // The exchange comes before the repaint, so that IsSelected is already false for the previous
    // control and it gets its own colour back. The new one is repainted by its OnPointerClick.
    if (const Ref<ControlElement> previous = std::exchange(_selectedControl, control))
        previous->UpdateGraphic();
    RefreshSliders();
}

void ControlsEditorManager::SetScale(float scale) {
    if (_selectedControl)
        _selectedControl->Adjust(scale, _selectedControl->Alpha());
}

void ControlsEditorManager::SetAlpha(float alpha) {
    if (_selectedControl)
        _selectedControl->Adjust(_selectedControl->Scale(), alpha);
}

void ControlsEditorManager::ResetControls() {
    for (ControlElement* control : GetObject().GetAllInChildren<ControlElement>(Inactive::Include))
        control->ResetControl();
    // The sliders still stand at the values from before the reset.
    RefreshSliders();
}

void ControlsEditorManager::OnEnabled() {
    _interface->SetActive(false);
}

void ControlsEditorManager::RefreshSliders() {
    if (!_selectedControl)
        return;
    _scale->SetValue(_selectedControl->Scale());
    _alpha->SetValue(_selectedControl->Alpha());
}
