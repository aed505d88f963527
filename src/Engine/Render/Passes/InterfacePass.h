// Draws every canvas over whatever is on the screen.
#pragma once

#include "Engine/Render/Gl/Blur.h"
#include "Engine/Ui/DrawList.h"

class InterfacePass {
public:
    // Calls GL, so a context must be current by then.
    InterfacePass();

    void DrawToScreen();

private:
    void Upload(const Ui::DrawList& list, bool blurred);
    void BindAtlas();
    void Use(const Ui::DrawList::Batch& batch, bool blurred) const;

    Gl::Program _shapes{"interface.glsl"};
    Gl::Program _glyphs{"interface.glsl", {"GLYPHS"}};
    Gl::Program _pictures{"interface.glsl", {"PICTURE"}};
    Gl::Program _backdrops{"interface.glsl", {"BACKDROP"}};
    Gl::Handle _layout{Gl::Kind::VertexArray};
    Gl::Handle _buffer{Gl::Kind::Buffer};
    // Empty until the first BindAtlas makes the texture; later calls send only changed rows.
    Gl::Handle _atlas;
    Gl::PanelBackdrop _backdrop;
    // Refilled by each Upload; kept as a member so that its memory is reused.
    std::vector<Ui::Vertex> _vertices;
};
