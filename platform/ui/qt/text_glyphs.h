#pragma once
// The glyphs of a one-line run where QPainter::drawText would put them, one by one, so that
// they can be drawn from rendered copies, a repaint of part of a window can draw only the
// glyphs it touches, and a changed text can name the few pixels it changes.

#include <QFont>
#include <QRawFont>
#include <QRectF>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace ui::qt {

struct PlacedGlyph {
    QRawFont font;
    quint32 index = 0;
    QPointF position;  // of the glyph's origin on the baseline
    QRectF ink;        // the pixels it may touch, in the same coordinates
    bool operator==(const PlacedGlyph&) const = default;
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
    std::vector<FontSpacings> spacings_;  // the most recently used last
};

}  // namespace ui::qt
