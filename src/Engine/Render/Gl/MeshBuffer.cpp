/*
 * Draws many copies of a mesh in one call. A mesh carries its own buffers, which are made when it
 * is first drawn, made again after its context has ended, and refilled when its version has
 * changed. Its vertex array remembers where the vertices lie, while the placements are attached
 * anew at each draw because they come from the buffer of the Instances that draws.
 */
#include "Engine/Render/Gl/MeshBuffer.h"

namespace Gl {
namespace {

// PLACEMENT is the first of three attributes, 4 to 6, one for each row of the transform.
enum Attribute { POSITION, NORMAL, UV, COLOR, PLACEMENT };

// A mesh of no more vertices than this has its indices sent in 16 bits: half the memory for the
// graphics card's copy, which on a software rasteriser is the computer's own.
constexpr size_t SHORT_INDEXED = size_t(1) << 16;

struct GpuMesh : GpuCopy {
    Handle layout{Kind::VertexArray};
    Handle vertices{Kind::Buffer};
    Handle indices{Kind::Buffer};
    GLenum indexType = GL_UNSIGNED_INT;
    uint64_t version = 0;
};

// Reads from whatever GL_ARRAY_BUFFER is bound at the time of the call, so bind the buffer first.
void Describe(GLuint attribute, int floats, size_t stride, size_t offset) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, floats, GL_FLOAT, GL_FALSE, GLsizei(stride),
                          reinterpret_cast<const void*>(offset));
}

template <class T>
void Fill(GLenum target, GLuint buffer, std::span<const T> items, GLenum usage) {
    glBindBuffer(target, buffer);
    glBufferData(target, GLsizeiptr(items.size_bytes()), items.data(), usage);
}

void FillIndices(GpuMesh& copy, const MeshData& data, GLenum usage) {
    // 65,536 vertices have indices up to 65,535, the largest that 16 bits hold.
    if (data.vertices.size() > SHORT_INDEXED) {
        copy.indexType = GL_UNSIGNED_INT;
        Fill<uint32_t>(GL_ELEMENT_ARRAY_BUFFER, copy.indices, data.indices, usage);
        return;
    }
    copy.indexType = GL_UNSIGNED_SHORT;
    const std::vector<uint16_t> indices(data.indices.begin(), data.indices.end());
    Fill<uint16_t>(GL_ELEMENT_ARRAY_BUFFER, copy.indices, indices, usage);
}

const GpuMesh& BindMesh(const Mesh& mesh) {
    auto* copy = static_cast<GpuMesh*>(mesh.gpuCopy.get());
    if (!copy || !copy->layout.IsValid()) {
        mesh.gpuCopy = std::make_unique<GpuMesh>();
        copy = static_cast<GpuMesh*>(mesh.gpuCopy.get());
    }
    // Comes before any filling: the binding of the index buffer is part of the vertex array, and
    // would otherwise land in that of another mesh.
    glBindVertexArray(copy->layout);
    if (copy->version == mesh.Version())
        return *copy;
    // Version 0 means never filled. A mesh that is filled a second time is expected to change
    // again.
    const GLenum usage = copy->version == 0 ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
    copy->version = mesh.Version();
    FillIndices(*copy, mesh.Data(), usage);
    Fill<Vertex>(GL_ARRAY_BUFFER, copy->vertices, mesh.Data().vertices, usage);
    Describe(POSITION, 3, sizeof(Vertex), offsetof(Vertex, position));
    Describe(NORMAL, 3, sizeof(Vertex), offsetof(Vertex, normal));
    Describe(UV, 2, sizeof(Vertex), offsetof(Vertex, uv));
    Describe(COLOR, 4, sizeof(Vertex), offsetof(Vertex, color));
    // Moves on to the next placement once per copy instead of once per vertex.
    for (GLuint row = 0; row < 3; ++row)
        glVertexAttribDivisor(PLACEMENT + row, 1);
    return *copy;
}

} // namespace

void Instances::Upload(std::span<const Placement> placements) {
    // Replaces the whole buffer, so the placements of an earlier upload are gone.
    Fill(GL_ARRAY_BUFFER, _buffer, placements, GL_STREAM_DRAW);
}

void Instances::Draw(const Mesh& mesh, size_t first, size_t count, size_t indices) const {
    const GpuMesh& copy = BindMesh(mesh);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    // `first` works by moving the start of the attributes. A placement is 48 bytes, so with first
    // = 10 the rows begin at 480, 496 and 512.
    for (GLuint row = 0; row < 3; ++row)
        Describe(PLACEMENT + row, 4, sizeof(Placement),
                 first * sizeof(Placement) + row * sizeof(Vec4));
    indices = std::min(indices, mesh.Data().indices.size());
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(indices), copy.indexType, nullptr,
                            GLsizei(count));
    // 36 indices and 100 copies count as 1,200 triangles.
    CountDraw(int64_t(indices / 3 * count));
}

} // namespace Gl
