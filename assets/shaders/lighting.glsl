// How a lit surface answers the sun, the sky, the lamps and its surroundings. Part of
// "surface.glsl".
uniform sampler2DShadow uShadowMap;
uniform sampler2D uLightmap;
uniform sampler2D uLightDirection;
uniform sampler2D uShadowMask;
uniform mediump samplerCube uProbe;

const float LIGHTMAP_BRIGHTEST = 4.0;

struct Surface {
    vec3 albedo;
    float metallic;
    float smoothness;
    float coat; // 0 for none
};

float SunVisibility() {
    float visible = 1.0;
#ifdef SHADOW
    vec3 place = vec3(vShadowPlace.xy, min(vShadowPlace.z, 1.0));
    vec3 a = vec3(0.75, 0.3, 0.0) * vShadowPlace.w;
    vec3 b = vec3(-0.3, 0.75, 0.0) * vShadowPlace.w;
    visible = 0.25 * (texture(uShadowMap, place + a) + texture(uShadowMap, place - a) +
                      texture(uShadowMap, place + b) + texture(uShadowMap, place - b));
    vec2 fromCenter = abs(place.xy - 0.5);
    visible = mix(visible, 1.0, Saturate(max(fromCenter.x, fromCenter.y) * 10.0 - 3.95));
#endif
#ifdef SHADOW_MASK
    visible *= texture(uShadowMask, vLightmapUv).r;
#endif
    return visible;
}

// The highlight of a light that lies `alignment` (a cosine) from the mirror direction.
float Glint(float alignment, float smoothness) {
    float roughness = 1.0 - 0.93 * smoothness;
    float width = roughness * roughness * roughness * 0.9 + 0.0006;
    float falloff = width / (width + 1.0 - alignment);
    return falloff * falloff * min(0.45 / width, 160.0);
}

#ifdef MIRROR
vec3 Surroundings(vec3 ray, float smoothness) {
#ifdef PROBE
    vec3 seen = ToLinear(textureLod(uProbe, ray * vec3(1.0, -1.0, 1.0), 6.5 - 6.0 * smoothness).rgb);
    // Gives back to lamps some of the brightness that tone mapping took.
    return seen * (1.0 + 4.0 * seen * seen);
#else
    // Underfoot lies the road; beyond its edge, the bright haze. The contrast is overdone, because
    // it is what reads as gloss.
    vec3 road = GROUND_LIGHT * (0.22 + 0.18 * ray.y);
    vec3 sky = ToLinear(SkyColor(vec3(ray.x, abs(ray.y), ray.z), vec4(0.0)));
    sky = mix(sky, vec3(sky.g), 0.45) * (0.7 + 1.2 * sky.g);
    vec3 sharp = mix(road, sky, Saturate(ray.y * 22.0 + 3.0));
    vec3 blurred = mix(road, SKY_LIGHT * 1.5, Saturate(ray.y * 1.2 + 0.5));
    return mix(blurred, sharp, Saturate(smoothness * 2.5 - 1.25));
#endif
}
#endif

#ifdef SNOW
void CoverInSnow(inout Surface surface, inout vec3 normal) {
    vec3 place = vPlace.xyz;
    vec4 drifts = texture(uClouds, (place.xz + place.y * 0.6) * 0.037);
    float cover = Saturate((normal.y + drifts.b * 0.7 - 0.5) * 6.0);
    float sparkle = step(0.992, Hash(floor(place * 50.0))) * Saturate(1.5 - dot(vToEye.xyz, vToEye.xyz) * 0.003);
    vec3 snow = mix(vec3(0.52, 0.63, 0.84), vec3(0.76, 0.83, 0.95), drifts.a) + sparkle * 0.8;
    // Walls and ceilings are only frosted, so that a piece's colour still shows.
    surface.albedo = mix(surface.albedo, snow, 0.3 + 0.7 * cover);
    normal = normalize(normal + TO_SUN * (drifts.g + drifts.a - 1.55) * 0.45 * cover);
    surface.metallic *= 1.0 - cover;
    surface.smoothness = mix(surface.smoothness, 0.15, cover);
}
#endif

#ifdef SCRATCHES
// Scores that run along the car, down to the bare metal, in scuffed paint.
void Scratch(inout Surface surface) {
    vec3 place = vPlace.xyz;
    float across = (place.y + 0.35 * place.x) * 130.0 + place.z * 14.0;
    float along = place.z * 5.0 + place.x * 4.0 + Hash(vec3(floor(across), 3.0, 1.0)) * 9.0;
    float luck = Hash(vec3(floor(across), floor(along), 7.0));
    float depth = Saturate(vPlace.w);
    float taper = 4.0 * fract(along) * (1.0 - fract(along));
    float bare = step(1.0 - depth * 0.4, luck) * taper * Saturate(depth * 8.0);
    surface.albedo = mix(surface.albedo * (1.0 - 0.55 * depth), vec3(0.4), bare * 0.8);
    surface.coat *= 1.0 - max(bare, depth * 0.7);
}
#endif

vec3 BakedLight(vec3 normal) {
    vec3 light = vec3(0.0);
#ifdef LIGHTMAP
    light = LIGHTMAP_BRIGHTEST * ToLinear(texture(uLightmap, vLightmapUv).rgb);
#endif
#ifdef LIGHT_DIRECTION
    light *= 0.5 + 0.5 * dot(normal, texture(uLightDirection, vLightmapUv).xyz * 2.0 - 1.0);
#endif
    return light;
}

vec4 Shade(vec4 albedo, vec3 normal, vec3 toEye) {
    float facing = Saturate(dot(normal, toEye));
    Surface surface = Surface(albedo.rgb, vFinish.x, vFinish.y, 0.0);
#ifdef PAINT
    surface.albedo *= mix(vColor2.rgb, vColor.rgb, smoothstep(0.15, 0.85, facing));
    surface.coat = vFinish.z;
#endif
#ifdef GLASS
    surface.coat = 1.0;
#endif
#ifdef SCRATCHES
    Scratch(surface);
#endif
#ifdef SNOW
    CoverInSnow(surface, normal);
#endif

    vec3 mirrored = 2.0 * facing * normal - toEye;
    vec3 sun = SUN_LIGHT * (Saturate(dot(normal, TO_SUN)) * SunVisibility());
    float sunAlignment = dot(mirrored, TO_SUN);
    vec3 diffuse = sun + mix(GROUND_LIGHT, SKY_LIGHT, normal.y * 0.5 + 0.5) + BakedLight(normal);
    vec3 glints = sun * Glint(sunAlignment, surface.smoothness);
    vec3 coatGlints = sun * Glint(sunAlignment, surface.coat);
#ifdef LAMPS
    for (int i = 0; i < LAMP_COUNT; ++i) {
        vec3 toLamp = uLampPlaces[i].xyz + vToEye.xyz;
        float distanceSquared = dot(toLamp, toLamp) + 1e-4;
        float reach = Saturate(1.0 - distanceSquared * uLampPlaces[i].w);
        toLamp *= inversesqrt(distanceSquared);
        vec3 light = uLampLights[i].rgb * (reach * reach * Saturate(dot(normal, toLamp)));
#ifdef LIGHTMAP
        light *= uLampLights[i].a;
#endif
        diffuse += light;
#ifdef MIRROR
        glints += light * Glint(dot(mirrored, toLamp), surface.smoothness * 0.85);
#endif
    }
#endif

#ifndef MIRROR
    return vec4(surface.albedo * diffuse + glints * 0.04, albedo.a);
#else
    float grazing = 1.0 - facing;
    grazing *= grazing;
    grazing *= grazing;
    float gloss = max(surface.coat, surface.smoothness * (1.0 - 0.3 * surface.metallic));
    vec3 surroundings = Surroundings(mirrored, gloss);
    vec3 metal = surface.albedo * (surroundings * 0.85 + diffuse * 0.16 + glints * 0.5);
    vec3 color = mix(surface.albedo * diffuse * 0.72 + glints * 0.03, metal, surface.metallic);
#if defined(PAINT) || defined(GLASS)
    float sheen = surface.coat * surface.coat;
    vec3 varnish = coatGlints * (0.05 * sheen);
#else
    float sheen = gloss * gloss * 0.6 * (1.0 - surface.metallic);
    vec3 varnish = vec3(0.0);
#endif
#ifdef GLASS
    float mirroring = 0.1 + 0.6 * grazing;
    float alpha = Saturate(mix(albedo.a, 1.0, mirroring) + varnish.g);
    return vec4((color * albedo.a * (1.0 - mirroring) + surroundings * mirroring + varnish) / alpha, alpha);
#else
    return vec4(mix(color, surroundings, sheen * (0.055 + 0.42 * grazing)) + varnish, albedo.a);
#endif
#endif
}
