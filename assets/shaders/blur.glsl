// A Gaussian blur along one direction. Sampling between texels makes three taps do for five.
#include "screen.glsl"

#ifdef FRAGMENT
uniform sampler2D uPicture;
uniform vec2 uStep;

void main() {
    vec2 reach = uStep * 1.333;
    oColor = texture(uPicture, vUv) * 0.294 +
             (texture(uPicture, vUv + reach) + texture(uPicture, vUv - reach)) * 0.353;
}
#endif
