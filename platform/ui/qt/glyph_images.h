#pragma once
// Glyphs rendered once, in the text colour in device pixels, and copied from then on. A clock's
// digits are above the size Qt keeps rendered, so Qt would fill each one's outline anew at every
// repaint; a glyph drawn from here is the same pixels whatever the repaint around it.

#include <QImage>
#include <QPoint>
#include <QRawFont>

#include <list>

class QPainter;

namespace ui::qt {

class GlyphImages {
public:
    // Draws glyph `index` of `font` scaled by `scale`, its origin at `origin`, in the text colour;
    // `painter` paints in device pixels.
    void Draw(QPainter& painter, const QRawFont& font, quint32 index, double scale, QPointF origin);
    qsizetype HeldBytes() const { return bytes_; }
    std::size_t HeldGlyphs() const { return glyphs_.size(); }

private:
    struct Key {
        QRawFont font;
        quint32 index = 0;
        double scale = 1;
        QPoint quarter;  // the origin's fraction of a pixel, in quarters
        bool operator==(const Key&) const = default;
    };
    struct Glyph {
        Key key;
        QImage mask;    // the glyph over transparency; null for a glyph with no ink
        QPoint offset;  // of the mask's top left from the origin's whole pixel
    };
    static Glyph Render(const Key& key);

    // Bounded: sizes change as a window is resized, and the glyphs of old sizes go.
    static constexpr qsizetype kMaxBytes = 16 << 20;
    static constexpr std::size_t kMaxGlyphs = 256;
    std::list<Glyph> glyphs_;  // the most recently drawn first
    qsizetype bytes_ = 0;
};

}  // namespace ui::qt
