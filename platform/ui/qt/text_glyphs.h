#pragma once
// The glyphs of a one-line run where QPainter::drawText would put them, one by one, and
// rendered copies to draw them from: a repaint of part of a window can draw only the glyphs
// it touches, and a changed text can name the few pixels it changes.

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRawFont>
#include <QRectF>
#include <QString>

#include <list>
#include <map>
#include <optional>
#include <vector>

class QPainter;

namespace ui::qt {

struct PlacedGlyph {
    QRawFont font;
    quint32 index = 0;
    QPointF position;  // of the glyph's origin on the baseline
    QRectF ink;        // the pixels it may touch, in the same coordinates
};

// The glyphs of `text` drawn on one line in `font` into `layout` with `flags`, in the
// coordinates of `layout`; empty for text that is not one plain upright line (wrapping asked,
// line breaks, italics), which is drawn and repainted whole.
std::vector<PlacedGlyph> PlaceGlyphs(const QRectF& layout, int flags, const QString& text, const QFont& font);

// The last few placements of one window: a changed text is placed once to find what changed
// and again to be painted, and the texts that stayed are painted with every repaint. A text
// that differs from a kept one only in characters that take the same room, next to the same
// spacing, is placed by swapping glyphs, without laying it out.
class GlyphPlacements {
public:
    const std::vector<PlacedGlyph>& Place(const QRectF& layout, int flags, const QString& text,
                                          const QFont& font);

private:
    struct Entry {
        QRectF layout;
        int flags = 0;
        QString text;
        QFont font;
        std::vector<PlacedGlyph> glyphs;
    };
    std::optional<std::vector<PlacedGlyph>> Swapped(const Entry& kept, const QString& text);
    // How far from the first character of `pair` its layout puts the second, or, for one
    // character, how wide it is; none when the pair is not two plain glyphs.
    std::optional<qreal> Spacing(const QFont& font, const QString& pair, const QString& alphabet);

    static constexpr std::size_t kKept = 6;
    std::vector<Entry> entries_;  // the most recently used last
    // Spacings by font and text, for the last few fonts.
    struct FontSpacings {
        QFont font;
        std::map<QString, std::optional<qreal>> by_text;
    };
    static constexpr std::size_t kSpacingsKept = 1024;
    std::vector<FontSpacings> spacings_;  // the earliest learnt first
};

// Glyphs rendered once, in the text colour in device pixels, and copied from then on. A clock's
// digits are above the size Qt keeps rendered, so Qt would fill each one's outline anew at every
// repaint; a glyph drawn from here is the same pixels whatever the repaint around it.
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
