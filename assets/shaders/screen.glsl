// For a pass over the whole viewport.
VARYING vec2 vUv;

#ifdef VERTEX
void CoverScreen() {
    vUv = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0;
    gl_Position = vec4(vUv * 2.0 - 1.0, 1.0, 1.0);
}
#else
out vec4 oColor;
#endif
