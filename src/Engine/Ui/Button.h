// The widgets that are pressed: what they have in common, the button and the toggle.
#pragma once

#include "Core/Event.h"
#include "Engine/Ui/Element.h"
#include "Engine/Ui/Pointer.h"
#include "Platform/Input.h"

namespace Ui {

// Lightens the image beside it under the mouse, darkens it while pressed, and fades when disabled.
class Control : public Element, public PointerHandler {
public:
    // Whenever the player works any button, toggle or dropdown: for the click sound.
    static inline Event<> OnAnyClick;

    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool IsPressed() const { return _presses > 0; }

    void Affect(Appearance& appearance) const override;

protected:
    void OnPointerDown(const Pointer&) override;
    void OnPointerUp(const Pointer&) override;
    void OnPointerEnter(const Pointer&) override;
    void OnPointerExit(const Pointer&) override;
    void OnDisabled() override;

    // Eased: 1 under the mouse, -1 while pressed.
    float Emphasis() const;

private:
    void Become(int hovers, int presses);

    bool _interactable = true;
    int _hovers = 0;
    int _presses = 0;
    float _emphasisFrom = 0;
    double _changedAt = 0;
};

class Button : public Control {
public:
    Event<> OnClick;
    // Presses the button while it can be seen and is not covered. Of several, the front one wins.
    std::optional<Key> shortcut;
    bool shortcutNeedsCtrl = false;

    // As a click does, unless disabled.
    void Press();

    void Affect(Appearance& appearance) const override;

protected:
    virtual void OnPressed() {}

private:
    void OnPointerClick(const Pointer&) override { Press(); }
};

// A key that a screen answers with no button to show for it, such as Escape where there is no way
// back. It beside a Rect works as a button's shortcut does: while that is shown and nothing covers
// its middle, and of it and the buttons that have the same key, the front one wins.
class KeyShortcut final : public Component {
public:
    explicit KeyShortcut(Key key) : key(key) {}

    Key key;
    Event<> OnPressed;
};

// Of the toggles that name it, at most one is on, and a click does not switch that one off.
class ToggleGroup final : public Component {
private:
    friend class Toggle;

    Ref<class Toggle> _chosen;
};

class Toggle final : public Button {
public:
    struct Setup {
        Ref<Object> onMark;  // active while on
        Ref<Object> offMark; // active while off
        Ref<ToggleGroup> group;
    };

    explicit Toggle(Setup setup) : _setup(std::move(setup)) { ShowMarks(); }

    Event<bool> OnChanged;

    bool IsOn() const { return _on; }
    void SetOn(bool on) { Switch(on, true); }
    void SetOnSilently(bool on) { Switch(on, false); }

private:
    void OnPressed() override;
    void Switch(bool on, bool notify);
    void ShowMarks() const;

    Setup _setup;
    bool _on = false;
};

} // namespace Ui
