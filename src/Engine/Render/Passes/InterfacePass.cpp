/*
 * Paints every canvas into one list of batches, uploads all their triangles as a single vertex
 * buffer and draws the batches in order, each with the program of its brush and its own scissor
 * rectangle. The constructor records the vertex layout once, and each frame only refills the
 * buffer behind it. Whether a blurred backdrop could be bound is settled before the upload,
 * because both the vertices and the choice of program depend on it.
 */
#include "Engine/Render/Passes/InterfacePass.h"

#include "Engine/Render/Gl/TextureCache.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Font.h"
#include "Platform/Screen.h"

namespace {

enum Unit { PICTURE_UNIT, ATLAS_UNIT, BACKDROP_UNIT };

// Each attribute takes in the fields that follow its first.
constexpr std::pair<int, size_t> ATTRIBUTES[] = {
    {4, offsetof(Ui::Vertex, position)}, {4, offsetof(Ui::Vertex, color)},
    {2, offsetof(Ui::Vertex, offset)},   {4, offsetof(Ui::Vertex, halfSize)},
    {1, offsetof(Ui::Vertex, softness)}, {4, offsetof(Ui::Vertex, cover)},
};

} // namespace

// The vertex array remembers which buffer was bound at each glVertexAttribPointer, so the buffer
// is bound first. An attribute's location is its place in ATTRIBUTES, which the shader has to
// match.
InterfacePass::InterfacePass() {
    glBindVertexArray(_layout);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    GLuint location = 0;
    for (const auto& [floats, offset] : ATTRIBUTES) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location++, floats, GL_FLOAT, GL_FALSE, sizeof(Ui::Vertex),
                              reinterpret_cast<const void*>(offset));
    }
    glBindVertexArray(0);
}

void InterfacePass::DrawToScreen() {
    Ui::DrawList list;
    Ui::Canvas::PaintAll(list);
    if (list.Batches().empty())
        return;

    // The backdrop is asked for only when some batch uses it, and before the screen becomes the
    // target and the blend state is set.
    const bool blurred = list.Uses(Ui::Brush::Backdrop) && _backdrop.Bind(BACKDROP_UNIT);
    Gl::Target::BeginScreen();
    Gl::UseFlatState();
    glEnable(GL_BLEND);
    // These factors expect colors already multiplied by their alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    BindAtlas();
    Upload(list, blurred);

    // Upload joins the batches in this same order, so a running sum finds each one: batches of 6
    // and 12 vertices start at 0 and 6.
    GLint first = 0;
    for (const Ui::DrawList::Batch& batch : list.Batches()) {
        Use(batch, blurred);
        const auto count = GLsizei(batch.triangles.size());
        glDrawArrays(GL_TRIANGLES, std::exchange(first, first + count), count);
        Gl::CountDraw(count / 3);
    }
    glBindVertexArray(0);
    Gl::UseFlatState();
}

void InterfacePass::Upload(const Ui::DrawList& list, bool blurred) {
    _vertices.clear();
    for (const Ui::DrawList::Batch& batch : list.Batches())
        _vertices.insert(_vertices.end(), batch.triangles.begin(), batch.triangles.end());
    // Without the blur, a frosted panel is simply see-through.
    if (!blurred)
        for (Ui::Vertex& vertex : _vertices)
            vertex.color.a *= vertex.cover;
    glBindVertexArray(_layout);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_vertices.size() * sizeof(Ui::Vertex)),
                 _vertices.data(), GL_STREAM_DRAW);
}

void InterfacePass::BindAtlas() {
    constexpr int SIZE = Ui::GlyphAtlas::SIZE;
    Ui::GlyphAtlas& atlas = Ui::GlyphAtlas::Shared();
    // Runs after the canvases have painted, so that glyphs added by them are in the texture before
    // a batch samples it. A new texture takes the whole atlas, whatever rows have changed.
    const auto [firstRow, rows] = atlas.TakeChangedRows();
    const bool isNew = !_atlas.IsValid();
    if (isNew)
        _atlas = Gl::Handle(Gl::Kind::Texture);
    glActiveTexture(GL_TEXTURE0 + ATLAS_UNIT);
    glBindTexture(GL_TEXTURE_2D, _atlas);
    if (isNew) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, SIZE, SIZE, 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas.Texels().data());
        Gl::SetSampling(GL_TEXTURE_2D, GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
    } else if (rows > 0) {
        // Whole rows are sent, at one byte a texel, so the first changed row starts at firstRow *
        // SIZE.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, SIZE, rows, GL_RED, GL_UNSIGNED_BYTE,
                        &atlas.Texels()[size_t(firstRow) * SIZE]);
    }
}

void InterfacePass::Use(const Ui::DrawList::Batch& batch, bool blurred) const {
    const auto use = [](const Gl::Program& program, int unit) {
        program.Use();
        program.Set("picture", unit);
        program.Set("screenSize", Vec2(Screen::Size()));
    };
    switch (batch.brush) {
    case Ui::Brush::Shape: use(_shapes, PICTURE_UNIT); break;
    case Ui::Brush::Glyphs: use(_glyphs, ATLAS_UNIT); break;
    case Ui::Brush::Backdrop: use(blurred ? _backdrops : _shapes, BACKDROP_UNIT); break;
    case Ui::Brush::Picture:
        Gl::Bind(*batch.texture, PICTURE_UNIT);
        use(_pictures, PICTURE_UNIT);
        break;
    }
    // Both corners are rounded, not the size, so that clips sharing an edge neither overlap nor
    // leave a gap: 10.4 to 20.6 becomes 10 to 21, and a neighbour from 20.6 starts at 21.
    const IVec2 corner = glm::round(batch.clip.min);
    const IVec2 size = IVec2(glm::round(batch.clip.max)) - corner;
    glScissor(corner.x, corner.y, size.x, size.y);
}
