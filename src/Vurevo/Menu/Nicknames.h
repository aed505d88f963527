// The player's nickname: its rules, the screen that asks for it once, and the field that changes
// it.
#pragma once

#include "Engine/Ui/TextField.h"

class NicknameInput : public Component {
public:
    static constexpr size_t MIN_LENGTH = 3, MAX_LENGTH = 14;

    static bool CheckName(std::string_view name);
    // A tag is a "<", and the nearest ">" after it on the same line.
    static std::string StripHTML(std::string_view text);
    static bool ContainsHTMLTags(std::string_view text) { return StripHTML(text) != text; }
    static std::string GetRandomPlayerName();

    NicknameInput(Ui::TextField& inputField, Ui::Button& goButton)
        : _inputField(inputField), _goButton(goButton) {}

    // After every edit.
    void Input();
    // Keeps the name, and goes on.
    void SetNickname();

    Event<> OnContinue;

private:
    void OnFirstFrame() override;
    void OnFrame() override { _goButton->SetInteractable(CheckName(_inputField->GetText())); }

    Ref<Ui::TextField> _inputField;
    Ref<Ui::Button> _goButton;
    std::string _currentName; // the last valid one
};

class NicknameInputField : public Component {
public:
    explicit NicknameInputField(Ui::TextField& inputField) : _inputField(inputField) {}

    // When an edit ends. A name that breaks the rules gives way to the one before.
    void Input();

private:
    void OnFirstFrame() override;

    void Take(std::string name);

    Ref<Ui::TextField> _inputField;
    std::string _currentName;
};
