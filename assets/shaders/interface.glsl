// The interface's triangles. Colours are sRGB throughout, and leave multiplied by their alpha.
// With none of GLYPHS, PICTURE and BACKDROP defined, it draws plain rounded boxes.

#ifdef VERTEX
#define VARYING out
#else
#define VARYING in
#endif

VARYING vec2 uv;
VARYING vec4 color;
VARYING vec2 offset;
flat VARYING vec4 shape; // half size, radius, stroke
flat VARYING float sharpness;
#ifdef BACKDROP
flat VARYING vec4 frost; // the colour's weight, then the world's
#endif

#ifdef VERTEX
layout(location = 0) in vec4 inPositionUv;
layout(location = 1) in vec4 inColor;
layout(location = 2) in vec2 inOffset;
layout(location = 3) in vec4 inShape;
layout(location = 4) in float inSoftness;
layout(location = 5) in vec4 inFrost;

uniform vec2 screenSize;

void main() {
    vec2 share = inPositionUv.xy / screenSize;
    gl_Position = vec4(share * 2.0 - 1.0, 0.0, 1.0);
    uv = inPositionUv.zw;
    color = inColor;
    offset = inOffset;
    shape = inShape;
    sharpness = 1.0 / inSoftness;
#ifdef BACKDROP
    uv = share;
    frost = inFrost;
#endif
}
#endif

#ifdef FRAGMENT
uniform sampler2D picture;

out vec4 pixel;

// Pixels from the edge, positive inside.
float Depth() {
#ifdef GLYPHS
    return (texture(picture, uv).r - 0.5) * shape.x + shape.z;
#else
    vec2 corner = abs(offset) - shape.xy + shape.z;
    float depth = shape.z - length(max(corner, 0.0)) - min(max(corner.x, corner.y), 0.0);
    return shape.w > 0.0 ? min(depth, shape.w - depth) : depth;
#endif
}

void main() {
    vec4 paint = color;
#ifdef PICTURE
    paint *= texture(picture, uv);
#endif
#ifdef BACKDROP
    paint.rgb = paint.rgb * frost.x + texture(picture, uv).rgb * frost.yzw;
#endif
    paint.a *= smoothstep(-0.6, 0.6, Depth() * sharpness);
    pixel = vec4(paint.rgb * paint.a, paint.a);
}
#endif
