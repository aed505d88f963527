// A mesh's vertex, and the rows of the transform of the copy that is being drawn.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat3x4 aPlacement;

vec3 WorldPosition() {
    return vec4(aPosition, 1.0) * aPlacement;
}

vec3 WorldNormal() {
    mat3 rows = mat3(aPlacement);
    vec3 scaleSquared = rows[0] * rows[0] + rows[1] * rows[1] + rows[2] * rows[2];
    vec3 normal = (aNormal / max(scaleSquared, 1e-12)) * rows;
    return normal * inversesqrt(max(dot(normal, normal), 1e-20));
}
