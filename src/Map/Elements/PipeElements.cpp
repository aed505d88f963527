/*
 * Shows a pipe, half pipe or cap as one spawned child. Each kind declares its choices and maps
 * their values to a template key in ChosenPiece, while PieceElement adds the colour, and on Apply
 * replaces the child and paints it.
 */
#include "Map/Elements/PipeElements.h"

#include "Core/Nearest.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Assets/Strings.h"
#include "Engine/Render/MeshRenderer.h"

namespace MapConstructor::Elements {
namespace {

constexpr std::array SIZES{"element.big", "element.small"};
constexpr std::array DIRECTIONS{"element.side", "element.up", "element.down"};

std::vector<std::string> CapTypes() {
    return {"0/4", "1/4", "2/4", "3/4", "4/4", Strings::Get("element.closed")};
}

template <class T>
std::vector<T> Followed(std::vector<T> list, T last) {
    list.push_back(std::move(last));
    return list;
}

} // namespace

// Followed and ColorChoice receive copies, so both parameters are still intact for the members.
// The size of the original list is the colour's index: 1 for a pipe, 2 for a cap.
PieceElement::PieceElement(std::vector<Choice> choices, MaterialsSetPtr materials)
    : ChoiceElement(Followed(choices, ColorChoice(materials))), _materials(std::move(materials)),
      _colorChoice(choices.size()) {}

ChoiceElement::Choice PieceElement::BendChoice(size_t count) {
    // The count must not exceed the length of PIPE_BENDS, as first() requires. With 6, the options
    // run from 0 to 90.
    return {"rotation", "element.bend", [count] {
                std::vector<std::string> options;
                for (const int degrees : std::span(PIPE_BENDS).first(count))
                    options.push_back(std::to_string(degrees));
                return options;
            }};
}

void PieceElement::Apply() {
    if (_spawnedObject) {
        // Hidden at once, because destruction waits for the end of the frame and both pieces would
        // show until then.
        _spawnedObject->SetActive(false);
        _spawnedObject->Destroy();
    }
    _spawnedObject = Assets::Instantiate(ChosenPiece(), &GetObject());
    // Runs after the spawn, so that the new piece is painted too.
    for (auto* renderer : GetObject().GetAllInChildren<MeshRenderer>(Inactive::Include))
        renderer->material = _materials->GetMaterial(Value(_colorChoice));
}

CapElement::CapElement(MaterialsSetPtr materials, PieceKeys big, PieceKeys small)
    : PieceElement({ListChoice("size", "element.size", SIZES), {"type", "element.type", CapTypes}},
                   std::move(materials)),
      _big(big), _small(small) {}

const std::string& CapElement::ChosenPiece() const {
    // Any size above 0 counts as small, and the rest as big.
    return Nearest(Value(SIZE) > 0 ? *_small : *_big, Value(TYPE));
}

PipeElement::PipeElement(MaterialsSetPtr materials, PieceKeys side)
    : PieceElement({BendChoice(side->size())}, std::move(materials)), _side(side) {}

const std::string& PipeElement::ChosenPiece() const {
    return Nearest(*_side, Value(0));
}

PipeHalfElement::PipeHalfElement(MaterialsSetPtr materials, PieceKeys side, PieceKeys up,
                                 PieceKeys down)
    : PieceElement(
          {ListChoice("direction", "element.direction", DIRECTIONS), BendChoice(side->size())},
          std::move(materials)),
      _side(side), _up(up), _down(down) {}

const std::string& PipeHalfElement::ChosenPiece() const {
    // The shared pointer is copied because the array is a temporary that ends with this statement.
    // Direction 2 with rotation 3 picks entry 3 of the down list, the 45 degree bend.
    const PieceKeys pieces = Nearest(std::array{_side, _up, _down}, Value(DIRECTION));
    return Nearest(*pieces, Value(ROTATION));
}

} // namespace MapConstructor::Elements
