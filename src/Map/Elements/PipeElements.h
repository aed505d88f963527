// The kinds of element that come in several shapes: pipes, half pipes and their caps. Each shows
// one of a list of piece templates.
#pragma once

#include "Map/Elements/ChoiceElement.h"

namespace MapConstructor::Elements {

// The degrees that a pipe can bend by. A short half pipe stops at a right angle.
inline constexpr std::array PIPE_BENDS{0, 15, 30, 45, 60, 90, 135, 180};
inline constexpr size_t SHORT_PIPE_BENDS = 6;

// Asset keys, in the order of the options that choose among them.
using PieceKeys = std::shared_ptr<const std::vector<std::string>>;

class PieceElement : public ChoiceElement {
protected:
    // The colour follows `choices`.
    PieceElement(std::vector<Choice> choices, MaterialsSetPtr materials);

    // Straight, a left-hand pipe looks like a right-hand one.
    std::string_view IconData() const override { return R"({"rotation":3,"type":3})"; }

    static Choice BendChoice(size_t count);
    virtual const std::string& ChosenPiece() const = 0;

private:
    void Apply() final;

    MaterialsSetPtr _materials;
    size_t _colorChoice;
    Ref<Object> _spawnedObject;
};

class CapElement : public PieceElement {
public:
    // Each list blocks none to all four of the quarters around a hole, and then the hole too.
    CapElement(MaterialsSetPtr materials, PieceKeys big, PieceKeys small);

private:
    enum { SIZE, TYPE };

    const std::string& ChosenPiece() const override;

    PieceKeys _big, _small;
};

class PipeElement : public PieceElement {
public:
    PipeElement(MaterialsSetPtr materials, PieceKeys side);

private:
    const std::string& ChosenPiece() const override;

    PieceKeys _side;
};

class PipeHalfElement : public PieceElement {
public:
    // The lists are equally long: shorter than PIPE_BENDS for a short half pipe.
    PipeHalfElement(MaterialsSetPtr materials, PieceKeys side, PieceKeys up, PieceKeys down);

private:
    enum { DIRECTION, ROTATION };

    const std::string& ChosenPiece() const override;

    PieceKeys _side, _up, _down;
};

} // namespace MapConstructor::Elements
