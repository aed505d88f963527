/*
 * Edits the text of a label in place, for the one field that holds the focus. Focus and EndEditing
 * hand the focus and the input's typing mode from field to field. Typed characters, pastes and
 * deletions go through Replace, which filters them by Accepts and the limit, writes the label with
 * SetTextSilently and then sets the caret. MoveCaret drops the selection, restarts the blink and
 * calls Show, which shifts the label to keep the caret in view. The selection is all of the text
 * or nothing.
 */
#include "Engine/Ui/TextField.h"

#include "Core/Text.h"
#include "Engine/Scene/Time.h"
#include "Platform/Clipboard.h"

namespace Ui {
namespace {

constexpr float CARET_WIDTH = 2;
constexpr double BLINK_SECONDS = 1;
// For a field without a limit, so that a huge paste cannot stall the game.
constexpr size_t LONGEST_TEXT = 10'000;

Ref<TextField> focused;

} // namespace

TextField::TextField(Setup setup) : _setup(std::move(setup)) {
    const bool manyLines = _setup.content == Content::Lines;
    _setup.label->SetOverflow(Label::Overflow::Spill);
    _setup.label->SetWrap(manyLines);
    _setup.label->alignment = manyLines ? Anchor::TOP_LEFT : Anchor::LEFT;
    Show();
}

void TextField::SetText(std::string_view text) {
    // A copy, since GetText returns a reference to text that the next call replaces.
    const std::string before = GetText();
    SetTextSilently(text);
    if (const std::string after = GetText(); after != before)
        OnChanged.Raise(after);
}

void TextField::SetTextSilently(std::string_view text) {
    _setup.label->SetText(Text::Truncate(text, Limit()));
    // MoveCaret holds the caret to _length, so the count comes first.
    _length = Text::ToCodePoints(GetText()).size();
    MoveCaret(_length);
}

size_t TextField::Limit() const {
    return _setup.limit > 0 ? _setup.limit : LONGEST_TEXT;
}

TextField* TextField::Focused() {
    return focused.Get();
}

void TextField::Focus() {
    if (HasFocus() || !IsInteractable() || !IsLive())
        return;
    // The old field goes first: its EndEditing turns typing off, and would undo the SetTyping
    // below.
    if (focused)
        focused->EndEditing();
    focused = *this;
    Input::SetTyping(true);
    MoveCaret(_length);
    // A number is usually replaced, not edited.
    _allSelected = _setup.content == Content::Integer || _setup.content == Content::Decimal;
}

void TextField::EndEditing() {
    if (!HasFocus())
        return;
    // Cleared before the event, so a handler that calls EndEditing again does nothing, and one
    // that calls Focus succeeds.
    focused = nullptr;
    Input::SetTyping(false);
    Show();
    OnEnded.Raise(std::string(GetText()));
}

void TextField::OnPointerClick(const Pointer& pointer) {
    if (HasFocus())
        MoveCaret(_setup.label->CaretIndexAt(_setup.label->GetRect().ToLocal(pointer.position)));
    else
        Focus();
}

void TextField::OnDisabled() {
    Control::OnDisabled();
    EndEditing();
}

void TextField::Type(std::string_view text) {
    Replace(_caret, _caret, text);
}

// Judges one character against the text on both sides of it. Numbers take a minus only at the very
// start and nothing before it; decimals take one point as well. Unfinished numbers such as "-"
// pass, so whoever parses the text must expect them.
bool TextField::Accepts(char32_t character, std::u32string_view before,
                        std::u32string_view after) const {
    const bool decimal = _setup.content == Content::Decimal;
    if (_setup.content != Content::Integer && !decimal)
        return character >= U' ' || (character == U'\n' && _setup.content == Content::Lines);
    if (after.starts_with(U'-'))
        return false;
    if (character == U'.')
        return decimal && before.find(U'.') == before.npos && after.find(U'.') == after.npos;
    return character == U'-' ? before.empty() : character >= U'0' && character <= U'9';
}

// Replaces the selection instead, when there is one.
void TextField::Replace(size_t from, size_t to, std::string_view typed) {
    const std::u32string old = Text::ToCodePoints(GetText());
    std::u32string before = _allSelected ? U"" : old.substr(0, from);
    // Delete at the end of the text asks for one place past it, where substr would throw.
    const std::u32string after = _allSelected ? U"" : old.substr(std::min(to, old.size()));
    size_t units = Text::Length(Text::FromCodePoints(before + after));
    for (char32_t character : Text::ToCodePoints(typed)) {
        if (character == U',' && _setup.content == Content::Decimal)
            character = U'.';
        if (!Accepts(character, before, after))
            continue;
        // A code point above 0xFFFF takes two UTF-16 units: with 9 of 10 used it no longer fits,
        // and the rest of the typed text is dropped with it.
        units += character > 0xFFFF ? 2 : 1;
        if (units > Limit())
            break;
        // The next character is judged against this one too: "1.2.3" pasted into an empty decimal
        // field becomes "1.23".
        before += character;
    }

    const std::u32string edited = before + after;
    const std::string text = Text::FromCodePoints(edited);
    SetTextSilently(text);
    MoveCaret(before.size());
    if (edited != old)
        OnChanged.Raise(text);
}

void TextField::OnKey(Key key, bool control) {
    if (control) {
        OnShortcut(key);
        return;
    }
    const size_t previous = _caret > 0 ? _caret - 1 : 0;
    switch (key) {
    case Key::Left: MoveCaret(previous); break;
    case Key::Right: MoveCaret(_caret + 1); break;
    case Key::Up: MoveCaretByLines(1); break;
    case Key::Down: MoveCaretByLines(-1); break;
    case Key::Home: MoveCaret(0); break;
    case Key::End: MoveCaret(_length); break;
    case Key::Backspace: Replace(previous, _caret, ""); break;
    case Key::Delete: Replace(_caret, _caret + 1, ""); break;
    case Key::Escape: EndEditing(); break;
    case Key::Enter: OnEnter(); break;
    default: break;
    }
}

void TextField::OnEnter() {
    if (_setup.content == Content::Lines) {
        Type("\n");
        return;
    }
    const std::string text = GetText();
    EndEditing();
    OnSubmitted.Raise(text);
}

void TextField::OnShortcut(Key key) {
    if (key == Key::A)
        _allSelected = true;
    if (key == Key::V)
        Type(Clipboard::Get());
    if (_allSelected && (key == Key::C || key == Key::X))
        Clipboard::Set(GetText());
    if (_allSelected && key == Key::X)
        Type("");
}

void TextField::MoveCaret(size_t index) {
    _caret = std::min(index, _length);
    _allSelected = false;
    // Starts the blink anew, so the caret shows for the first 0.6 s after a move.
    _caretMovedAt = Time::RealNow();
    Show();
}

void TextField::MoveCaretByLines(float lines) {
    const Box caret = _setup.label->CaretBox(_caret);
    MoveCaret(_setup.label->CaretIndexAt(caret.Center() + Vec2(0, lines * caret.Size().y)));
}

void TextField::Show() {
    if (_setup.placeholder)
        _setup.placeholder->SetActive(GetText().empty());
    if (_setup.focusMark)
        _setup.focusMark->SetActive(HasFocus());

    Rect& rect = _setup.label->GetRect();
    if (!HasFocus()) {
        rect.SetPosition({});
        return;
    }
    // Moves the text no further than it takes to keep the caret in view.
    const Box caret = _setup.label->CaretBox(_caret);
    const Vec2 offset = rect.Position();
    // In a single line, a label 200 wide with the caret at 250 moves to 200 - 2 - 250 = -52, just
    // enough to show the caret at the right edge; from there, a caret at 30 moves it to -30. The 0
    // keeps the start of the text from drifting inward.
    if (_setup.content == Content::Lines)
        rect.SetPosition(
            {0, std::max(std::min(offset.y, rect.Size().y - caret.max.y), -caret.min.y)});
    else
        rect.SetPosition({std::min(std::max(offset.x, -caret.min.x),
                                   std::min(0.0f, rect.Size().x - CARET_WIDTH - caret.max.x)),
                          0});
}

void TextField::PaintOver(DrawList& list, const Appearance& appearance) {
    if (!HasFocus())
        return;
    Label& label = *_setup.label;
    Appearance inLabel = appearance;
    inLabel.toScreen = label.GetRect().ToScreenMatrix();
    // The label shifts with the caret, so the clip comes from its parent, which stays put.
    inLabel.clip = appearance.clip.Within(label.GetObject().Parent()->Require<Rect>().ScreenBox());
    if (_allSelected && _length > 0) {
        const Vec2 size = label.PreferredSize();
        const Vec2 corner = label.CaretBox(0).max - Vec2(0, size.y);
        list.AddBox(inLabel, {corner, corner + size}, _setup.caretColor.WithAlpha(0.35f));
    } else if (std::fmod(Time::RealNow() - _caretMovedAt, BLINK_SECONDS) < BLINK_SECONDS * 0.6) {
        const Box caret = label.CaretBox(_caret);
        list.AddBox(inLabel, {caret.min, caret.max + Vec2(CARET_WIDTH, 0)}, _setup.caretColor);
    }
}

} // namespace Ui
