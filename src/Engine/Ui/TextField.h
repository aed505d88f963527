// A text that the player types. One field at a time has the focus, and with it the keyboard.
#pragma once

#include "Engine/Ui/Button.h"
#include "Engine/Ui/Label.h"

namespace Ui {

class TextField final : public Control {
public:
    enum class Content { Line, Lines, Integer, Decimal };

    struct Setup {
        Ref<Label> label; // stretched over a parent that has a Mask
        Ref<Object> placeholder;
        Ref<Object> focusMark;
        Color caretColor;
        Content content = Content::Line;
        size_t limit = 0; // in UTF-16 units; 0 for none
    };

    explicit TextField(Setup setup);

    Event<const std::string&> OnChanged;
    // Enter, in a field of one line; after OnEnded, so a handler may take the focus again.
    Event<const std::string&> OnSubmitted;
    // The focus left, in whatever way.
    Event<const std::string&> OnEnded;

    const std::string& GetText() const { return _setup.label->GetText(); }
    Label& TextLabel() const { return *_setup.label; }
    // Cut to the limit.
    void SetText(std::string_view text);
    void SetTextSilently(std::string_view text);
    void SetLimit(size_t limit) { _setup.limit = limit; }

    static TextField* Focused();
    bool HasFocus() const { return Focused() == this; }
    void Focus();
    void EndEditing();

    // For the field that has the focus.
    void Type(std::string_view text);
    void OnKey(Key key, bool control);

    void PaintOver(DrawList& list, const Appearance& appearance) override;

private:
    void OnPointerClick(const Pointer& pointer) override;
    void OnDisabled() override;

    size_t Limit() const;
    bool Accepts(char32_t character, std::u32string_view before, std::u32string_view after) const;
    void Replace(size_t from, size_t to, std::string_view typed);
    void OnShortcut(Key key);
    void OnEnter();
    void MoveCaret(size_t index);
    void MoveCaretByLines(float lines);
    void Show();

    Setup _setup;
    size_t _length = 0; // in code points, like the caret
    size_t _caret = 0;
    bool _allSelected = false;
    double _caretMovedAt = 0;
};

} // namespace Ui
