// Every material. SurfaceShader.cpp decides which of the switches are defined.
#include "view.glsl"

VARYING vec4 vToEye; // w: fog density
VARYING vec4 vColor;
flat VARYING vec4 vEmission; // a: an opaque pixel's least alpha, or 1 for additive blending
#ifdef LIT
flat VARYING vec3 vFinish; // metallic, smoothness, the coat's smoothness
#endif
#if defined(PAINT) || defined(GHOST)
flat VARYING vec4 vColor2;
#endif
#if defined(SCRATCHES) || defined(SNOW)
VARYING vec4 vPlace; // for patterns; w: scratch depth
#endif
#if defined(LIT) || defined(GHOST)
VARYING vec3 vNormal;
#endif
#if defined(TEXTURE) || defined(EMISSION_MAP)
VARYING vec2 vUv;
#endif
#ifdef SHADOW
VARYING vec4 vShadowPlace; // w: a texel
#endif
#ifdef LIGHTMAP
VARYING vec2 vLightmapUv;
#endif
#ifdef DECAL
VARYING vec2 vDecal; // depth within the box, and how squarely the surface faces it
#endif

#ifdef VERTEX
#include "mesh.glsl"

uniform vec4 uColor;
uniform vec4 uColor2;
uniform vec4 uEmission;
uniform vec3 uFinish;
uniform float uFog;
uniform float uVertexTint;
uniform vec4 uUvTransform;
uniform vec4 uLightmapTransform;
uniform mat4 uWorldToDecal;

void main() {
    vec3 position = WorldPosition();
    gl_Position = uWorldToClip * vec4(position, 1.0);
    vToEye = vec4(uEye.xyz - position, uEye.w * uFog);
    vEmission = uEmission;
    vColor = uColor * mix(vec4(1.0), aColor, uVertexTint);
#if defined(PAINT) || defined(GHOST)
    vColor2 = uColor2;
#endif
#ifdef LIT
    vFinish = uFinish;
#endif
#if defined(SCRATCHES)
    vPlace = vec4(aPosition, aColor.r);
#elif defined(SNOW)
    vPlace = vec4(position, 0.0);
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
    vShadowPlace.xyz = (uWorldToShadow * vec4(position + vNormal * uShadow.x * 1.2, 1.0)).xyz;
    vShadowPlace.w = uShadow.y;
#endif
#ifdef LIGHTMAP
    vLightmapUv = aUv * uLightmapTransform.xy + uLightmapTransform.zw;
#endif
}
#else

uniform sampler2D uTexture;
uniform sampler2D uEmissionMap;
out vec4 oColor;

// A mipmap bias. A road is seen at a grazing angle, where mipmaps alone blur its lines away.
const float SHARPEN = -0.9;

#ifdef LIT
#include "lighting.glsl"
#endif

// Leaves the middle tones as they were authored, and rolls the highlights off toward white.
vec3 ToneMap(vec3 c) {
#ifdef TONE_MAPPING
    const float EXPOSURE = 1.12, SATURATION = 1.08, KNEE = 0.6;
    c = max(mix(vec3(dot(c, vec3(0.25, 0.6, 0.15))), c, SATURATION) * EXPOSURE, 0.0);
    vec3 over = max(c - KNEE, 0.0);
    return c - over * over / (over + 1.0 - KNEE);
#else
    return clamp(c, 0.0, 1.0);
#endif
}

vec4 Albedo() {
#ifdef PAINT
    vec4 albedo = vec4(1.0, 1.0, 1.0, vColor.a);
#else
    vec4 albedo = vColor;
#endif
#ifdef TEXTURE
    vec4 texel = texture(uTexture, vUv, SHARPEN);
    albedo *= vec4(ToLinear(texel.rgb), texel.a);
#endif
#ifdef DECAL
    vec3 reach = abs(vec3(vUv - 0.5, vDecal.x));
    albedo.a *= step(max(reach.x, max(reach.y, reach.z)), 0.5) * Saturate(vDecal.y * 5.0 - 0.5);
#endif
    return albedo;
}

void main() {
    float nearness = inversesqrt(dot(vToEye.xyz, vToEye.xyz));
    vec3 toEye = vToEye.xyz * nearness;
    vec4 color = Albedo();
    vec3 emission = vEmission.rgb;
#ifdef EMISSION_MAP
    emission *= ToLinear(texture(uEmissionMap, vUv).rgb);
#endif

#ifdef GHOST
    float rim = 1.0 - abs(dot(normalize(vNormal), toEye));
    color = vec4(mix(vColor.rgb, vColor2.rgb, Saturate(vColor2.a + rim * rim)), 0.38 + 0.45 * rim * rim);
#elif defined(LIT)
    color = Shade(color, normalize(gl_FrontFacing ? vNormal : -vNormal), toEye);
#endif
    color.rgb += emission;

    // The fog is mixed in on the screen's own scale, so that it meets the horizon exactly.
    float depth = vToEye.w * dot(vToEye.xyz, toEye);
    float clarity = 1.0 / (1.0 + depth * depth);
    vec3 shown = ToSrgb(ToneMap(color.rgb));
#ifdef BLENDED
    shown = mix(HORIZON * (1.0 - vEmission.a), shown, clarity) * color.a;
    oColor = vec4(shown, mix(color.a, max(shown.r, max(shown.g, shown.b)), vEmission.a));
#else
    float glow = Saturate(max(emission.r, max(emission.g, emission.b)) * 0.5) * clarity;
    oColor = vec4(mix(HORIZON, shown, clarity), vEmission.a + (0.2 + 0.6 * vEmission.a) * glow);
#endif
}
#endif
