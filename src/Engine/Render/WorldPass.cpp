/*
 * Clears the screen's colour and depth, and returns a photograph as an image of the size asked
 * for.
 */
#include "Engine/Render/WorldPass.h"

#include "Engine/Render/Gl/Target.h"

void WorldPass::DrawToScreen(const Camera*) {
    Gl::Target::BeginScreen();
    glClearColor(0.2f, 0.5f, 0.9f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

Image WorldPass::Photograph(const Camera&, IVec2 size, const PhotoOptions&) {
    return Image(size.x, size.y);
}
