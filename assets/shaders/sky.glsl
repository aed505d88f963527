// Fills whatever no surface covers.
#include "view.glsl"

VARYING vec3 vRay;
flat VARYING vec4 vCloudShift;
flat VARYING float vAlpha;

#ifdef VERTEX
uniform mat4 uClipToRay;
uniform float uAlpha;

void main() {
    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 4.0 - 1.0;
    gl_Position = vec4(corner, 1.0, 1.0);
    vRay = (uClipToRay * gl_Position).xyz;
    vCloudShift = uCloudShift;
    vAlpha = uAlpha;
}
#else
out vec4 oColor;

float Stars(vec3 ray) {
    vec3 place = ray * 110.0;
    float luck = Hash(floor(place));
    vec3 offset = fract(place) - 0.5;
    return Saturate(1.0 - dot(offset, offset) * 14.0) * Saturate(luck * 22.0 - 21.0) *
           Saturate(ray.y * 4.0);
}

void main() {
    vec3 ray = normalize(vRay);
    vec3 color = SkyColor(ray, vCloudShift);
    float fromSun = 1.0 - dot(ray, TO_SUN); // half the angle squared
#ifdef NIGHT
    color += Stars(ray) * 1.3;
    float glow = 0.0005 / (fromSun + 0.0013);
#else
    float glow = 0.012 / (fromSun + 0.012) * Saturate(ray.y * 8.0);
#endif
    float disc = Saturate(6.0 - fromSun * 12000.0);
    color += (1.0 - color) * SUN_COLOR * glow + disc * 0.6;
    oColor = vec4(color, vAlpha + disc);
}
#endif
