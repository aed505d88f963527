/*
 * Measures and places the children of a rectangle in rows, columns and grids. A rectangle asks for
 * its content's length through MeasureItems and later passes its final length to PlaceItems, which
 * gives each child a start and a size. The X axis has to be finished before Y, because a grid
 * settles its column count while placing on X and needs it for its height.
 */
#include "Engine/Ui/Layout.h"

#include <numeric>

namespace Ui {
namespace {

float ShareBefore(Align align) {
    return align == Align::Start ? 0 : align == Align::End ? 1 : 0.5f;
}

// Layouts count from the left and from the top, but y points up.
void PlaceFromStart(Rect& item, int axis, float offset, float length, float parentLength) {
    // On Y, an offset of 10 and a length of 20 in a parent of 100 give a start of 70, the item's
    // lower edge.
    item.Place(axis, axis == X ? offset : parentLength - offset - length, length);
}

float StartOf(const Edges& padding, int axis) {
    return axis == X ? padding.left : padding.top;
}

int CeilDivide(size_t count, int by) {
    return (int(count) + by - 1) / by;
}

} // namespace

void Stack::SetAlong(Align align) {
    _along = align;
    InvalidateLayout();
}

void Stack::SetAcross(Align align) {
    _across = align;
    InvalidateLayout();
}

float Stack::Gaps(Items items) const {
    // The empty case needs its own answer, because size() - 1 is unsigned and would wrap to a huge
    // number.
    return items.empty() ? 0 : _spacing * float(items.size() - 1);
}

float Stack::MeasureItems(int axis, Items items) {
    float length = axis == _axis ? Gaps(items) : 0;
    for (const Rect* item : items)
        length = axis == _axis ? length + item->Preferred(axis)
                               : std::max(length, item->Preferred(axis));
    return length + _padding.Sum()[axis];
}

std::vector<float> Stack::ShareOut(Items items, float room) const {
    const auto slack = [this](const Rect* item) {
        const bool yields = _axis == X && item->Flex() == 0 && item->FitsContent(X);
        return yields ? item->Preferred(X) - item->MinSize(X) : 0;
    };
    float totalFlex = 0;
    float totalSlack = 0;
    for (const Rect* item : items) {
        totalFlex += item->Flex();
        totalSlack += slack(item);
        room -= item->Flex() > 0 ? item->MinSize(_axis) : item->Preferred(_axis);
    }

    const float squeeze = totalSlack > 0 ? Clamp01(-room / totalSlack) : 0;
    std::vector<float> lengths;
    for (const Rect* item : items)
        lengths.push_back(item->Flex() > 0 ? item->Limit(_axis, item->MinSize(_axis) +
                                                                    room * item->Flex() / totalFlex)
                                           : item->Preferred(_axis) - slack(item) * squeeze);
    return lengths;
}

void Stack::PlaceItems(int axis, Items items, float length) {
    const float room = length - _padding.Sum()[axis];
    float offset = StartOf(_padding, axis);
    if (axis != _axis) {
        for (Rect* item : items) {
            float size = item->Preferred(axis);
            if (item->FitsContent(axis))
                size = item->Limit(axis, _across == Align::Stretch ? room : std::min(size, room));
            PlaceFromStart(*item, axis, offset + (room - size) * ShareBefore(_across), size,
                           length);
        }
        return;
    }

    const std::vector<float> sizes = ShareOut(items, room - Gaps(items));
    // Flexible children that took all the room leave nothing to shift here.
    offset +=
        (room - std::accumulate(sizes.begin(), sizes.end(), Gaps(items))) * ShareBefore(_along);
    for (size_t i = 0; i < items.size(); ++i) {
        PlaceFromStart(*items[i], axis, offset, sizes[i], length);
        offset += sizes[i] + _spacing;
    }
}

int Grid::CountColumns(size_t itemCount, float width) const {
    if (_setup.rows > 0)
        return std::max(1, CeilDivide(itemCount, _setup.rows));
    if (_setup.columns > 0)
        return _setup.columns;
    // There is one gap fewer than cells, hence the added spacing: a width of 300 with cells of 96
    // and gaps of 6 gives 306 / 102 = 3. The small term keeps rounding from losing a column that
    // just fits, and PlaceItems divides by the result, so it must not be 0.
    return std::max(1, int((width + _spacing) / (_setup.cell.x + _spacing) + 0.001f));
}

float Grid::MeasureItems(int axis, Items items) {
    float cell = _setup.cell[axis];
    if (cell == FIT)
        for (const Rect* item : items)
            cell = std::max(cell, item->Preferred(axis));
    const int rows = _setup.rows > 0 ? _setup.rows : CeilDivide(items.size(), _columns);
    const int count = axis == X ? CountColumns(items.size(), 0) : rows;
    return std::max(0.0f, float(count) * (cell + _spacing) - _spacing) + _padding.Sum()[axis];
}

void Grid::PlaceItems(int axis, Items items, float length) {
    float cell = _setup.cell[axis];
    float offset = StartOf(_padding, axis);
    if (axis == X) {
        const float room = length - _padding.Sum().x;
        _columns = CountColumns(items.size(), room);
        if (cell == FIT)
            cell = (room + _spacing) / float(_columns) - _spacing;
        if (_setup.rows == 0)
            offset += (room + _spacing - float(_columns) * (cell + _spacing)) / 2;
    }
    for (int i = 0; i < int(items.size()); ++i) {
        // With 3 rows, item 5 lands in column 1, row 2; with 3 columns, in column 2, row 1.
        const IVec2 slot = _setup.rows > 0 ? IVec2(i / _setup.rows, i % _setup.rows)
                                           : IVec2(i % _columns, i / _columns);
        PlaceFromStart(*items[i], axis, offset + float(slot[axis]) * (cell + _spacing), cell,
                       length);
    }
}

} // namespace Ui
