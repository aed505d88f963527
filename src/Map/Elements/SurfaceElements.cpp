/*
 * Turns the values of an element's choices into materials on its renderers, through a Paintwork
 * for colour and a SnowCover for snow.
 */
#include "Map/Elements/SurfaceElements.h"

#include "Engine/Render/MeshRenderer.h"

namespace MapConstructor::Elements {

void Paintwork::SetColor(int32_t index) const {
    for (const RendererIndex& part : renderers)
        part.renderer->material = materials->GetMaterial(index, part.finish);
}

ColoredElement::ColoredElement(Paintwork paintwork)
    : ChoiceElement({ColorChoice(paintwork.materials, paintwork.color)}, Missing::Unchanged),
      _paintwork(std::move(paintwork)) {}

SnowElement::SnowElement() : ChoiceElement(std::vector<Choice>{{"s", "element.snow"}}) {}

// The choices must stand in the order of the enum SNOW, COLOR.
SnowColoredElement::SnowColoredElement(Paintwork paintwork)
    : ChoiceElement({{"s", "element.snow"}, ColorChoice(paintwork.materials, paintwork.color)},
                    Missing::Unchanged),
      _paintwork(std::move(paintwork)) {}

void SnowColoredElement::Apply() {
    // Colour first: SetColor assigns materials afresh, and would take the snow off again.
    _paintwork.SetColor(Value(COLOR));
    _snow.Change(GetObject(), Value(SNOW));
}

} // namespace MapConstructor::Elements
