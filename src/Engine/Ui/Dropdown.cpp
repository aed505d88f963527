/*
 * Keeps a chosen index within a list of texts and shows the list in an overlay while it is open. A
 * press builds the overlay, with a full-size button behind the options that closes it, and a row's
 * call to Choose closes it and sets the value. The value passes through SetValueSilently, which
 * clamps it and updates the caption.
 */
#include "Engine/Ui/Dropdown.h"

#include "Engine/Ui/Canvas.h"

namespace Ui {
namespace {

constexpr int LIST_ORDER = 500;
constexpr float GAP = 8;

// Closes the list on a press anywhere else, or on Escape.
class Dismissal final : public Button {
public:
    Dismissal() { shortcut = Key::Escape; }

    void Affect(Appearance&) const override {}
};

} // namespace

void Dropdown::SetOptions(std::vector<std::string> options) {
    // Rows of an open list would still stand for the old options.
    Close();
    _options = std::move(options);
    // Clamps the old index without an event: index 4 among three new options becomes 2, and
    // OnChanged stays silent.
    SetValueSilently(_value);
}

void Dropdown::SetValue(int index) {
    const int before = _value;
    SetValueSilently(index);
    // Compared after clamping, so asking for index 9 when the last option is already chosen raises
    // nothing.
    if (_value != before)
        OnChanged.Raise(_value);
}

void Dropdown::SetValueSilently(int index) {
    // The outer max comes last, so that an empty list, whose last index is -1, gives 0.
    _value = std::max(0, std::min(index, int(_options.size()) - 1));
    _setup.caption->SetText(_options.empty() ? "" : _options[_value]);
}

void Dropdown::Choose(int index) {
    Close();
    SetValue(index);
}

void Dropdown::OnPressed() {
    // Without this, a second press would lose hold of the overlay that is already open.
    Close();
    const auto fill = [this](Object& overlay) {
        MakeCanvas(overlay, LIST_ORDER);
        // It reaches far enough out that its middle, where a shortcut looks, is in a corner.
        Rect& outside = AddRect(overlay, "Outside");
        // The middle lies at (-0.999 + 1) / 2, or 0.0005 of the overlay's size from its bottom
        // left.
        outside.SetAnchors({-0.999f, -0.999f}, {1, 1});
        outside.GetObject().Add<Dismissal>().OnClick.Subscribe(*this, &Dropdown::Close);

        Rect& list = AddRect(overlay, "Options");
        _setup.buildList(*this, list.GetObject());
        PlaceList(list);
    };
    _overlay = Object::Create("Open dropdown", fill, &GetObject());
}

// Below the dropdown or above it, wherever there is more room.
void Dropdown::PlaceList(Rect& list) const {
    const Box pixels = GetRect().ScreenBox();
    const Box box{pixels.min / Canvas::PixelsPerUnit(), pixels.max / Canvas::PixelsPerUnit()};
    // Screen height 720 and a dropdown from 500 to 540 leave 180 above and 500 below. The list
    // then opens down from 492 and may be 476 high, which keeps two gaps to the screen's edge.
    const float above = list.GetObject().Parent()->Require<Rect>().Size().y - box.max.y;
    const bool opensUp = above > box.min.y;
    list.SetAnchor(Anchor::BOTTOM_LEFT, {box.min.x, opensUp ? box.max.y + GAP : box.min.y - GAP});
    list.SetPivot(opensUp ? Anchor::BOTTOM_LEFT : Anchor::TOP_LEFT);
    list.SetWidth(box.Size().x);
    list.SetMaxSize({UNBOUNDED, std::max(above, box.min.y) - 3 * GAP});
}

void Dropdown::OnDisabled() {
    Button::OnDisabled();
    Close();
}

void Dropdown::Close() {
    // The reference is cleared before the overlay goes, so a nested call finds nothing left to
    // close.
    if (_overlay)
        std::exchange(_overlay, nullptr)->Destroy();
}

} // namespace Ui
