// Layouts place the children of a rectangle that are not anchored, and tell it how large they are.
#pragma once

#include "Engine/Ui/Element.h"

#include <span>

namespace Ui {

class Layout : public Element {
public:
    using Items = std::span<Rect* const>;

    void SetPadding(Edges padding) {
        _padding = padding;
        InvalidateLayout();
    }
    void SetSpacing(float spacing) {
        _spacing = spacing;
        InvalidateLayout();
    }

    // Both include the padding.
    virtual float MeasureItems(int axis, Items items) = 0;
    virtual void PlaceItems(int axis, Items items, float length) = 0;

protected:
    Edges _padding;
    float _spacing = 0;
};

// Start is the left or the top. Stretch leaves children of a fixed size centred.
enum class Align { Start, Center, End, Stretch };

// A row (X) from the left, or a column (Y) from the top. In a row that is too narrow, the children
// that fit their content give way.
class Stack final : public Layout {
public:
    explicit Stack(int axis) : _axis(axis), _across(axis == X ? Align::Center : Align::Stretch) {}

    // Where the children gather when they leave room along the stack.
    void SetAlong(Align align);
    void SetAcross(Align align);

    float MeasureItems(int axis, Items items) override;
    void PlaceItems(int axis, Items items, float length) override;

private:
    float Gaps(Items items) const;
    std::vector<float> ShareOut(Items items, float room) const;

    int _axis;
    Align _along = Align::Start;
    Align _across;
};

// Equal cells, filled from the top left.
class Grid final : public Layout {
public:
    struct Setup {
        Vec2 cell{96, 96}; // with `columns`, a width of FIT shares out the grid's own
        int columns = 0;   // 0 for as many as there is room for
        int rows = 0;      // when set, the grid fills column by column and grows to the right
    };

    explicit Grid(const Setup& setup) : _setup(setup) {}

    float MeasureItems(int axis, Items items) override;
    void PlaceItems(int axis, Items items, float length) override;

private:
    int CountColumns(size_t itemCount, float width) const;

    Setup _setup;
    int _columns = 1;
};

} // namespace Ui
