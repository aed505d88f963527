// A Gaussian blur along one direction. Sampling between texels makes three taps do for five.
#include "screen.glsl"

flat VARYING vec2 vReach;

#ifdef VERTEX
uniform vec2 uStep;

void main() {
    CoverScreen();
    vReach = uStep * 1.333;
}
#else
uniform sampler2D uPicture;

void main() {
    oColor = texture(uPicture, vUv) * 0.294 +
             (texture(uPicture, vUv + vReach) + texture(uPicture, vUv - vReach)) * 0.353;
}
#endif
