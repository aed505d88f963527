// What the theme's builders hand back: a piece of a screen, for use while the screen is being
// built. It stands in for its Object (as a parent) and for its component (as a reference or a Ref),
// and its adjustments can be chained.
#pragma once

#include "Engine/Ui/Button.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/Layout.h"

namespace Theme {

template <class T = Ui::Rect>
class Widget {
public:
    // A widget with parts around its component, such as a slider's row, is placed by its `root`.
    Widget(T& component) : Widget(component, component.GetObject()) {}
    Widget(T& component, Object& root) : _component(&component), _root(&root) {}

    T* operator->() const { return _component; }
    T& operator*() const { return *_component; }
    Object& GetObject() const { return *_root; }
    Ui::Rect& GetRect() const { return Part<Ui::Rect>(); }
    // The first component of a type on the root or below it: a button's label, for one.
    template <class C>
    C& Part() const {
        C* own = _root->Get<C>();
        return own ? *own : *_root->GetAllInChildren<C>(Inactive::Include).at(0);
    }

    operator Object&() const { return *_root; }
    operator Ref<Object>() const { return *_root; }
    operator T&() const { return *_component; }
    template <class Base>
    requires std::derived_from<T, Base>
    operator Ref<Base>() const { return Ref<Base>(*_component); }

    // The name by which scripts find it.
    Widget Name(std::string name) const { return Do(&Object::SetName, std::move(name)); }
    Widget Hidden() const { return Do(&Object::SetActive, false); }

    // --- Its place. At and Stretch take it out of its parent's row or column.

    Widget At(Vec2 anchor, Vec2 offset = {}) const {
        return Do(&Ui::Rect::SetAnchor, anchor, offset);
    }
    Widget Stretch(Ui::Edges margins = {}) const { return Do(&Ui::Rect::Stretch, margins); }
    Widget Size(float width, float height) const { return Width(width).Height(height); }
    Widget Width(float width) const { return Do(&Ui::Rect::SetWidth, width); }
    Widget Height(float height) const { return Do(&Ui::Rect::SetHeight, height); }
    Widget MinSize(float x, float y) const { return Do(&Ui::Rect::SetMinSize, Vec2(x, y)); }
    Widget MaxSize(float x, float y) const { return Do(&Ui::Rect::SetMaxSize, Vec2(x, y)); }
    // Takes a share of the room that is left in its row or column.
    Widget Flex(float share = 1) const { return Do(&Ui::Rect::SetFlex, share); }

    // --- For rows, columns, panels and grids

    Widget Padding(Ui::Edges padding) const { return Do(&Ui::Layout::SetPadding, padding); }
    Widget Spacing(float spacing) const { return Do(&Ui::Layout::SetSpacing, spacing); }
    Widget Along(Ui::Align align) const { return Do(&Ui::Stack::SetAlong, align); }
    Widget Across(Ui::Align align) const { return Do(&Ui::Stack::SetAcross, align); }

    // --- For texts, and whatever holds one

    Widget FontSize(float size) const { return Do(&Ui::Label::SetFontSize, size); }
    Widget Wrap() const { return Do(&Ui::Label::SetWrap, true); }
    Widget Rich() const { return Do(&Ui::Label::SetRich, true); }
    Widget AlignText(Vec2 anchor) const { return Set(&Ui::Label::alignment, anchor); }
    Widget Centered() const { return AlignText(Ui::Anchor::CENTER); }
    // Keeps a text or an icon readable straight over the world.
    Widget Shadowed() const {
        return Set(&Ui::Lettering::shadow, {Color::Hex(0x0A1020, 0.6f), {0, -1.5f}, 1, 4});
    }
    Widget Tint(Color color) const { return Set(&Ui::Graphic::color, color); }

    // --- For buttons

    // OnClick(menu, &Menu::Play), or OnClick(owner, [] { ... }); it ends with the owner.
    template <class Owner, class Handler>
    Widget OnClick(Owner& owner, Handler handler) const {
        _component->OnClick.Subscribe(owner, std::move(handler));
        return *this;
    }
    Widget OnClick(std::function<void()> handler) const {
        return OnClick(*_component, std::move(handler));
    }
    Widget Shortcut(Key key) const { return Set(&Ui::Button::shortcut, {key}); }
    Widget Disabled() const { return Do(&Ui::Control::SetInteractable, false); }

private:
    template <class C, class... Params, class... Args>
    Widget Do(void (C::*method)(Params...), Args&&... args) const {
        if constexpr (std::same_as<C, Object>)
            (_root->*method)(std::forward<Args>(args)...);
        else
            (Part<C>().*method)(std::forward<Args>(args)...);
        return *this;
    }

    template <class C, class Field>
    Widget Set(Field C::*field, std::type_identity_t<Field> value) const {
        Part<C>().*field = std::move(value);
        return *this;
    }

    T* _component;
    Object* _root;
};

} // namespace Theme
