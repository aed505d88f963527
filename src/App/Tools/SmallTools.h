// Small components that each do one thing to the object they are on.
#pragma once

#include "Engine/Ui/Dropdown.h"
#include "Engine/Ui/Label.h"

struct CopyToClipboard {
    static void CopyText(const std::string& text);
    static void CopyFromText(const Ui::Label& label) { CopyText(label.GetText()); }
};

struct OpenURL {
    // Web addresses only: the desktop would open anything else too, or run it.
    static void Open(const std::string& url);
};

// Sets 60 frames a second, until the settings are next applied.
class FpsLocker : public Component {
    void OnFirstFrame() override;
};

// Fills a dropdown with texts in the player's language.
class LocalizeDropdown : public Component {
public:
    LocalizeDropdown(Ui::Dropdown& dropdown, std::vector<std::string> optionKeys)
        : _dropdown(dropdown), _options(std::move(optionKeys)) {}

private:
    void OnCreate() override;

    Ref<Ui::Dropdown> _dropdown;
    std::vector<std::string> _options;
};

class LookAtCamera : public Component {
    void OnFrame() override;

    Ref<Object> _camera;
};

class RotateTransform : public Component {
public:
    enum class Space { Self, World };

    // In degrees per second.
    explicit RotateTransform(Vec3 rotation, bool ignoreTimeScale = false, Space space = Space::Self)
        : _rotation(rotation), _ignoreTimeScale(ignoreTimeScale), _space(space) {}

private:
    void OnFrame() override;

    Vec3 _rotation;
    bool _ignoreTimeScale;
    Space _space;
};
