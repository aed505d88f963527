// Every material. SurfaceShader.cpp decides which of the switches are defined.
#include "view.glsl"

#ifdef VERTEX
#define VARYING out
#else
#define VARYING in
#endif

VARYING vec3 vToEye;
VARYING vec4 vColor; // on paint: the scratch depth, and the place on the mesh
#if defined(LIT) || defined(GHOST)
VARYING vec3 vNormal;
#endif
#if defined(TEXTURE) || defined(EMISSION_MAP)
VARYING vec2 vUv;
#endif
#ifdef SHADOW
VARYING vec3 vShadowPlace;
#endif
#ifdef LIGHTMAP
VARYING vec2 vLightmapUv;
#endif
#ifdef DECAL
VARYING vec2 vDecal; // depth within the box, and how squarely the surface faces it
#endif

#ifdef VERTEX
#include "mesh.glsl"

uniform vec4 uUvTransform;
uniform vec4 uLightmapTransform;
uniform mat4 uWorldToDecal;

void main() {
    vec3 position = WorldPosition();
    gl_Position = uWorldToClip * vec4(position, 1.0);
    vToEye = uEye.xyz - position;
#ifdef PAINT
    vColor = vec4(aColor.r, aPosition);
#else
    vColor = aColor;
#endif
#if defined(LIT) || defined(GHOST)
    vNormal = WorldNormal();
#endif
#ifdef DECAL
    vec3 inBox = (uWorldToDecal * vec4(position, 1.0)).xyz;
    vUv = vec2(0.5 + inBox.x, 0.5 - inBox.y);
    vDecal = vec2(inBox.z, -dot(vNormal, normalize(transpose(mat3(uWorldToDecal))[2])));
#elif defined(TEXTURE) || defined(EMISSION_MAP)
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
#endif
#ifdef SHADOW
    // Looking up a little off the surface keeps it from shadowing itself.
    vShadowPlace = (uWorldToShadow * vec4(position + vNormal * uShadow.x * 1.2, 1.0)).xyz;
#endif
#ifdef LIGHTMAP
    vLightmapUv = aUv * uLightmapTransform.xy + uLightmapTransform.zw;
#endif
}
#else

uniform vec4 uColor;
uniform vec4 uColor2;
uniform vec3 uFinish; // metallic, smoothness, the coat's smoothness
uniform vec3 uEmission;
uniform vec4 uOutput; // least alpha, alpha per glow, 1 with fog, 1 when additive
uniform sampler2D uTexture;
uniform sampler2D uEmissionMap;
out vec4 oColor;

#ifdef LIT
#include "lighting.glsl"
#endif

// Leaves the middle tones as they were authored, and rolls the highlights off toward white.
vec3 ToneMap(vec3 c) {
    c = max(mix(vec3(dot(c, vec3(0.25, 0.6, 0.15))), c, uTone.z) * uTone.x, 0.0);
    vec3 over = max(c - uTone.y, 0.0);
    float room = 1.0 - uTone.y;
    return c - over + room * over / (over + room);
}

vec4 Albedo() {
#ifdef PAINT
    vec4 albedo = vec4(1.0, 1.0, 1.0, uColor.a);
#else
    vec4 albedo = uColor * vColor;
#endif
#ifdef TEXTURE
    vec4 texel = texture(uTexture, vUv);
    albedo *= vec4(ToLinear(texel.rgb), texel.a);
#endif
#ifdef DECAL
    vec3 reach = abs(vec3(vUv - 0.5, vDecal.x));
    albedo.a *= step(max(reach.x, max(reach.y, reach.z)), 0.5) * Saturate(vDecal.y * 5.0 - 0.5);
#endif
    return albedo;
}

void main() {
    float nearness = inversesqrt(dot(vToEye, vToEye));
    vec3 toEye = vToEye * nearness;
    vec4 color = Albedo();
    vec3 emission = uEmission;
#ifdef EMISSION_MAP
    emission *= ToLinear(texture(uEmissionMap, vUv).rgb);
#endif

#ifdef GHOST
    float rim = 1.0 - abs(dot(normalize(vNormal), toEye));
    color = vec4(mix(uColor.rgb, uColor2.rgb, Saturate(uColor2.a + rim * rim)), 0.26 + 0.4 * rim * rim);
#elif defined(LIT)
    color = Shade(color, normalize(gl_FrontFacing ? vNormal : -vNormal), toEye);
#endif
    color.rgb += emission;

    // The fog is mixed in on the screen's own scale, so that it meets the horizon exactly.
    float depth = uEye.w * uOutput.z / nearness;
    float clarity = 1.0 / (1.0 + depth * depth);
    vec3 shown = ToSrgb(ToneMap(color.rgb));
#ifdef BLENDED
    shown = mix(uHorizon.rgb * (1.0 - uOutput.w), shown, clarity) * color.a;
    oColor = vec4(shown, mix(color.a, max(shown.r, max(shown.g, shown.b)), uOutput.w));
#else
    float glow = Saturate(max(emission.r, max(emission.g, emission.b)) * 0.5) * clarity;
    oColor = vec4(mix(uHorizon.rgb, shown, clarity), uOutput.x + uOutput.y * glow);
#endif
}
#endif
