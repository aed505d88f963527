// Text and icons.
#pragma once

#include "Engine/Ui/Graphic.h"
#include "Engine/Ui/Typesetter.h"

namespace Ui {

// A graphic made of glyphs.
class Lettering : public Graphic {
public:
    // A copy behind the glyphs: an outline when thickened, a shadow when moved and blurred.
    struct Backing {
        Color color = Colors::CLEAR;
        Vec2 offset;
        float thickness = 0;
        float blur = 0;
    };

    Backing shadow;
    Backing outline;

protected:
    struct Stamp {
        GlyphAtlas::Glyph glyph;
        Vec2 pen;
        Color color;
    };

    void PaintStamps(DrawList& list, const Appearance& appearance, std::span<const Stamp> stamps,
                     float fontSize) const;
};

class Label final : public Lettering {
public:
    // What becomes of a text that is larger than its rectangle.
    enum class Overflow {
        Shrink, // as far as stays readable, and then an ellipsis
        Ellipsis,
        Spill,
    };

    explicit Label(std::string text = {}, float size = 22, Font font = Font::Body)
        : _text(std::move(text)), _size(size), _font(font) {}

    Vec2 alignment = Anchor::LEFT;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { Change(_text, std::move(text)); }
    // Without its markup.
    std::string PlainText() const;

    float FontSize() const { return _size; }
    void SetFontSize(float size) { Change(_size, size); }
    void SetFont(Font font) { Change(_font, font); }
    void SetWrap(bool wrap) { Change(_wrap, wrap); }
    void SetOverflow(Overflow overflow) { Change(_overflow, overflow); }
    // Off unless asked for. Whatever a player wrote goes through Markup::Escape first.
    void SetRich(bool rich) { Change(_rich, rich); }

    // The size of the whole text at the rectangle's present width.
    Vec2 PreferredSize();
    // The gap before the character of this index, in local units, and the gap nearest to a point.
    Box CaretBox(size_t index);
    size_t CaretIndexAt(Vec2 local);

    float Measure(int axis, const Rect& rect) override;
    void Paint(DrawList& list, const Appearance& appearance) override;

private:
    template <class T>
    void Change(T& field, T value) {
        if (field == value)
            return;
        field = std::move(value);
        _natural.reset();
        _wrapped.reset();
        _fitted.reset();
        InvalidateLayout();
    }

    TextBlock Set(float fontSize, float width) const;
    const TextBlock& Natural();
    const TextBlock& Wrapped(float width);
    const TextBlock& Fitted(Vec2 boxSize);

    std::string _text;
    float _size;
    Font _font;
    Overflow _overflow = Overflow::Shrink;
    bool _wrap = false;
    bool _rich = false;

    std::optional<TextBlock> _natural;
    std::optional<TextBlock> _wrapped;
    std::optional<TextBlock> _fitted;
    float _wrappedWidth = 0;
    Vec2 _fittedSize;
};

// One of the Material Design Icons, in the middle of its rectangle.
class Icon final : public Lettering {
public:
    explicit Icon(std::string_view name, float size = 28) : _size(size) { SetIcon(name); }

    // An unknown name shows nothing and is reported in the log.
    void SetIcon(std::string_view name);

    float Measure(int, const Rect&) override { return _size; }
    void Paint(DrawList& list, const Appearance& appearance) override;

private:
    std::optional<char32_t> _code;
    float _size;
};

} // namespace Ui
