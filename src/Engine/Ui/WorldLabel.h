// Text that stands in the world: a name over a car, a sign. It is centred on its object, and reads
// for a viewer who looks along the object's +z.
#pragma once

#include "Engine/Render/MeshRenderer.h"
#include "Engine/Ui/Typesetter.h"

namespace Ui {

class WorldLabel final : public Component {
public:
    struct Style {
        float size = 0.4f; // metres to the em
        Font font = Font::Body;
        Color color;
        Color outline = Colors::BLACK.WithAlpha(0.8f);
        bool rich = false;
        float cullDistance = INFINITY;
    };

    WorldLabel(std::string text, const Style& style) : _text(std::move(text)), _style(style) {}

    const std::string& GetText() const { return _text; }
    std::string PlainText() const { return _style.rich ? Markup::Strip(_text) : _text; }
    void SetText(std::string text);
    void SetRich(bool rich);

private:
    void OnCreate() override;
    void Rebuild();

    std::string _text;
    Style _style;
    Ref<MeshRenderer> _renderer;
};

} // namespace Ui
