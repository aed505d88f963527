// What blooms, at a fraction of the picture's size: whatever gives off light, and the brightest rest.
#include "screen.glsl"

#ifdef VERTEX
void main() {
    CoverScreen();
}
#else
#include "marks.glsl"

uniform sampler2D uPicture;
uniform vec2 uReach;

vec3 GlowAt(vec2 corner) {
    // Unfiltered: between two marks lies a third.
    ivec2 texel = ivec2((vUv + corner * uReach) * vec2(textureSize(uPicture, 0)));
    vec4 pixel = texelFetch(uPicture, texel, 0);
    float whiteness = min(pixel.r, min(pixel.g, pixel.b));
    return pixel.rgb * max(GlowOf(pixel.a), (whiteness - 0.92) * 1.5);
}

void main() {
    vec3 glow = GlowAt(vec2(-1.0, -1.0)) + GlowAt(vec2(1.0, -1.0)) + GlowAt(vec2(-1.0, 1.0)) +
                GlowAt(vec2(1.0, 1.0));
    oColor = vec4(glow * 0.25, 1.0);
}
#endif
