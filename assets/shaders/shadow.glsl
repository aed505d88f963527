// Depth alone, as the sun sees it.
#ifdef VERTEX
#include "mesh.glsl"

uniform mat4 uWorldToClip;

void main() {
    gl_Position = uWorldToClip * vec4(WorldPosition(), 1.0);
}
#else
void main() {}
#endif
