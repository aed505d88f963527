// Stretches the picture over the screen, with whichever screen effects are defined.
#include "screen.glsl"

flat VARYING vec4 vVignette;  // colour and intensity
flat VARYING vec3 vStrengths; // aberration, bloom, motion blur
flat VARYING vec3 vGrading;   // factors of brightness, contrast and saturation
// Where this point was a frame ago, in clip space, at depth 0 and for each unit of depth.
VARYING vec4 vLast;
flat VARYING vec4 vLastPerDepth;

#ifdef VERTEX
uniform vec4 uVignette;
uniform vec3 uStrengths;
uniform vec3 uGrading;
uniform mat4 uClipToLastClip;

void main() {
    CoverScreen();
    vVignette = uVignette;
    vStrengths = uStrengths;
    vGrading = uGrading;
    vLast = uClipToLastClip * vec4(gl_Position.xy, -1.0, 1.0);
    vLastPerDepth = uClipToLastClip[2] * 2.0;
}
#else
#include "marks.glsl"

uniform sampler2D uPicture;
uniform sampler2D uDepth;
uniform sampler2D uGlow;

// Averages along the path that the camera's motion gave this point.
vec3 Smeared(vec4 pixel) {
    vec4 last = vLast + vLastPerDepth * texture(uDepth, vUv).r;
    vec2 motion = (last.xy / max(last.w, 1e-6) * 0.5 + 0.5 - vUv) * vStrengths.z;
    motion = IsSharp(pixel.a) ? vec2(0.0) : clamp(motion, -0.015, 0.015);
    vec4 sum = vec4(pixel.rgb, 1.0);
    for (float along = -1.0; along < 1.5; along += 0.6667) {
        vec4 other = texture(uPicture, vUv + motion * along);
        sum += IsSharp(other.a) ? vec4(0.0) : vec4(other.rgb, 1.0);
    }
    return sum.rgb / sum.a;
}

void main() {
    vec4 pixel = texture(uPicture, vUv);
    vec3 color = pixel.rgb;
    vec2 fromCenter = vUv - 0.5;
    float edge = 2.0 * dot(fromCenter, fromCenter);
#ifdef MOTION_BLUR
    color = Smeared(pixel);
#endif
#ifdef ABERRATION
    vec2 fringe = fromCenter * edge * vStrengths.x * 0.03;
    color.rb += vec2(texture(uPicture, vUv - fringe).r, texture(uPicture, vUv + fringe).b) - pixel.rb;
#endif
#ifdef BLOOM
    color += min(texture(uGlow, vUv).rgb * vStrengths.y * 2.5, 1.0) * (1.0 - color);
#endif
#ifdef GRADING
    color = (color * vGrading.x - 0.5) * vGrading.y + 0.5;
    color = mix(vec3(dot(color, vec3(0.2126, 0.7152, 0.0722))), color, vGrading.z);
#endif
#ifdef VIGNETTE
    color = mix(color, vVignette.rgb, smoothstep(0.15, 1.15, edge) * vVignette.a);
#endif
    oColor = vec4(color, 1.0);
}
#endif
