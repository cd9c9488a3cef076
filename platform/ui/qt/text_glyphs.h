#pragma once
// Each glyph of a text where QPainter::drawText puts it: a repaint of part of a window can
// then draw only the glyphs that reach into it, and a changed text can name the few pixels it
// changes. The glyphs are still drawn by Qt's text renderer, at the same positions, so they
// come out as drawText draws them.

#include <QFont>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QString>

#include <optional>
#include <span>
#include <vector>

class QPainter;

namespace ui::qt {

struct PlacedGlyph {
    QRawFont font;
    quint32 index = 0;
    QPointF position;  // of the glyph's origin on the baseline
    QRectF ink;        // the pixels it may touch, in the same coordinates
};

// Glyph outlines' bounds, as the font engine tells them, for the glyphs met most recently.
// Above the sizes Qt keeps rendered, asking means loading the glyph anew.
class GlyphBounds {
public:
    QRectF Of(const QRawFont& font, quint32 index);

private:
    struct Known {
        QRawFont font;
        quint32 index = 0;
        QRectF bounds;
    };
    static constexpr std::size_t kKept = 64;
    std::vector<Known> known_;  // the earliest learnt first
};

// What drawText(box, flags, text) draws in `font` (resolved for the paint device) on a painter
// of layout direction `direction`: its glyphs in the order drawn. Nullopt for a text it draws
// otherwise than glyph by glyph. Flags beyond alignment, TextSingleLine, TextWordWrap and
// TextDontClip are not understood.
std::optional<std::vector<PlacedGlyph>> PlaceGlyphs(const QRectF& box, int flags, const QString& text,
                                                    const QFont& font, Qt::LayoutDirection direction,
                                                    GlyphBounds& bounds);

// Draws `glyphs` in order with the painter's pen, as drawText draws them.
void DrawGlyphs(QPainter& painter, std::span<const PlacedGlyph* const> glyphs);

// The last few placements of one window: a changed text is placed to find what changed and
// again to be painted, and the texts that stayed are painted with every repaint.
class GlyphPlacements {
public:
    const std::optional<std::vector<PlacedGlyph>>& Place(const QRectF& box, int flags, const QString& text,
                                                         const QFont& font, Qt::LayoutDirection direction);

private:
    struct Entry {
        QRectF box;
        int flags = 0;
        QString text;
        QFont font;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        std::optional<std::vector<PlacedGlyph>> glyphs;
    };
    static constexpr std::size_t kKept = 6;
    std::vector<Entry> entries_;  // the most recently used last
    GlyphBounds bounds_;
};

}  // namespace ui::qt
