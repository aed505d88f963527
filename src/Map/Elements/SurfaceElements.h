// The kinds of element whose settings change their surface: its colour, snow on it, or both.
#pragma once

#include "Map/Elements/ChoiceElement.h"
#include "Map/Elements/MaterialsSet.h"
#include "Map/Elements/SnowMaterialsFactory.h"

class MeshRenderer;

namespace MapConstructor::Elements {

struct RendererIndex {
    Ref<MeshRenderer> renderer;
    Finish finish = Finish::Plain;
};

// The parts of an element that take the chosen colour.
struct Paintwork {
    MaterialsSetPtr materials;
    std::vector<RendererIndex> renderers;
    int32_t color = 0; // of a new element

    void SetColor(int32_t index) const;
};

class ColoredElement : public ChoiceElement {
public:
    explicit ColoredElement(Paintwork paintwork);

private:
    void Apply() override { _paintwork.SetColor(Value(0)); }

    Paintwork _paintwork;
};

class SnowElement : public ChoiceElement {
public:
    SnowElement();

private:
    void Apply() override { _snow.Change(GetObject(), Value(0)); }

    SnowCover _snow;
};

class SnowColoredElement : public ChoiceElement {
public:
    explicit SnowColoredElement(Paintwork paintwork);

private:
    enum { SNOW, COLOR };

    void Apply() override;

    Paintwork _paintwork;
    SnowCover _snow;
};

} // namespace MapConstructor::Elements
