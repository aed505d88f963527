// What the sky and all surfaces of a view share.
//
// A software rasteriser pays some twenty instructions for each float of a uniform that a fragment
// shader reads. So the atmosphere arrives as constants, and the rest through the vertex stage.
//
//   linear: SUN_LIGHT, SKY_LIGHT, GROUND_LIGHT
//   sRGB, as they reach the screen: ZENITH, HORIZON, CLOUD, CLOUD_SHADE, SUN_COLOR
//   others: TO_SUN, CLOUD_COVER, CLOUD_SEA (0 or 1), and the switches NIGHT and TONE_MAPPING
const int LAMP_COUNT = 4;

layout(std140) uniform View {
    mat4 uWorldToClip;
    mat4 uWorldToShadow;
    vec4 uEye;        // w: fog density
    vec4 uCloudShift; // xy overhead, zw below
    vec4 uShadow;     // a texel, in metres and in texture coordinates
    vec4 uLampPlaces[LAMP_COUNT]; // from the eye; w: 1 / range squared
    vec4 uLampLights[LAMP_COUNT]; // a: 0 when lightmaps already hold it
};

uniform sampler2D uClouds;

float Saturate(float x) {
    return clamp(x, 0.0, 1.0);
}

// Close fits of the sRGB curves that need no pow().
vec3 ToLinear(vec3 c) {
    return c * (c * (c * 0.3053 + 0.6822) + 0.0125);
}

vec3 ToSrgb(vec3 c) {
    return min(c * 12.92, 1.1307 * sqrt(c) - 0.1307 * c);
}

float Hash(vec3 cell) {
    vec3 p = fract(cell * 0.1031);
    p += dot(p, p.zyx + 31.32);
    return fract((p.x + p.y) * p.z);
}

// The sky without its sun, along a unit ray.
vec3 SkyColor(vec3 ray, vec4 cloudShift) {
    float height = abs(ray.y);
    bool up = ray.y > 0.0;
    vec2 uv = ray.xz * ((up ? 0.11 : 0.13) / (height + (up ? 0.2 : 0.13)));
    vec4 clouds = texture(uClouds, uv + (up ? cloudShift.xy : cloudShift.zw));
    vec3 cloud = mix(CLOUD_SHADE, CLOUD, up ? clouds.g : clouds.a);

    float haze = 1.0 - height;
    float haze2 = haze * haze;
    float haze4 = haze2 * haze2;
    vec3 air = mix(ZENITH, HORIZON, up ? haze4 * (0.55 + 0.45 * haze4) : 0.45 + 0.55 * haze4);

    float cover = up ? Saturate((clouds.r - 0.86 + CLOUD_COVER * 0.62) * 7.0)
                     : Saturate(clouds.b * 5.0 - 0.7) * CLOUD_SEA;
    cover *= cover * (3.0 - 2.0 * cover);
    float clarity = Saturate(height * 6.0 - 0.06);
    return mix(air, cloud, cover * clarity * (2.0 - clarity) * 0.94);
}
